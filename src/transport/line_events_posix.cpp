/*
 * Detects line errors and modem changes by polling the driver and comparing each reading with the
 * one before. A LineMonitor picks its source once, in the constructor: the interrupt counters when
 * the driver answers for them, otherwise the modem-line levels, otherwise none. Each check() reads
 * the source again, turns the difference into line_error flags and modem_event bits through the
 * compare functions, and stores the reading as the next baseline.
 */
#include "transport/line_events.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace pellam::transport {

namespace {

// ENOTTY and EINVAL: the driver has no such request (a pseudo-terminal, some adapters).
bool unsupported(int error) {
    return error == ENOTTY || error == EINVAL;
}

} // namespace

LineEvents compareCounters(const LineCounters& before, const LineCounters& after) {
    LineEvents events;
    // Any difference sets the bit, a rise or a counter wrapping round alike; how many events
    // happened is not kept.
    const auto flag = [&](std::uint32_t LineCounters::*counter, std::uint32_t bit) {
        if (after.*counter != before.*counter) {
            events.errors |= bit;
        }
    };
    flag(&LineCounters::inputOverflow, line_error::kInputOverflow);
    flag(&LineCounters::overrun, line_error::kOverrun);
    flag(&LineCounters::parity, line_error::kParity);
    flag(&LineCounters::framing, line_error::kFraming);
    flag(&LineCounters::breaks, line_error::kBreak);
    // The ring and carrier counters go into the modem bits, not the error flags.
    if (after.ring != before.ring) {
        events.modem |= modem_event::kRing;
    }
    if (after.carrierDetect != before.carrierDetect) {
        events.modem |= modem_event::kCarrierDetect;
    }
    return events;
}

LineEvents compareModemLevels(int before, int after) {
    LineEvents events;
    // Only the off-to-on edge counts: RI off before and on now gives kRing, while RI going off
    // gives nothing.
    if ((after & TIOCM_RI) != 0 && (before & TIOCM_RI) == 0) {
        events.modem |= modem_event::kRing;
    }
    // The XOR keeps the bits that differ, so carrier detect going either on or off sets the bit.
    if (((after ^ before) & TIOCM_CD) != 0) {
        events.modem |= modem_event::kCarrierDetect;
    }
    return events;
}

// The baseline is taken here, so the first check() reports only what changed after construction.
LineMonitor::LineMonitor(int fd) : fd_(fd) {
    if (readCounters(counters_)) {
        source_ = Source::Counters;
    } else if (readLevels(levels_)) {
        source_ = Source::Levels;
    }
}

LineEvents LineMonitor::check() {
    switch (source_) {
    case Source::Counters: {
        LineCounters now;
        if (!readCounters(now)) {
            // A driver without the request stops being asked. Any other failure keeps the source
            // and the old baseline, so the change shows on the next successful read.
            source_ = unsupported(errno) ? Source::None : source_;
            return {};
        }
        const LineEvents events = compareCounters(counters_, now);
        counters_ = now;
        return events;
    }
    case Source::Levels: {
        int now = 0;
        if (!readLevels(now)) {
            source_ = unsupported(errno) ? Source::None : source_;
            return {};
        }
        const LineEvents events = compareModemLevels(levels_, now);
        levels_ = now;
        return events;
    }
    case Source::None:
        break;
    }
    return {};
}

bool LineMonitor::readCounters(LineCounters& out) {
    serial_icounter_struct icount{};
    if (ioctl(fd_, TIOCGICOUNT, &icount) != 0) {
        return false;
    }
    // The kernel's counts are ints; they are compared as unsigned 32-bit values.
    const auto count = [](int value) { return static_cast<std::uint32_t>(value); };
    out.inputOverflow = count(icount.buf_overrun);
    out.overrun = count(icount.overrun);
    out.parity = count(icount.parity);
    out.framing = count(icount.frame);
    out.breaks = count(icount.brk);
    out.ring = count(icount.rng);
    out.carrierDetect = count(icount.dcd);
    return true;
}

bool LineMonitor::readLevels(int& out) {
    return ioctl(fd_, TIOCMGET, &out) == 0;
}

} // namespace pellam::transport
