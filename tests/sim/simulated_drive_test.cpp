// The simulated drive seen from the tool's side of its pseudo-terminal: raw frames in, reply
// bursts out.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "simulated_drive.h"

namespace pellam::sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        s.push_back(static_cast<char>(v));
    }
    return s;
}

std::string frame(int code, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    return bytes({code, bits >> 8, bits & 0xFF, (code + (bits >> 8) + (bits & 0xFF)) & 0xFF});
}

const std::string kStatusPoll = bytes({0x80, 0x00, 0x80});
const std::string kReadAll = bytes({0x49, 0x00, 0x00, 0x49});
const std::string kRun = bytes({0x00, 0x00, 0x01, 0x01});
const std::string kStop = bytes({0x00, 0x00, 0x00, 0x00});
const std::string kCaptureStart = bytes({0x00, 0x00, 0x10, 0x10});

std::uint8_t at(const std::string& s, std::size_t k) {
    return static_cast<std::uint8_t>(s[k]);
}

struct Group {
    int code;
    std::int16_t value;
    bool checksumOk;
};

std::vector<Group> groups(const std::string& block, std::size_t from) {
    std::vector<Group> out;
    for (std::size_t k = from; k + 4 <= block.size(); k += 4) {
        const int sum = (at(block, k) + at(block, k + 1) + at(block, k + 2)) & 0xFF;
        out.push_back({at(block, k),
                       static_cast<std::int16_t>(at(block, k + 1) << 8 | at(block, k + 2)),
                       sum == at(block, k + 3)});
    }
    return out;
}

std::int16_t groupValue(const std::string& block, std::size_t from, int code) {
    for (const auto& g : groups(block, from)) {
        if (g.code == code) {
            return g.value;
        }
    }
    ADD_FAILURE() << "no group " << code;
    return 0;
}

// Bytes as they arrived, each read stamped with its time.
struct Arrival {
    std::string data;
    std::vector<Clock::duration> gaps; // between consecutive reads
};

// The tool's end: the slave device opened raw, as the serial component opens it.
class DriveLine : public ::testing::Test {
protected:
    void open(SimulatedDrive::Options options = {}) {
        drive_ = std::make_unique<SimulatedDrive>(options);
        drive_->start();
        fd_ = ::open(drive_->devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd_, 0) << drive_->devicePath();
        termios t{};
        ASSERT_EQ(tcgetattr(fd_, &t), 0);
        cfmakeraw(&t);
        ASSERT_EQ(tcsetattr(fd_, TCSANOW, &t), 0);
    }
    void TearDown() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    void send(const std::string& bytes) {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Everything that arrives until the line has been quiet for `quiet` after the first byte
    // (or for `first` before it).
    Arrival receive(std::chrono::milliseconds quiet = 150ms, std::chrono::milliseconds first = 2s) {
        Arrival a;
        auto last = Clock::now();
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            const auto wait = a.data.empty() ? first : quiet;
            if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0 || !(p.revents & POLLIN)) {
                return a;
            }
            char buf[2048];
            const auto n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) {
                return a;
            }
            const auto now = Clock::now();
            if (!a.data.empty()) {
                a.gaps.push_back(now - last);
            }
            last = now;
            a.data.append(buf, static_cast<std::size_t>(n));
        }
    }

    std::string exchange(const std::string& request) {
        send(request);
        return receive(60ms).data;
    }
    // For a request that should get no answer at all.
    std::string unanswered(const std::string& request) {
        send(request);
        return receive(60ms, 300ms).data;
    }

    std::unique_ptr<SimulatedDrive> drive_;
    int fd_ = -1;
};

TEST_F(DriveLine, AnswersVersionAndAcknowledgesTheControlCommands) {
    open({.version = 202});
    EXPECT_EQ(exchange(bytes({0x4A, 0x00, 0x00, 0x4A})),
              bytes({0x4A, 0x4A, 0x4A, 0x00, 0xCA, 0x14}));
    EXPECT_EQ(exchange(kRun), bytes({0x00, 0x00}));
    EXPECT_EQ(exchange(bytes({0x52, 0x00, 0x00, 0x52})), bytes({0x52, 0x00}));
    EXPECT_EQ(exchange(bytes({0x57, 0x00, 0x00, 0x57})), bytes({0x57, 0x00}));
    EXPECT_EQ(exchange(kStop), bytes({0x00, 0x00}));
}

