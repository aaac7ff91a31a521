/*
 * Turns LineSettings into termios flags and modem-line levels with pure functions. termiosSpeed
 * looks a rate up in a fixed table. toTermios rebuilds every flag word from scratch using the
 * data-bit and parity helpers and that lookup. modemLineLevels decides which of DTR and RTS to
 * raise and which to lower.
 */
#include "transport/termios_settings.h"

#include <sys/ioctl.h>

#include <array>
#include <utility>

namespace pellam::transport {

namespace {

// Rates in ascending order, each paired with its B<rate> constant; a rate not listed has no
// constant, so termiosSpeed returns nothing for it.
const std::array<std::pair<std::uint32_t, speed_t>, 30> speeds{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

tcflag_t dataBits(TByteSize size) {
    switch (size) {
    case TByteSize::_5:
        return CS5;
    case TByteSize::_6:
        return CS6;
    case TByteSize::_7:
        return CS7;
    case TByteSize::_8:
        break;
    }
    // TByteSize::_8, and any value outside the enumerators, both end here with 8 data bits.
    return CS8;
}

tcflag_t parityFlags(TParity parity) {
    switch (parity) {
    case TParity::None:
        return 0;
    case TParity::Odd:
        return PARENB | PARODD;
    case TParity::Even:
        return PARENB;
    case TParity::Mark:
        return PARENB | CMSPAR | PARODD;
    case TParity::Space:
        return PARENB | CMSPAR;
    }
    // Reached only for a value outside the enumerators, which gets no parity.
    return 0;
}

} // namespace

std::optional<speed_t> termiosSpeed(std::uint32_t baudRate) {
    for (const auto& [rate, constant] : speeds) {
        if (rate == baudRate) {
            return constant;
        }
    }
    return std::nullopt;
}

void toTermios(const LineSettings& settings, termios& tio) {
    // Read before the flags are rebuilt, so an unlisted rate such as 12345 keeps the speed the
    // port already had (value_or below).
    const speed_t keptSpeed = cfgetospeed(&tio);

    tio.c_iflag = 0;
    if (settings.ParityCheck) {
        tio.c_iflag |= INPCK | PARMRK;
    }
    if (settings.Outx_XonXoffFlow) {
        tio.c_iflag |= IXON;
    }
    if (settings.Inx_XonXoffFlow) {
        tio.c_iflag |= IXOFF;
    }
    tio.c_oflag = 0;
    tio.c_lflag = 0;
    tio.c_cflag =
        CREAD | CLOCAL | HUPCL | dataBits(settings.ByteSize) | parityFlags(settings.Parity);
    // Both _2 and _1_5 set CSTOPB.
    if (settings.StopBits != TStopBits::_1) {
        tio.c_cflag |= CSTOPB;
    }
    if (settings.Outx_CtsFlow || settings.RtsControl == TRtsControl::RtsHandshake) {
        tio.c_cflag |= CRTSCTS;
    }
    tio.c_cc[VSTART] = static_cast<cc_t>(settings.XonChar);
    tio.c_cc[VSTOP] = static_cast<cc_t>(settings.XoffChar);
    // VMIN 1 with VTIME 0: a read blocks until at least one byte has arrived, with no inter-byte
    // timer.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;

    const speed_t speed = termiosSpeed(settings.BaudRate).value_or(keptSpeed);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
}

ModemLineLevels modemLineLevels(const LineSettings& settings) {
    ModemLineLevels levels;
    (settings.DtrControl == TDtrControl::DtrDisable ? levels.lower : levels.raise) |= TIOCM_DTR;
    // Under the RTS/CTS handshake the kernel drives RTS itself.
    if (settings.RtsControl == TRtsControl::RtsDisable) {
        levels.lower |= TIOCM_RTS;
    } else if (settings.RtsControl != TRtsControl::RtsHandshake) {
        levels.raise |= TIOCM_RTS;
    }
    return levels;
}

} // namespace pellam::transport
