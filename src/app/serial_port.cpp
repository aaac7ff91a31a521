// Until the termios serial component is part of the build, the program runs with a port
// that cannot be opened and an empty device list, so the window and its error report can
// be tried without hardware.
#include "app/serial_port.h"

#include "form/errors.h"

namespace pellam::app {

namespace {

class UnavailablePort : public transport::CommPort {
public:
    void OpenPort() override { throw ECommsError("Error opening serial port"); }
    void ClosePort() override {}
    bool SendData(const std::uint8_t*, std::uint16_t) override { return false; }
    bool isOpen() const override { return false; }
    std::string CommName() const override { return name_; }
    void setCommName(const std::string& name) override { name_ = name; }
    void setBaudRate(std::uint32_t) override {}
    void setParity(transport::TParity) override {}
    void setByteSize(transport::TByteSize) override {}
    void setStopBits(transport::TStopBits) override {}
    void setInx_XonXoffFlow(bool) override {}
    void setOutx_XonXoffFlow(bool) override {}
    std::uint32_t ReadIntervalTimeout() const override { return timeout_; }
    void setReadIntervalTimeout(std::uint32_t ms) override { timeout_ = ms; }

private:
    std::string name_;
    std::uint32_t timeout_ = 100;
};

} // namespace

std::unique_ptr<transport::CommPort> makeSerialPort(transport::NotifySink&) {
    return std::make_unique<UnavailablePort>();
}

std::vector<std::string> systemSerialPorts() {
    return {};
}

} // namespace pellam::app
