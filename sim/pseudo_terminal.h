#pragma once
// The drive's end of the line: a pseudo-terminal master in raw mode. The slave device
// (/dev/pts/N) is what the tool opens as its serial port.
//
// The drive also keeps a descriptor of the slave open for its whole life. Without one the
// master reports a hang-up whenever the tool has the port closed, and the tool's settings
// would be lost between two opens. Closing the master hangs the slave up for everyone, which
// is exactly what a pulled USB adapter looks like to the tool.

#include <string>

namespace pellam::sim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair: master non-blocking, slave in raw mode at 57600 bit/s 8N1.
    // Throws std::system_error when the system refuses.
    void open();
    // Closes both ends (the slave is hung up). Safe to call twice.
    void close();

    bool isOpen() const { return master_ >= 0; }
    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slaveKeep_ = -1;
    std::string slavePath_;
};

} // namespace pellam::sim
