#pragma once
// How the line properties of TComm become a termios setting. The mapping is a pure function on
// a termios struct, so it can be checked without a device (a pseudo-terminal forces 8 data bits
// and no parity whatever it is told).
//
// What termios cannot express, and what this component does instead (the one place this is
// written down):
// - BaudRate: only the rates that have a B<rate> constant (50 ... 4000000). Any other rate is
//   refused like a driver refuses it: the port keeps the rate it has.
// - StopBits _1_5: there is no such setting. CSTOPB is set; a UART sends 1.5 stop bits with
//   5 data bits and 2 otherwise.
// - Outx_CtsFlow and RtsControl = RtsHandshake: Linux has one switch, CRTSCTS, for both
//   directions of the RTS/CTS handshake. It is on when either property asks for it.
// - Outx_DsrFlow, DsrSensitivity, DtrControl = DtrHandshake: Linux has no DSR/DTR flow
//   control. The first two are ignored; DtrHandshake keeps DTR raised.
// - RtsControl = RtsTransmissionAvailable (RTS raised only while sending): a user-space
//   toggle cannot tell when the last bit has left the UART without blocking in tcdrain(),
//   which the shutdown wake-up cannot interrupt, and kernel RS-485 mode is driver-specific.
//   RTS is raised, as for RtsEnable.
// - TxContinueOnXoff: Linux never pauses its output because it sent XOFF, which is the
//   behaviour of TxContinueOnXoff = true whatever the property says.
// - XonLimit, XoffLimit: the kernel uses its own input-queue thresholds. Stored only.
// - ReplaceWhenParityError and ReplacedChar: done by the receive thread. ParityCheck turns on
//   INPCK together with PARMRK, so that a bad byte arrives marked (0xFF 0x00 byte) and a real
//   0xFF doubled; the receive thread decodes the marks and delivers either the byte as
//   received or ReplacedChar. A break reads as a marked zero byte and is treated the same.
// - IgnoreNullChar: done by the receive thread after that decoding.
// - Mark and space parity: PARENB | CMSPAR, with PARODD for mark; CMSPAR is cleared for the
//   other parities.
// - DTR and RTS levels are set with TIOCMBIS / TIOCMBIC after the termios change (a
//   pseudo-terminal has no modem lines and refuses both, which is not an error). HUPCL is on,
//   so closing the port lowers them.
// - The write time-outs have no effect: a block is always written whole, a partial write is
//   simply continued. The read time-outs are applied by the receive thread (block_timing.h).

#include <termios.h>

#include <cstdint>
#include <optional>

#include "transport/line_settings.h"

namespace pellam::transport {

// The B<rate> constant of a bit rate, or nothing when termios has none.
std::optional<speed_t> termiosSpeed(std::uint32_t baudRate);

// Rebuilds tio from the settings: raw mode (VMIN 1, VTIME 0), every flag not named by a
// setting off. The speed is left as it is when the rate has no constant.
void toTermios(const LineSettings& settings, termios& tio);

// The modem lines to raise and to lower (TIOCM_DTR / TIOCM_RTS bits).
struct ModemLineLevels {
    int raise = 0;
    int lower = 0;
    bool operator==(const ModemLineLevels&) const = default;
};
ModemLineLevels modemLineLevels(const LineSettings& settings);

} // namespace pellam::transport