TEST_F(DriveLine, ReadAllReportsEveryParameterWithWrittenValues) {
    open();
    const struct {
        int code;
        std::int16_t value;
    } writes[] = {{26, 300},  {19, 1234}, {21, 31000}, {49, static_cast<std::int16_t>(40000)},
                  {6, -5461}, {85, 20},   {2, 0xCC}};
    for (const auto& w : writes) {
        EXPECT_EQ(exchange(frame(w.code, w.value)), bytes({w.code, 0x00})) << w.code;
    }
    const std::string block = exchange(kReadAll);
    ASSERT_EQ(block.substr(0, 2), bytes({0x49, 0x49}));
    ASSERT_EQ((block.size() - 2) % 4, 0u);
    std::vector<int> codes;
    for (const auto& g : groups(block, 2)) {
        EXPECT_TRUE(g.checksumOk) << g.code;
        codes.push_back(g.code);
    }
    EXPECT_EQ(codes,
              (std::vector<int>{129, 130, 133, 134, 136, 137, 138, 144, 145, 146, 147, 148, 149,
                                150, 151, 152, 154, 155, 156, 157, 160, 161, 162, 163, 164, 176,
                                177, 178, 179, 192, 193, 194, 208, 209, 211, 212, 213, 214}));
    for (const auto& w : writes) {
        EXPECT_EQ(groupValue(block, 2, w.code + 128), w.value) << w.code;
        EXPECT_EQ(drive_->registerValue(w.code), w.value);
    }
    EXPECT_EQ(groupValue(block, 2, 152), 32000) << "the first IqLimit is not the second copy";
}

TEST_F(DriveLine, LogsFramesInOrderAndSkipsWhatIsNoFrame) {
    open();
    // A stray byte in front, a frame with a wrong checksum, a code without a register: none
    // is answered, and the reader is back in step for the frame after them.
    EXPECT_EQ(unanswered(bytes({0x55}) + bytes({0x1A, 0x01, 0x2C, 0x48})), "");
    EXPECT_EQ(unanswered(frame(3, 7)), "");
    EXPECT_EQ(exchange(frame(26, 5)), bytes({26, 0}));
    EXPECT_EQ(exchange(kStatusPoll).size(), 48u);
    using F = SimulatedDrive::ReceivedFrame;
    EXPECT_EQ(drive_->receivedFrames(), (std::vector<F>{{3, 7}, {26, 5}, {0x80, 0}}));
    EXPECT_EQ(drive_->commandCodes(), (std::vector<std::uint8_t>{3, 26, 0x80}));
    drive_->clearReceivedFrames();
    EXPECT_TRUE(drive_->receivedFrames().empty());
    EXPECT_EQ(drive_->framesReceived(), 3u);
}

