#pragma once
// A serial line for scenario tests: it records every block sent while "open" and lets the
// test deliver reply blocks to the window's receive handler.

#include <cstdint>
#include <string>
#include <vector>

#include "form/errors.h"
#include "transport/comm_port.h"

namespace pellam::testing {

class FakeCommPort : public transport::CommPort {
public:
    void OpenPort() override {
        ++openCalls;
        if (open_) {
            throw form::ECommsError("This serial port already opened");
        }
        if (failOpen) {
            throw form::ECommsError("Error opening serial port", failDetail);
        }
        open_ = true;
        session_ = ++lastSession_;
    }
    void ClosePort() override {
        ++closeCalls;
        open_ = false;
        session_ = 0;
    }
    bool SendData(const std::uint8_t* buffer, std::uint16_t length) override {
        if (!open_ || length == 0) {
            return false;
        }
        sent.emplace_back(reinterpret_cast<const char*>(buffer), length);
        return true;
    }
    bool isOpen() const override { return open_; }
    transport::CommSessionNumber session() const override { return session_; }
    std::string CommName() const override { return commName; }
    void setCommName(const std::string& name) override { commName = name; }
    std::uint32_t BaudRate() const override { return baudRate; }
    void setBaudRate(std::uint32_t rate) override { baudRate = rate; }
    void setParity(transport::TParity p) override { parity = p; }
    void setByteSize(transport::TByteSize s) override { byteSize = s; }
    void setStopBits(transport::TStopBits b) override { stopBits = b; }
    void setInx_XonXoffFlow(bool on) override { inXonXoff = on; }
    void setOutx_XonXoffFlow(bool on) override { outXonXoff = on; }
    std::uint32_t ReadIntervalTimeout() const override { return readIntervalTimeout; }
    void setReadIntervalTimeout(std::uint32_t ms) override { readIntervalTimeout = ms; }

    // Delivers one received block as the serial component would, as the current session's.
    void receive(const std::string& block) { receive(block, session_); }
    // Delivers a block as a given session's (one that has ended, for instance).
    void receive(const std::string& block, transport::CommSessionNumber session) {
        if (OnReceiveData) {
            OnReceiveData(*this, session, reinterpret_cast<const std::uint8_t*>(block.data()),
                          static_cast<std::uint16_t>(block.size()));
        }
    }
    // The frames sent so far, and forgets them.
    std::vector<std::string> takeSent() {
        std::vector<std::string> out;
        out.swap(sent);
        return out;
    }

    bool failOpen = false;
    form::ErrorDetail failDetail; // the reason a failing open gives
    int openCalls = 0;
    int closeCalls = 0;
    std::vector<std::string> sent;
    std::string commName = "COM2";
    std::uint32_t baudRate = 9600;
    transport::TParity parity = transport::TParity::None;
    transport::TByteSize byteSize = transport::TByteSize::_8;
    transport::TStopBits stopBits = transport::TStopBits::_1;
    bool inXonXoff = true;
    bool outXonXoff = true;
    std::uint32_t readIntervalTimeout = 100;

private:
    bool open_ = false;
    transport::CommSessionNumber session_ = 0;
    transport::CommSessionNumber lastSession_ = 0;
};

} // namespace pellam::testing
