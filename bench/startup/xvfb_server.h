#pragma once
// A virtual X server of its own for the benchmark's runs under X11: Xvfb started on a free
// display (it names the display itself), with a screen larger than the main window, and
// ended with the object.

#include <string>
#include <sys/types.h>

namespace pellam::bench {

class XvfbServer {
public:
    // Throws std::runtime_error when the server cannot be started.
    explicit XvfbServer(const std::string& executable);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }

private:
    void stop();

    pid_t pid_ = -1;
    std::string display_;
};

} // namespace pellam::bench