TEST_F(DriveLine, StatusBlockFollowsRunStopAlarmsAndPositionClear) {
    open();
    std::string status = exchange(kStatusPoll);
    ASSERT_EQ(status.size(), 48u);
    int expected = 0x80;
    for (const auto& g : groups(status, 0)) {
        EXPECT_EQ(g.code, expected) << "groups 80, E1 ... EB in order";
        EXPECT_TRUE(g.checksumOk) << g.code;
        expected = expected == 0x80 ? 0xE1 : expected + 1;
    }
    EXPECT_EQ(groupValue(status, 0, 0x80), 0);
    EXPECT_NEAR(groupValue(status, 0, 0xE1), 310, 5);

    // Run at 1000 rpm: the speed settles on the set-point, position and current move.
    exchange(frame(6, 5461));
    exchange(kRun);
    EXPECT_TRUE(drive_->running());
    for (int poll = 0; poll < 50; ++poll) {
        status = exchange(kStatusPoll);
        if (std::abs(groupValue(status, 0, 0xE4) - 5461) < 50) {
            break;
        }
        usleep(20'000);
    }
    EXPECT_EQ(groupValue(status, 0, 0x80), 1);
    EXPECT_NEAR(groupValue(status, 0, 0xE4), 5461, 50);
    EXPECT_GT(groupValue(status, 0, 0xE2), 0);
    EXPECT_NE(groupValue(status, 0, 0xE9), 0);

    // Position clear while turning: both positions restart near zero.
    const auto position = [](const std::string& block, int high) {
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(groupValue(block, 0, high)))
                << 16 |
            static_cast<std::uint16_t>(groupValue(block, 0, high + 1)));
    };
    usleep(300'000);
    const std::int32_t travelled = position(exchange(kStatusPoll), 0xE8);
    EXPECT_GT(travelled, 40'000) << "1000 rpm is 166667 counts/s";
    exchange(bytes({0x57, 0x00, 0x00, 0x57}));
    status = exchange(kStatusPoll);
    EXPECT_LT(position(status, 0xE8), travelled / 2);
    EXPECT_LT(position(status, 0xE6), travelled / 2);

    exchange(kStop);
    EXPECT_EQ(groupValue(exchange(kStatusPoll), 0, 0x80), 0);

    // An alarm trips the drive and refuses a run until a reset clears it.
    exchange(kRun);
    drive_->setAlarmBits(0x14);
    EXPECT_EQ(groupValue(exchange(kStatusPoll), 0, 0x80), 0x14);
    exchange(kRun);
    EXPECT_EQ(groupValue(exchange(kStatusPoll), 0, 0x80), 0x14);
    exchange(bytes({0x52, 0x00, 0x00, 0x52}));
    exchange(kRun);
    EXPECT_EQ(groupValue(exchange(kStatusPoll), 0, 0x80), 1);
}

TEST_F(DriveLine, CaptureSendsOneScopeBlockOfTheChosenChannels) {
    open();
    exchange(frame(15, 0xEB)); // channel 1 VREF, channel 2 analog input
    exchange(frame(14, 2));
    exchange(frame(6, 5461));
    exchange(kRun);
    usleep(500'000); // let the speed settle
    send(kCaptureStart);
    const Arrival block = receive(150ms);
    ASSERT_EQ(block.data.size(), 1004u);
    for (int j = 0; j < 502; ++j) {
        const auto v =
            static_cast<std::int16_t>(at(block.data, 2 * j) | at(block.data, 2 * j + 1) << 8);
        if (j < 251) {
            EXPECT_EQ(v, 5461) << "sample " << j;
        } else {
            EXPECT_NEAR(v, 2000, 5) << "sample " << j;
        }
    }
}

TEST_F(DriveLine, FaultSwitchesSpoilTheRepliesAsAsked) {
    open();
    const std::string version = bytes({0x4A, 0x00, 0x00, 0x4A});

    drive_->setBadChecksums(true);
    std::string reply = exchange(version);
    ASSERT_EQ(reply.size(), 6u);
    EXPECT_FALSE(groups(reply, 2)[0].checksumOk);
    EXPECT_EQ(exchange(kRun), bytes({0x00, 0x00})) << "acknowledgements have no checksum";
    drive_->setBadChecksums(false);

    drive_->setGarbage(SimulatedDrive::Garbage::replace);
    reply = exchange(version);
    EXPECT_EQ(reply.size() % 2, 1u);
    drive_->setGarbage(SimulatedDrive::Garbage::prefix);
    reply = exchange(version);
    ASSERT_GT(reply.size(), 6u);
    EXPECT_EQ(reply.size() % 2, 1u);
    EXPECT_EQ(reply.substr(reply.size() - 6, 2), bytes({0x4A, 0x4A}));
    drive_->setGarbage(SimulatedDrive::Garbage::off);

    const auto before = drive_->framesReceived();
    drive_->setSilent(true);
    EXPECT_EQ(unanswered(frame(26, 9)), "");
    EXPECT_EQ(drive_->framesReceived(), before + 1);
    EXPECT_NE(drive_->registerValue(26), 9) << "a silent drive does not act either";
}

TEST_F(DriveLine, SplitReplyArrivesInTwoPartsWithAPause) {
    open({.faults = {.splitReplies = true}});
    send(kReadAll);
    const Arrival a = receive(500ms);
    ASSERT_EQ(a.data.size(), 154u);
    EXPECT_EQ(a.data.substr(0, 2), bytes({0x49, 0x49}));
    ASSERT_FALSE(a.gaps.empty());
    EXPECT_GT(*std::max_element(a.gaps.begin(), a.gaps.end()), 250ms);
}

TEST_F(DriveLine, PacedReplyIsOneBurstAtLineSpeed) {
    open({.paced = true});
    send(kCaptureStart);
    const auto start = Clock::now();
    const Arrival a = receive(100ms);
    ASSERT_EQ(a.data.size(), 1004u);
    // 1004 bytes at 10 bits each take 174 ms on a 57600 bit/s line.
    EXPECT_GE(Clock::now() - start, 170ms);
    for (auto gap : a.gaps) {
        EXPECT_LT(gap, 100ms);
    }
}

TEST_F(DriveLine, VanishingHangsTheLineUp) {
    open();
    drive_->vanish();
    pollfd p{fd_, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    EXPECT_TRUE(p.revents & (POLLHUP | POLLERR));
    char c;
    const auto n = ::read(fd_, &c, 1);
    EXPECT_TRUE(n == 0 || (n < 0 && errno == EIO)) << n << " " << errno;
    EXPECT_TRUE(drive_->vanished());

    // Plugged in again: a new device, the drive's registers kept.
    drive_->setRegister(26, 77);
    drive_->start();
    ::close(fd_);
    fd_ = ::open(drive_->devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd_, 0) << drive_->devicePath() << " " << strerror(errno);
    EXPECT_EQ(groupValue(exchange(kReadAll), 2, 154), 77);
}

} // namespace
} // namespace pellam::sim
