#pragma once
// How the receive thread turns the bytes read from the device into the bytes it delivers:
// parity-error marks decoded (see termios_settings.h for why PARMRK is on), bad bytes replaced,
// zero bytes discarded. Used by the receive thread only.

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "transport/termios_settings.h"

namespace pellam::transport {

struct ReceiveRules {
    bool marked = false;     // PARMRK in effect: bad byte = 0xFF 0x00 byte, 0xFF = 0xFF 0xFF
    bool replaceBad = false; // a marked byte is delivered as `replacement`
    std::uint8_t replacement = 0;
    bool dropNull = false; // zero bytes are discarded, after the marks are decoded
};

// The rules for the settings, judged by what the driver really took (`actual`, read back after
// tcsetattr): decoding marks that the driver does not produce would corrupt every 0xFF.
ReceiveRules receiveRules(const LineSettings& settings, const termios& actual);

class ReceivedBytesDecoder {
public:
    // Appends the decoded bytes of one read to `out`. A mark split between two reads is
    // completed by the next call.
    void decode(const std::uint8_t* data, std::size_t length, const ReceiveRules& rules,
                std::vector<std::uint8_t>& out);

private:
    enum class State { Plain, SawFF, SawFF00 };
    State state_ = State::Plain;
};

} // namespace pellam::transport
