// The drive's thread: read frames from the pty, act on them, answer.
#include "simulated_drive.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

#include "frame_reader.h"
#include "replies.h"

namespace pellam::sim {
namespace {

// 57600 bit/s, one start bit, eight data bits, one stop bit.
constexpr std::chrono::nanoseconds kByteTime{1'000'000'000LL * 10 / 57600};
// Paced bytes leave in small chunks; a chunk is written when its first byte is due.
constexpr std::size_t kPacedChunk = 16;
// Received frames kept for receivedFrames(); the older half goes when it is full.
constexpr std::size_t kLogLimit = 65536;
// How often the line is looked at while the tool has the port closed.
constexpr std::chrono::milliseconds kUnconnectedPoll{10};

constexpr std::uint8_t kReadAll = 73;
constexpr std::uint8_t kVersion = 74;
constexpr std::uint8_t kReset = 82;
constexpr std::uint8_t kPositionClear = 87;
constexpr std::int16_t kRun = 1;
constexpr std::int16_t kStop = 0;
constexpr std::int16_t kCaptureStart = 16;

} // namespace

SimulatedDrive::SimulatedDrive(Options options)
    : options_(options), faults_(options.faults), model_(options.seed), modelTime_(Clock::now()),
      garbageRng_(options.seed) {}

SimulatedDrive::~SimulatedDrive() {
    stop();
}

void SimulatedDrive::start() {
    if (worker_.joinable()) {
        if (!vanished()) {
            return;
        }
        stop(); // the thread has ended after the vanish; collect it first
    }
    const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    try {
        pty_.open();
    } catch (...) {
        ::close(wake);
        throw;
    }
    {
        std::lock_guard lock(mutex_);
        wakeFd_ = wake;
        devicePath_ = pty_.slavePath();
        stopRequested_ = false;
        vanishRequested_ = false;
        vanished_ = false;
        capture_.reset();
    }
    worker_ = std::thread([this] { run(); });
}

void SimulatedDrive::stop() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopRequested_ = true;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
        worker_.join();
    }
    pty_.close();
    std::lock_guard lock(mutex_);
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
}

std::string SimulatedDrive::devicePath() const {
    std::lock_guard lock(mutex_);
    return devicePath_;
}

void SimulatedDrive::setSilent(bool on) {
    std::lock_guard lock(mutex_);
    faults_.silent = on;
}

void SimulatedDrive::setGarbage(Garbage mode) {
    std::lock_guard lock(mutex_);
    faults_.garbage = mode;
}

void SimulatedDrive::setSplitReplies(bool on) {
    std::lock_guard lock(mutex_);
    faults_.splitReplies = on;
}

void SimulatedDrive::setBadChecksums(bool on) {
    std::lock_guard lock(mutex_);
    faults_.badChecksums = on;
}

void SimulatedDrive::setAlarmBits(std::uint16_t bits) {
    std::lock_guard lock(mutex_);
    faults_.alarmBits = bits & 0x7E;
    if (faults_.alarmBits != 0) {
        model_.setRunning(false); // a fault trips the power stage
    }
}

