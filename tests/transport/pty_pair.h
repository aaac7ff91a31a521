#pragma once
// A pseudo-terminal for serial tests. The test holds the master (the far end of the line)
// and a raw slave descriptor of its own, so the master does not read EIO while the
// component has its port closed; the test never reads from that slave descriptor. Closing
// the master (unplug()) hangs the slave up the way a pulled USB adapter does.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "transport/unique_fd.h"

namespace pellam::testing {

class PtyPair {
public:
    PtyPair() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        if (!master_.valid() || grantpt(master_.get()) != 0 || unlockpt(master_.get()) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        name_ = ptsname(master_.get());
        slave_.reset(open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        termios tio{};
        for (const int fd : {master_.get(), slave_.get()}) {
            tcgetattr(fd, &tio);
            cfmakeraw(&tio);
            tcsetattr(fd, TCSANOW, &tio);
        }
    }

    const std::string& name() const { return name_; }
    // The test's own slave descriptor: the port's termios can be read and set through it.
    int slave() const { return slave_.get(); }

    // Writes everything to the line (blocking).
    void write(const std::vector<std::uint8_t>& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_.get(), bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                throw std::runtime_error("master write failed");
            }
            done += static_cast<std::size_t>(n);
        }
    }

    // Reads what the component sent until `count` bytes are in or the time is up.
    std::vector<std::uint8_t> read(std::size_t count,
                                   std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::vector<std::uint8_t> out;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{master_.get(), POLLIN, 0};
            if (poll(&fd, 1, 50) <= 0) {
                continue;
            }
            std::uint8_t chunk[4096];
            const ssize_t n = ::read(master_.get(), chunk, sizeof chunk);
            if (n <= 0) {
                break;
            }
            out.insert(out.end(), chunk, chunk + n);
        }
        return out;
    }

    // Writes what the line takes within `limit` without blocking; returns how many bytes.
    std::size_t offer(const std::uint8_t* bytes, std::size_t count,
                      std::chrono::milliseconds limit) const {
        pollfd fd{master_.get(), POLLOUT, 0};
        if (poll(&fd, 1, static_cast<int>(limit.count())) <= 0) {
            return 0;
        }
        const int flags = fcntl(master_.get(), F_GETFL);
        fcntl(master_.get(), F_SETFL, flags | O_NONBLOCK);
        const ssize_t n = ::write(master_.get(), bytes, count);
        fcntl(master_.get(), F_SETFL, flags);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    void unplug() { master_.reset(); }

private:
    pellam::transport::UniqueFd master_;
    pellam::transport::UniqueFd slave_;
    std::string name_;
};

} // namespace pellam::testing
