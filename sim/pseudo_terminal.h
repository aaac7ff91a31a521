#pragma once
// The drive's end of the line: a pseudo-terminal master. The slave device (/dev/pts/N) is
// what the tool opens as its serial port.
//
// The drive holds only the master, as a real device holds only its end of the cable: it sets
// the slave to raw mode once (the settings live as long as the master) and closes it again.
// While no one has the slave open the master reports a hang-up, which the drive waits out.
// Closing the master hangs the slave up, which is what a pulled USB adapter looks like.
//
// Note for the tool's side: the exclusive-use flag (TIOCEXCL) belongs to the pty, which
// outlives the tool's descriptor. A tool that sets it must clear it (TIOCNXCL) before it
// closes the port, or a later open by a user without CAP_SYS_ADMIN fails with EBUSY.

#include <string>

namespace pellam::sim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair: master non-blocking, slave set to raw mode at 57600 bit/s 8N1.
    // Throws std::system_error when the system refuses.
    void open();
    // Closes the master (the slave is hung up). Safe to call twice.
    void close();

    bool isOpen() const { return master_ >= 0; }
    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    std::string slavePath_;
};

} // namespace pellam::sim
