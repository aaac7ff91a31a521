#pragma once
// The line properties of TComm, as the component holds them. How they reach the device is the
// platform's: termios on Linux (termios_settings.h, which also lists what termios cannot
// express), the device-control block on Windows (dcb_settings_win32.h).

#include <cstdint>

#include "transport/comm_port.h"

namespace pellam::transport {

struct LineSettings {
    std::uint32_t BaudRate = 9600;
    bool ParityCheck = false;
    bool Outx_CtsFlow = false;
    bool Outx_DsrFlow = false;
    TDtrControl DtrControl = TDtrControl::DtrEnable;
    bool DsrSensitivity = false;
    bool TxContinueOnXoff = true;
    bool Outx_XonXoffFlow = true;
    bool Inx_XonXoffFlow = true;
    bool ReplaceWhenParityError = false;
    bool IgnoreNullChar = false;
    TRtsControl RtsControl = TRtsControl::RtsEnable;
    std::uint16_t XonLimit = 500;
    std::uint16_t XoffLimit = 500;
    TByteSize ByteSize = TByteSize::_8;
    TParity Parity = TParity::None;
    TStopBits StopBits = TStopBits::_1;
    std::uint8_t XonChar = 17;
    std::uint8_t XoffChar = 19;
    std::uint8_t ReplacedChar = 0;

    bool operator==(const LineSettings&) const = default;
};

} // namespace pellam::transport
