// The property-to-termios mapping on a plain struct (a pty would force 8 data bits and no
// parity), and the modem-line levels.

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <cstring>
#include <functional>

#include "transport/termios_settings.h"

namespace pellam::transport {
namespace {

// Each row starts from default LineSettings, applies its one change and checks the termios that
// toTermios builds. A row checks only the flags its change should move, while the speed, the
// character size, the local and output modes and the control characters are checked in every row.
TEST(TCommLineSettings, MapsEveryPropertyOntoTermios) {
    const struct {
        const char* name;
        std::function<void(LineSettings&)> change;
        speed_t speed;
        tcflag_t size;
        // Every bit of an On mask must be set and every bit of an Off mask must be clear; a mask
        // of 0 checks nothing.
        tcflag_t cflagOn, cflagOff, iflagOn, iflagOff;
    } cases[] = {
        {"defaults", [](LineSettings&) {}, B9600, CS8, CREAD | CLOCAL | HUPCL,
         PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS, IXON | IXOFF,
         INPCK | PARMRK | IGNPAR | ISTRIP | ICRNL | IGNBRK | BRKINT | IXANY},
        {"57600", [](LineSettings& s) { s.BaudRate = 57600; }, B57600, CS8, 0, 0, 0, 0},
        {"rate without a constant keeps the speed", [](LineSettings& s) { s.BaudRate = 12345; },
         B2400, CS8, 0, 0, 0, 0},
        {"odd", [](LineSettings& s) { s.Parity = TParity::Odd; }, B9600, CS8, PARENB | PARODD,
         CMSPAR, 0, 0},
        {"even", [](LineSettings& s) { s.Parity = TParity::Even; }, B9600, CS8, PARENB,
         PARODD | CMSPAR, 0, 0},
        {"mark", [](LineSettings& s) { s.Parity = TParity::Mark; }, B9600, CS8,
         PARENB | CMSPAR | PARODD, 0, 0, 0},
        {"space", [](LineSettings& s) { s.Parity = TParity::Space; }, B9600, CS8, PARENB | CMSPAR,
         PARODD, 0, 0},
        {"5 bits, 1.5 stop bits",
         [](LineSettings& s) {
             // No termios setting gives 1.5 stop bits; the row expects CSTOPB, so 1.5 is mapped to
             // two.
             s.ByteSize = TByteSize::_5;
             s.StopBits = TStopBits::_1_5;
         },
         B9600, CS5, CSTOPB, 0, 0, 0},
        {"7 bits, 2 stop bits",
         [](LineSettings& s) {
             s.ByteSize = TByteSize::_7;
             s.StopBits = TStopBits::_2;
         },
         B9600, CS7, CSTOPB, 0, 0, 0},
        {"CTS output flow", [](LineSettings& s) { s.Outx_CtsFlow = true; }, B9600, CS8, CRTSCTS, 0,
         0, 0},
        {"RTS handshake", [](LineSettings& s) { s.RtsControl = TRtsControl::RtsHandshake; }, B9600,
         CS8, CRTSCTS, 0, 0, 0},
        {"no XON/XOFF",
         [](LineSettings& s) {
             s.Inx_XonXoffFlow = false;
             s.Outx_XonXoffFlow = false;
         },
         B9600, CS8, 0, 0, 0, IXON | IXOFF},
        {"parity check marks errors", [](LineSettings& s) { s.ParityCheck = true; }, B9600, CS8, 0,
         0, INPCK | PARMRK, IGNPAR},
        {"replacement alone changes no flag",
         [](LineSettings& s) { s.ReplaceWhenParityError = true; }, B9600, CS8, 0, 0, 0,
         INPCK | PARMRK},
    };
    for (const auto& c : cases) {
        LineSettings settings;
        c.change(settings);
        termios tio;
        std::memset(&tio, 0xFF, sizeof tio); // whatever the driver had: rebuilt from nothing
        // B2400 is set before the call so the row with rate 12345 can show that a rate without a
        // speed constant leaves the speed already there; every other row expects it overwritten.
        cfsetispeed(&tio, B2400);
        cfsetospeed(&tio, B2400);
        toTermios(settings, tio);

        EXPECT_EQ(cfgetospeed(&tio), c.speed) << c.name;
        EXPECT_EQ(cfgetispeed(&tio), c.speed) << c.name;
        EXPECT_EQ(tio.c_cflag & CSIZE, c.size) << c.name;
        EXPECT_EQ(tio.c_cflag & c.cflagOn, c.cflagOn) << c.name;
        EXPECT_EQ(tio.c_cflag & c.cflagOff, 0u) << c.name;
        EXPECT_EQ(tio.c_iflag & c.iflagOn, c.iflagOn) << c.name;
        EXPECT_EQ(tio.c_iflag & c.iflagOff, 0u) << c.name;
        // Both flag words are compared whole, so toTermios must clear every bit the 0xFF fill
        // left.
        EXPECT_EQ(tio.c_lflag, 0u) << c.name << ": no canonical mode, echo or signals";
        EXPECT_EQ(tio.c_oflag, 0u) << c.name;
        // VMIN 1 with VTIME 0 makes a read wait until at least one byte has arrived, with no
        // inter-byte timer.
        EXPECT_EQ(tio.c_cc[VMIN], 1) << c.name;
        EXPECT_EQ(tio.c_cc[VTIME], 0) << c.name;
        // 17 and 19 are the usual XON and XOFF characters; the defaults row shows they are what
        // the default XonChar and XoffChar become.
        EXPECT_EQ(tio.c_cc[VSTART], 17) << c.name;
        EXPECT_EQ(tio.c_cc[VSTOP], 19) << c.name;
    }

    // A zeroed termios this time: custom XonChar and XoffChar must reach VSTART and VSTOP.
    LineSettings chars;
    chars.XonChar = 'Q';
    chars.XoffChar = 'S';
    termios tio{};
    toTermios(chars, tio);
    EXPECT_EQ(tio.c_cc[VSTART], 'Q');
    EXPECT_EQ(tio.c_cc[VSTOP], 'S');
}

TEST(TCommLineSettings, DtrAndRtsLevels) {
    const struct {
        TDtrControl dtr;
        TRtsControl rts;
        // Going by the rows, the first member holds the lines to raise and the second those to
        // lower. DTR handshake raises DTR, RTS handshake leaves RTS out of both, and
        // transmission-available raises RTS.
        ModemLineLevels levels;
    } cases[] = {
        {TDtrControl::DtrEnable, TRtsControl::RtsEnable, {TIOCM_DTR | TIOCM_RTS, 0}},
        {TDtrControl::DtrDisable, TRtsControl::RtsDisable, {0, TIOCM_DTR | TIOCM_RTS}},
        {TDtrControl::DtrHandshake, TRtsControl::RtsHandshake, {TIOCM_DTR, 0}},
        {TDtrControl::DtrDisable, TRtsControl::RtsTransmissionAvailable, {TIOCM_RTS, TIOCM_DTR}},
    };
    for (const auto& c : cases) {
        LineSettings settings;
        settings.DtrControl = c.dtr;
        settings.RtsControl = c.rts;
        // The failure message names the case by its two enum values printed as integers.
        EXPECT_EQ(modemLineLevels(settings), c.levels)
            << static_cast<int>(c.dtr) << "/" << static_cast<int>(c.rts);
    }
}

} // namespace
} // namespace pellam::transport