void SimulatedDrive::vanish() {
    std::lock_guard lock(mutex_);
    if (wakeFd_ < 0 || vanished_ || stopRequested_) {
        return;
    }
    vanishRequested_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

bool SimulatedDrive::vanished() const {
    std::lock_guard lock(mutex_);
    return vanished_;
}

SimulatedDrive::Faults SimulatedDrive::faults() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

std::int16_t SimulatedDrive::registerValue(int writeCode) const {
    std::lock_guard lock(mutex_);
    return registers_.get(writeCode);
}

void SimulatedDrive::setRegister(int writeCode, std::int16_t value) {
    std::lock_guard lock(mutex_);
    registers_.set(writeCode, value);
}

bool SimulatedDrive::running() const {
    std::lock_guard lock(mutex_);
    return model_.running();
}

std::size_t SimulatedDrive::framesReceived() const {
    std::lock_guard lock(mutex_);
    return framesTotal_;
}

std::vector<SimulatedDrive::ReceivedFrame> SimulatedDrive::receivedFrames() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::uint8_t> SimulatedDrive::commandCodes() const {
    std::lock_guard lock(mutex_);
    std::vector<std::uint8_t> codes;
    codes.reserve(log_.size());
    for (const auto& f : log_) {
        codes.push_back(f.code);
    }
    return codes;
}

void SimulatedDrive::clearReceivedFrames() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

// ---- the drive's thread -------------------------------------------------------------

void SimulatedDrive::run() {
    FrameReader reader;
    std::uint8_t buffer[256];
    for (;;) {
        int timeoutMs = -1;
        {
            std::lock_guard lock(mutex_);
            if (capture_) {
                const auto left = capture_->due - Clock::now();
                timeoutMs = static_cast<int>(std::max<std::int64_t>(
                    0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
            }
        }
        pollfd fds[2] = {{pty_.master(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(fds, 2, timeoutMs) < 0 && errno != EINTR) {
            return;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] auto n = ::read(wakeFd_, &count, sizeof count);
            std::lock_guard lock(mutex_);
            if (stopRequested_) {
                return;
            }
            if (vanishRequested_) {
                pty_.close();
                vanished_ = true;
                capture_.reset();
                return;
            }
        }
        const auto n = (fds[0].revents & POLLIN) ? ::read(pty_.master(), buffer, sizeof buffer) : 0;
        for (ssize_t k = 0; k < n; ++k) {
            if (auto frame = reader.feed(buffer[k], Clock::now())) {
                onFrame(*frame);
            }
        }
        if (n <= 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
            // No one has the port open: wait for the tool without spinning.
            sleepFor(kUnconnectedPoll);
        }
        std::optional<PendingCapture> due;
        {
            std::lock_guard lock(mutex_);
            if (capture_ && Clock::now() >= capture_->due) {
                due = std::move(capture_);
                capture_.reset();
            }
        }
        if (due) {
            send({std::move(due->block), std::nullopt});
        }
    }
}

void SimulatedDrive::onFrame(const Frame& frame) {
    std::optional<Reply> reply;
    {
        std::lock_guard lock(mutex_);
        ++framesTotal_;
        if (log_.size() >= kLogLimit) {
            // A drive left running for days under status polls must not grow without end.
            log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
        }
        log_.push_back({frame.code, frame.value});
        if (!faults_.silent) {
            advanceModel();
            reply = answer(frame.code, frame.value, frame.statusPoll);
        }
    }
    if (reply) {
        send(std::move(*reply));
    }
}

void SimulatedDrive::advanceModel() {
    const auto now = Clock::now();
    model_.advance(std::chrono::duration<double>(now - modelTime_).count(), registers_);
    modelTime_ = now;
}

std::optional<SimulatedDrive::Reply> SimulatedDrive::answer(std::uint8_t code, std::int16_t value,
                                                            bool statusPoll) {
    if (statusPoll) {
        return Reply{statusBlock(model_.status(registers_, faults_.alarmBits)), 0};
    }
    switch (code) {
    case 0:
        return answerCodeZero(value);
    case kReadAll:
        return Reply{parameterBlock(registers_), 2};
    case kVersion:
        return Reply{versionReply(static_cast<std::int16_t>(options_.version)), 2};
    case kReset:
        faults_.alarmBits = 0;
        return Reply{acknowledgement(code), std::nullopt};
    case kPositionClear:
        model_.clearPositions();
        return Reply{acknowledgement(code), std::nullopt};
    default:
        if (!DriveRegisters::isWritable(code)) {
            return std::nullopt;
        }
        registers_.set(code, value);
        return Reply{acknowledgement(code), std::nullopt};
    }
}

std::optional<SimulatedDrive::Reply> SimulatedDrive::answerCodeZero(std::int16_t value) {
    switch (value) {
    case kRun:
        model_.setRunning(faults_.alarmBits == 0);
        break;
    case kStop:
        model_.setRunning(false);
        break;
    case kCaptureStart:
        scheduleCapture();
        return std::nullopt; // the scope block is the answer
    default:
        break;
    }
    return Reply{acknowledgement(0), std::nullopt};
}

void SimulatedDrive::scheduleCapture() {
    // The samples are those of the next 251 periods: a copy of the model runs through them
    // now, the block leaves when the real drive would have finished recording.
    const int cycle = std::max<int>(1, registers_.get(reg::ScopeCycle));
    const double basePeriod = options_.version >= 800 ? 62.5e-6 : 80e-6;
    const double period = cycle * basePeriod;
    const auto channels = static_cast<std::uint16_t>(registers_.get(reg::ScopeChannels));
    const int ch1 = channels & 0x0F;
    const int ch2 = (channels >> 4) & 0x0F;
    MotorModel recorder = model_;
    ScopeSamples samples{};
    for (int i = 0; i < kScopeSamplesPerChannel; ++i) {
        samples[i] = recorder.signal(ch1, registers_);
        samples[kScopeSamplesPerChannel + i] = recorder.signal(ch2, registers_);
        recorder.advance(period, registers_);
    }
    const auto duration = std::chrono::duration<double>(period * kScopeSamplesPerChannel);
    capture_ = PendingCapture{Clock::now() + std::chrono::duration_cast<Clock::duration>(duration),
                              scopeBlock(samples)};
}

void SimulatedDrive::send(Reply reply) {
    Faults faults;
    std::string noise;
    {
        std::lock_guard lock(mutex_);
        faults = faults_;
        if (faults.garbage != Garbage::off) {
            noise = garbage(faults.garbage == Garbage::replace ? 15 : 7);
        }
    }
    std::string bytes = std::move(reply.bytes);
    if (faults.badChecksums && reply.firstGroup) {
        bytes = withBadChecksums(std::move(bytes), *reply.firstGroup);
    }
    if (faults.garbage == Garbage::replace) {
        bytes = noise;
    } else if (faults.garbage == Garbage::prefix) {
        bytes = noise + bytes;
    }
    if (!faults.splitReplies || bytes.size() < 2) {
        writeBurst(bytes);
        return;
    }
    const std::size_t half = bytes.size() / 2;
    if (writeBurst(bytes.substr(0, half)) && sleepFor(options_.splitPause)) {
        writeBurst(bytes.substr(half));
    }
}

std::string SimulatedDrive::garbage(std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(0, (maxLength - 1) / 2);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(2 * length(garbageRng_) + 1, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(garbageRng_));
    }
    return bytes;
}

bool SimulatedDrive::writeBurst(const std::string& bytes) {
    if (!options_.paced) {
        return writeAll(bytes.data(), bytes.size());
    }
    const auto start = Clock::now();
    for (std::size_t sent = 0; sent < bytes.size(); sent += kPacedChunk) {
        const auto dueAt = start + sent * kByteTime;
        if (!sleepFor(dueAt - Clock::now())) {
            return false;
        }
        if (!writeAll(bytes.data() + sent, std::min(kPacedChunk, bytes.size() - sent))) {
            return false;
        }
    }
    // The last chunk is still on the wire for its own length.
    return sleepFor(start + bytes.size() * kByteTime - Clock::now());
}

bool SimulatedDrive::writeAll(const char* data, std::size_t n) {
    while (n > 0) {
        const auto written = ::write(pty_.master(), data, n);
        if (written > 0) {
            data += written;
            n -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        // The tool is not reading: wait for room, or for stop or vanish.
        pollfd fds[2] = {{pty_.master(), POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            return false;
        }
        if (fds[1].revents & POLLIN) {
            return false;
        }
    }
    return true;
}

bool SimulatedDrive::sleepFor(std::chrono::nanoseconds d) {
    const auto until = Clock::now() + d;
    for (;;) {
        const auto left = until - Clock::now();
        if (left <= std::chrono::nanoseconds::zero()) {
            return true;
        }
        pollfd fd{wakeFd_, POLLIN, 0};
        const auto secs = std::chrono::floor<std::chrono::seconds>(left);
        const timespec timeout{static_cast<time_t>(secs.count()),
                               static_cast<long>((left - secs).count())};
        if (::ppoll(&fd, 1, &timeout, nullptr) > 0) {
            return false; // stop or vanish: the main loop takes the wake-up
        }
    }
}

} // namespace pellam::sim
