// Pseudo-terminal set-up with the POSIX calls.
#include "pseudo_terminal.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace pellam::sim {
namespace {

// Throws with the errno of the call that just failed, so call it right after that call, before
// anything else can overwrite errno.
[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Raw 8N1: no echo, no line editing, no character translation in either direction, so
// every byte passes unchanged.
void makeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) {
        fail("tcgetattr");
    }
    // VMIN 1 with VTIME 0 makes a blocking read wait for at least one byte with no timeout, and
    // CLOCAL makes the line ignore modem control.
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, B57600);
    cfsetospeed(&t, B57600);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        fail("tcsetattr");
    }
}

} // namespace

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::open() {
    // Closing first keeps a repeated open from leaking the earlier master.
    close();
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) {
        fail("posix_openpt");
    }
    try {
        // The slave can be opened only after both calls succeed.
        if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
            fail("grantpt/unlockpt");
        }
        char name[128];
        if (ptsname_r(master_, name, sizeof name) != 0) {
            fail("ptsname_r");
        }
        slavePath_ = name;
        // The slave is opened only to apply the raw settings, then closed again.
        const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (slave < 0) {
            fail("open slave");
        }
        try {
            makeRaw(slave);
        } catch (...) {
            ::close(slave);
            throw;
        }
        ::close(slave);
    } catch (...) {
        // Any failure after the master exists closes it, so a throwing open leaves isOpen false.
        close();
        throw;
    }
}

void PseudoTerminal::close() {
    if (master_ >= 0) {
        ::close(master_);
        // Resetting to -1 makes a second close do nothing.
        master_ = -1;
    }
}

} // namespace pellam::sim
