#pragma once
// Line errors and ring / carrier-detect changes, found by comparing the driver's interrupt
// counters (TIOCGICOUNT) between reads, or the modem-line levels (TIOCMGET) where a driver
// has no counters. A blocking TIOCMIWAIT would need a thread that the shutdown wake-up
// cannot interrupt. Used by the receive thread only.
//
// What cannot be reported: a pseudo-terminal has neither counters nor modem lines (it
// answers ENOTTY / EINVAL, which is not an error), so on a pty no line error and no modem
// change is ever raised. Changes are looked at after each read, so a ring or carrier change
// on a silent line is reported with the next received bytes.

#include <cstdint>

namespace pellam::transport {

// Line-error flags of OnReceiveError, with the values handlers of this component know.
namespace line_error {
inline constexpr std::uint32_t kInputOverflow = 0x01; // the driver's input buffer overflowed
inline constexpr std::uint32_t kOverrun = 0x02;       // the UART lost bytes
inline constexpr std::uint32_t kParity = 0x04;
inline constexpr std::uint32_t kFraming = 0x08;
inline constexpr std::uint32_t kBreak = 0x10;
} // namespace line_error

// Bits of OnModemStateChange.
namespace modem_event {
inline constexpr std::uint32_t kRing = 4;
inline constexpr std::uint32_t kCarrierDetect = 8;
} // namespace modem_event

struct LineCounters {
    std::uint32_t inputOverflow = 0;
    std::uint32_t overrun = 0;
    std::uint32_t parity = 0;
    std::uint32_t framing = 0;
    std::uint32_t breaks = 0;
    std::uint32_t ring = 0;
    std::uint32_t carrierDetect = 0;
};

struct LineEvents {
    std::uint32_t errors = 0; // line_error flags
    std::uint32_t modem = 0;  // modem_event bits
    bool operator==(const LineEvents&) const = default;
};

LineEvents compareCounters(const LineCounters& before, const LineCounters& after);
// From TIOCM_* levels: a carrier-detect change either way, a ring when RI comes on.
LineEvents compareModemLevels(int before, int after);

// Watches one device; `check()` returns what happened since the last call.
class LineMonitor {
public:
    explicit LineMonitor(int fd);
    LineEvents check();

private:
    enum class Source { Counters, Levels, None };
    bool readCounters(LineCounters& out);
    bool readLevels(int& out);

    int fd_;
    Source source_ = Source::None;
    LineCounters counters_;
    int levels_ = 0;
};

} // namespace pellam::transport
