// The simulated drive seen from the tool's side of its pseudo-terminal: raw frames in, reply
// bursts out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "drive/parameter_set_arrival.h"
#include "simulated_drive.h"

namespace pellam::sim {
namespace {

using namespace std::chrono_literals;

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

// The tool's end: the slave device opened raw, as the serial component opens it. The drive
// runs on a clock the test moves (unless a test asks for real time), so what the test checks
// about time it reads from the drive's own stamps.
class DriveLine : public ::testing::Test {
protected:
    void open(SimulatedDrive::Options options = {}, bool realTime = false) {
        if (!realTime) {
            clock_ = std::make_shared<ManualDriveClock>();
            options.clock = clock_;
        }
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
        if (drive_) {
            drive_->stop();
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    void send(const std::string& bytes) {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Exactly n bytes from the line (fewer if they do not come within a generous real time).
    std::string read(std::size_t n) {
        std::string data;
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (data.size() < n && std::chrono::steady_clock::now() < giveUp) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0 || !(p.revents & POLLIN)) {
                continue;
            }
            char buf[2048];
            const auto got = ::read(fd_, buf, std::min(sizeof buf, n - data.size()));
            if (got > 0) {
                data.append(buf, static_cast<std::size_t>(got));
            }
        }
        return data;
    }

    // Sends frames and waits until the drive has taken them in and done what it does with
    // them at the present time.
    void deliver(const std::string& request, std::size_t frames = 1) {
        const auto before = drive_->framesReceived();
        send(request);
        ASSERT_TRUE(drive_->waitForFrames(before + frames, 5s));
        ASSERT_TRUE(clock_->waitUntilAsleep());
    }

    // Moves the clock through the drive's waits until it has written `count` replies in all
    // and done what it does at that time.
    void runUntilReplies(std::size_t count) {
        while (drive_->repliesSent() < count && clock_->advanceToNextDeadline()) {
        }
        ASSERT_EQ(drive_->repliesSent(), count);
        ASSERT_TRUE(clock_->waitUntilAsleep());
    }

    // The reply to one frame, as it arrived at the tool's end.
    std::string exchange(const std::string& request) {
        const auto before = drive_->repliesSent();
        deliver(request);
        runUntilReplies(before + 1);
        return read(drive_->sentReplies().back().bytes.size());
    }
    // For a frame that must get no answer: the drive is idle again and has written nothing.
    void expectUnanswered(const std::string& request, std::size_t frames = 1) {
        const auto before = drive_->repliesSent();
        deliver(request, frames);
        EXPECT_FALSE(clock_->advanceToNextDeadline()) << "the drive waits for nothing";
        EXPECT_EQ(drive_->repliesSent(), before);
    }

    // One capture: the channel samples of the scope block, channel 1 then channel 2.
    struct Trace {
        std::vector<int> ch1, ch2;
    };
    Trace capture() {
        const std::string block = exchange(kCaptureStart);
        Trace t;
        if (block.size() != 1004) {
            ADD_FAILURE() << "scope block of " << block.size() << " bytes";
            return t;
        }
        for (int j = 0; j < 502; ++j) {
            const auto v = static_cast<std::int16_t>(at(block, 2 * j) | at(block, 2 * j + 1) << 8);
            (j < 251 ? t.ch1 : t.ch2).push_back(v);
        }
        return t;
    }

    std::shared_ptr<ManualDriveClock> clock_;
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

TEST_F(DriveLine, LogsFramesInOrderWithTheirTimesAndSkipsWhatIsNoFrame) {
    open();
    // A stray byte in front, a frame with a wrong checksum, a code without a register: none
    // is answered, and the reader is back in step for the frame after them.
    expectUnanswered(bytes({0x55}) + bytes({0x1A, 0x01, 0x2C, 0x48}) + frame(3, 7));
    clock_->advance(5ms);
    EXPECT_EQ(exchange(frame(26, 5)), bytes({26, 0}));
    clock_->advance(155ms);
    EXPECT_EQ(exchange(kStatusPoll).size(), 48u);
    using F = SimulatedDrive::ReceivedFrame;
    EXPECT_EQ(drive_->receivedFrames(),
              (std::vector<F>{{3, 7, 0ms}, {26, 5, 5ms}, {0x80, 0, 160ms}}));
    EXPECT_EQ(drive_->commandCodes(), (std::vector<std::uint8_t>{3, 26, 0x80}));
    const auto sent = drive_->sentReplies();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, bytes({26, 0}));
    EXPECT_EQ(sent[1].done, 160ms) << "unpaced: written at once";
    drive_->clearReceivedFrames();
    drive_->clearSentReplies();
    EXPECT_TRUE(drive_->receivedFrames().empty());
    EXPECT_TRUE(drive_->sentReplies().empty());
    EXPECT_EQ(drive_->framesReceived(), 3u);
    EXPECT_EQ(drive_->repliesSent(), 2u);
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
    clock_->advance(200ms);
    status = exchange(kStatusPoll);
    EXPECT_EQ(groupValue(status, 0, 0x80), 1);
    EXPECT_NEAR(groupValue(status, 0, 0xE4), 5461, 3);
    EXPECT_GT(groupValue(status, 0, 0xE2), 0);

    // Position clear while turning: both positions restart from zero.
    const auto position = [](const std::string& block, int high) {
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(groupValue(block, 0, high)))
                << 16 |
            static_cast<std::uint16_t>(groupValue(block, 0, high + 1)));
    };
    exchange(bytes({0x57, 0x00, 0x00, 0x57}));
    clock_->advance(300ms);
    status = exchange(kStatusPoll);
    // 1000 rpm is 166 659 counts/s with 2500 lines.
    EXPECT_NEAR(position(status, 0xE8), 50'000, 100);
    EXPECT_NEAR(position(status, 0xE6), 50'000, 100);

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

TEST_F(DriveLine, RecordingTimeFollowsTheCycleAndTheVersionsBasePeriod) {
    const struct {
        int version;
        std::int16_t cycle;
        std::chrono::nanoseconds recording; // 251 x cycle x base period
    } cases[] = {
        {203, 1, 20'080us},     {203, 10, 200'800us},   {799, 3, 60'240us},
        {800, 1, 15'687'500ns}, {800, 3, 47'062'500ns}, {203, 0, 20'080us}, // 0 counts as 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " cycle " << c.cycle);
        open({.version = c.version});
        exchange(frame(14, c.cycle));
        clock_->advance(1ms);
        deliver(kCaptureStart);
        const auto startedAt = drive_->receivedFrames().back().at;
        EXPECT_EQ(drive_->repliesSent(), 1u) << "no answer while recording";
        EXPECT_EQ(clock_->advanceToNextDeadline(), startedAt + c.recording);
        ASSERT_TRUE(drive_->waitForReplies(2, 5s));
        const auto block = drive_->sentReplies().back();
        EXPECT_EQ(block.bytes.size(), 1004u);
        EXPECT_EQ(block.writes.front().at, startedAt + c.recording);
        EXPECT_EQ(read(1004).size(), 1004u);
        TearDown();
        fd_ = -1;
    }
}

TEST_F(DriveLine, StartFrameDuringTheRecordingIsAnsweredByItsBlock) {
    open();
    deliver(kCaptureStart);
    const auto startedAt = drive_->receivedFrames().back().at;
    clock_->advance(10ms);
    deliver(kCaptureStart); // the tool repeats itself half-way through
    EXPECT_EQ(clock_->advanceToNextDeadline(), startedAt + 20'080us);
    ASSERT_TRUE(drive_->waitForReplies(1, 5s));
    EXPECT_EQ(read(1004).size(), 1004u);
    EXPECT_FALSE(clock_->advanceToNextDeadline()) << "no second recording";
    EXPECT_EQ(drive_->repliesSent(), 1u);
}

// The motor turns steadily at 1000 rpm (5461 raw) when each capture starts.
TEST_F(DriveLine, ChannelCodesSelectTheirSignals) {
    open();
    exchange(frame(6, 5461));
    exchange(kRun);
    clock_->advance(300ms);

    const auto all = [](const std::vector<int>& v, auto predicate) {
        return std::all_of(v.begin(), v.end(), predicate);
    };
    const auto spread = [](const std::vector<int>& v) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return *hi - *lo;
    };
    // Counts per sample at 1000 rpm: 166 659 counts/s x 80 us.
    const auto risesAtShaftSpeed = [](const std::vector<int>& v) {
        for (std::size_t j = 1; j < v.size(); ++j) {
            const int step = static_cast<std::uint16_t>(v[j] - v[j - 1]);
            if (step < 13 || step > 14) {
                return false;
            }
        }
        return true;
    };
    // The friction of 1000 rpm takes about 290 current units.
    const auto sineOfTheLoad = [](const std::vector<int>& v) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return *hi > 250 && *hi < 340 && *lo < -250 && *lo > -340;
    };
    const struct {
        int code;
        const char* name;
        std::function<bool(const std::vector<int>&)> looksRight;
    } signals[] = {
        {0x0, "Iu", sineOfTheLoad},
        {0x1, "Iv", sineOfTheLoad},
        {0x3, "IqREF", [&](const auto& v) { return spread(v) <= 1 && v[0] > 250 && v[0] < 330; }},
        {0x5, "IqFDB",
         [&](const auto& v) { return spread(v) >= 2 && spread(v) <= 10 && v[0] > 240; }},
        {0x8, "PREF", risesAtShaftSpeed},
        {0x9, "PFDB", risesAtShaftSpeed},
        {0xB, "VREF", [&](const auto& v) { return all(v, [](int x) { return x == 5461; }); }},
        {0xC, "VFDB",
         [&](const auto& v) { return all(v, [](int x) { return std::abs(x - 5461) <= 3; }); }},
        {0xE, "analog input",
         [&](const auto& v) { return all(v, [](int x) { return std::abs(x - 2000) <= 3; }); }},
        {0x2, "no signal", [&](const auto& v) { return all(v, [](int x) { return x == 0; }); }},
    };
    // Each code once on channel 1 and once on channel 2.
    const std::size_t n = std::size(signals);
    for (std::size_t k = 0; k < n; ++k) {
        const auto& one = signals[k];
        const auto& two = signals[(k + 1) % n];
        SCOPED_TRACE(testing::Message() << one.name << " on channel 1, " << two.name << " on 2");
        exchange(frame(15, static_cast<std::int16_t>(one.code | two.code << 4)));
        const Trace t = capture();
        ASSERT_EQ(t.ch1.size(), 251u);
        EXPECT_TRUE(one.looksRight(t.ch1)) << testing::PrintToString(t.ch1);
        EXPECT_TRUE(two.looksRight(t.ch2)) << testing::PrintToString(t.ch2);
    }

    // Iv lags Iu by a third of the electrical period: where Iu rises through zero, Iv is at
    // -sin(60 degrees) of the peak.
    exchange(frame(15, 0x10));
    const Trace phases = capture();
    int crossings = 0;
    for (std::size_t j = 1; j < phases.ch1.size(); ++j) {
        if (phases.ch1[j - 1] < -20 && phases.ch1[j] >= -20 && phases.ch1[j] < 40) {
            ++crossings;
            EXPECT_LT(phases.ch2[j], -200) << "sample " << j;
        }
    }
    EXPECT_GE(crossings, 1);
}

// Half-periods of a square wave in a trace: the sample distances between sign changes.
std::vector<int> switchDistances(const std::vector<int>& v) {
    std::vector<int> at;
    for (std::size_t j = 1; j < v.size(); ++j) {
        if ((v[j - 1] < 0) != (v[j] < 0)) {
            at.push_back(static_cast<int>(j));
        }
    }
    std::vector<int> distances;
    for (std::size_t k = 1; k < at.size(); ++k) {
        distances.push_back(at[k] - at[k - 1]);
    }
    return distances;
}

TEST_F(DriveLine, StepTestSwitchesTheSetPointEverySwitchingTime) {
    // The tool sends 200 units of 80 us as 200 + 16384, or in digital speed mode (4) scaled
    // like a speed: 200 x 16384 / 3000 + 16384 = 17476. Either way the set-point switches
    // every 16 ms, 100 samples at cycle 2.
    const struct {
        const char* mode;
        std::int16_t conWord;
        std::int16_t timeValue;
        std::int16_t channel;
    } cases[] = {
        {"4 digital speed", 0x04, 17476, 0xB},
        {"6 digital torque", 0x01, 16584, 0x3},
        {"2 digital position", 0x10, 16584, 0x8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        open();
        exchange(frame(2, c.conWord));
        exchange(frame(14, 2));
        exchange(frame(15, c.channel));
        exchange(kRun);
        exchange(frame(16, 200));
        exchange(frame(17, c.timeValue));
        clock_->advance(50ms);
        const Trace t = capture();
        const auto distances = switchDistances(t.ch1);
        EXPECT_GE(distances.size(), 1u);
        for (int d : distances) {
            // A position reference crosses zero on its way, a sample early or late.
            EXPECT_NEAR(d, 100, c.channel == 0x8 ? 1 : 0);
        }
        if (c.channel != 0x8) { // a position reference travels between the two
            EXPECT_TRUE(std::all_of(t.ch1.begin(), t.ch1.end(), [](int v) {
                return v == 200 || v == -200;
            })) << testing::PrintToString(t.ch1);
        }
        // A set-point command ends the test.
        exchange(frame(6, 0));
        exchange(frame(8, 0));
        exchange(frame(5, 0));
        clock_->advance(50ms);
        EXPECT_TRUE(switchDistances(capture().ch1).empty());
        TearDown();
        fd_ = -1;
    }
}

// The speed response to the step test: overshoot and rise time of the first full upward step
// in a capture of VREF (channel 1) and VFDB (channel 2).
struct StepResponse {
    double overshoot = 0;    // share of the step
    int riseSamples = 0;     // to 90 % of the step
    double settledError = 0; // at the end of the half-period, share of the step
};

StepResponse measure(const std::vector<int>& ref, const std::vector<int>& fdb) {
    StepResponse r;
    for (std::size_t s = 1; s < ref.size(); ++s) {
        if (!(ref[s - 1] < 0 && ref[s] > 0)) {
            continue;
        }
        std::size_t end = s;
        while (end < ref.size() && ref[end] > 0) {
            ++end;
        }
        if (end == ref.size()) {
            break; // not a full half-period
        }
        const double low = ref[s - 1];
        const double high = ref[s];
        const double step = high - low;
        const int peak = *std::max_element(fdb.begin() + static_cast<std::ptrdiff_t>(s),
                                           fdb.begin() + static_cast<std::ptrdiff_t>(end));
        r.overshoot = (peak - high) / step;
        std::size_t j = s;
        while (j < end && fdb[j] < low + 0.9 * step) {
            ++j;
        }
        r.riseSamples = static_cast<int>(j - s);
        r.settledError = std::abs(fdb[end - 1] - high) / step;
        return r;
    }
    ADD_FAILURE() << "no full upward step in " << testing::PrintToString(ref);
    return r;
}

TEST_F(DriveLine, StepResponseShowsTheSpeedLoopGains) {
    open();
    exchange(frame(14, 3));    // 240 us per sample: 60 ms, over three half-periods
    exchange(frame(15, 0xCB)); // VREF on channel 1, VFDB on channel 2
    exchange(kRun);
    exchange(frame(16, 200));   // +-200 raw: a step of 73 rpm, within the current limit
    exchange(frame(17, 17476)); // 200 x 80 us = 16 ms per half-period (mode 4 scaling)

    const auto response = [&](std::int16_t kpV, std::int16_t kiV) {
        exchange(frame(64, kpV));
        exchange(frame(65, kiV));
        clock_->advance(100ms); // let the new gains reach their periodic state
        const Trace t = capture();
        return measure(t.ch1, t.ch2);
    };
    const StepResponse standard = response(1000, 50);
    const StepResponse stiff = response(2000, 50);
    const StepResponse soft = response(500, 50);
    const StepResponse moreIntegral = response(1000, 150);
    const StepResponse lessIntegral = response(1000, 10);

    // The default gains rise in a few samples, overshoot visibly and settle within the
    // half-period.
    EXPECT_GT(standard.overshoot, 0.15);
    EXPECT_LT(standard.overshoot, 0.45);
    EXPECT_LT(standard.settledError, 0.02);
    EXPECT_GT(standard.riseSamples, 2);
    // A stiffer P gain rises faster and overshoots less; a softer one the reverse.
    EXPECT_LT(stiff.riseSamples, standard.riseSamples);
    EXPECT_LT(stiff.overshoot, standard.overshoot - 0.05);
    EXPECT_GT(soft.riseSamples, standard.riseSamples);
    EXPECT_GT(soft.overshoot, standard.overshoot + 0.05);
    // More integral gain overshoots more, less integral gain less.
    EXPECT_GT(moreIntegral.overshoot, standard.overshoot + 0.05);
    EXPECT_LT(lessIntegral.overshoot, standard.overshoot - 0.05);

    // The current limit caps the acceleration: a 25 % limit turns the step into a ramp.
    exchange(frame(18, 625));
    const StepResponse limited = response(1000, 50);
    EXPECT_GT(limited.riseSamples, 2 * standard.riseSamples);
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

    // One bit in the checksum of KpP's group (154): that group fails its check, no other.
    // The block carries every code the window expects of a whole set.
    drive_->setFlippedGroup(154);
    std::vector<int> codes;
    for (const auto& g : groups(exchange(kReadAll), 2)) {
        EXPECT_EQ(g.checksumOk, g.code != 154) << g.code;
        codes.push_back(g.code);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, pellam::drive::expectedParameterReplyCodes());
    drive_->setFlippedGroup(0);
    // Counted: only the next reply that carries the group is spoilt.
    drive_->setFlippedGroup(154, 1);
    const auto kpp = [&] {
        for (const auto& g : groups(exchange(kReadAll), 2)) {
            if (g.code == 154) {
                return g.checksumOk;
            }
        }
        return false;
    };
    EXPECT_FALSE(kpp());
    EXPECT_TRUE(kpp());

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
    expectUnanswered(frame(26, 9));
    EXPECT_EQ(drive_->framesReceived(), before + 1);
    EXPECT_NE(drive_->registerValue(26), 9) << "a silent drive does not act either";
}

TEST_F(DriveLine, SplitReplyArrivesInTwoPartsWithAPause) {
    open({.faults = {.splitReplies = true}});
    EXPECT_EQ(exchange(kReadAll).substr(0, 2), bytes({0x49, 0x49}));
    const auto sent = drive_->sentReplies().back();
    ASSERT_EQ(sent.bytes.size(), 154u);
    ASSERT_EQ(sent.writes.size(), 2u);
    EXPECT_EQ(sent.writes[0].size, 77u);
    EXPECT_EQ(sent.writes[1].at - sent.writes[0].at, 300ms) << "longer than the tool's 250 ms";
}

// 57600 bit/s, ten bits a byte.
constexpr std::chrono::nanoseconds kByteTime{1'000'000'000LL * 10 / 57600};

TEST_F(DriveLine, PacedReplyGoesOutAtLineSpeed) {
    open({.paced = true});
    deliver(kCaptureStart);
    runUntilReplies(1);
    const std::string arrived = read(1004);
    const auto sent = drive_->sentReplies().back();
    EXPECT_EQ(arrived, sent.bytes);
    // 16 bytes each time the first of them is due: 63 pieces over 174 ms.
    ASSERT_EQ(sent.writes.size(), 63u);
    const auto start = sent.writes.front().at;
    for (std::size_t k = 0; k < sent.writes.size(); ++k) {
        EXPECT_EQ(sent.writes[k].at - start, static_cast<std::int64_t>(16 * k) * kByteTime) << k;
    }
    EXPECT_EQ(sent.done - start, 1004 * kByteTime);
}

// The drive's real clock keeps the recording's length and the line's speed as the manual
// clock above does: a loaded machine can only make it later. (How long a paced block pauses
// on a loaded machine is a figure of the machine, not something a test can promise.) Judged
// from the drive's own stamps.
TEST_F(DriveLine, PacedReplyKeepsItsPaceOnTheRealClock) {
    open({.paced = true}, /*realTime=*/true);
    send(kCaptureStart);
    ASSERT_EQ(read(1004).size(), 1004u);
    ASSERT_TRUE(drive_->waitForReplies(1, 5s));
    const auto frameAt = drive_->receivedFrames().back().at;
    const auto sent = drive_->sentReplies().back();
    EXPECT_GE(sent.writes.front().at - frameAt, 20'080us) << "the recording at cycle 1";
    EXPECT_GE(sent.done - sent.writes.front().at, 1004 * kByteTime) << "never above line speed";
}

TEST_F(DriveLine, StartFrameDuringABlockIsAnsweredAfterIt) {
    open({.paced = true});
    deliver(kCaptureStart);
    const auto recording = 20'080us;
    EXPECT_TRUE(clock_->advanceToNextDeadline()); // the recording is over: the block starts
    const std::string head = read(16);            // and stops at its first piece
    ASSERT_EQ(head.size(), 16u);

    deliver(kCaptureStart); // the tool asks again while the block is on the line
    runUntilReplies(2);
    const auto sent = drive_->sentReplies();
    const auto frames = drive_->receivedFrames();
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_LT(frames[1].at, sent[0].done) << "it arrived during the first block";
    EXPECT_EQ(head + read(2 * 1004 - 16), sent[0].bytes + sent[1].bytes);
    EXPECT_EQ(sent[0].bytes.size(), 1004u);
    EXPECT_EQ(sent[1].bytes.size(), 1004u);
    EXPECT_EQ(sent[1].writes.front().at, sent[0].done + recording)
        << "recorded after the first block, then sent whole";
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
