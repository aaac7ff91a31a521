// The drive's thread: read frames from the pty, act on them, answer.
#include "simulated_drive.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <span>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

#include "frame_reader.h"
#include "replies.h"

namespace pellam::sim {
namespace {

// 57600 bit/s, one start bit, eight data bits, one stop bit.
constexpr std::chrono::nanoseconds kByteTime{1'000'000'000LL * 10 / 57600};
// Base step of the motor model for drives that report a version below kFastBaseFromVersion; one
// scope sample spans cycle times this period.
constexpr std::chrono::nanoseconds kBasePeriod{80'000};
constexpr std::chrono::nanoseconds kFastBasePeriod{62'500}; // from version 8.00 on
// Compared with Options::version, which counts hundredths (203 for 2.03), so 800 means 8.00.
constexpr int kFastBaseFromVersion = 800;
// Paced bytes leave in small chunks; a chunk is written when its first byte is due.
constexpr std::size_t kPacedChunk = 16;
// Received frames kept for receivedFrames(), replies for sentReplies(); the older half goes
// when one is full, so a drive left running for days under status polls stays small.
constexpr std::size_t kLogLimit = 65536;
// keepLatest trims at this size, so sent_ never holds more than 4096 records and never drops below
// 2049 after a trim.
constexpr std::size_t kSentLimit = 4096;
// How often the line is looked at while the tool has the port closed.
constexpr std::chrono::milliseconds kUnconnectedPoll{10};

// Frame codes the drive answers itself: 73 is 0x49 (read all), 74 is 0x4A (version), 82 is 0x52
// (reset), 87 is 0x57 (position clear).
constexpr std::uint8_t kReadAll = 73;
constexpr std::uint8_t kVersion = 74;
constexpr std::uint8_t kReset = 82;
constexpr std::uint8_t kPositionClear = 87;
// Values of a code-0 frame: 1 runs, 0 stops, 16 (0x10) starts a scope capture; any other value is
// only acknowledged.
constexpr std::int16_t kRun = 1;
constexpr std::int16_t kStop = 0;
constexpr std::int16_t kCaptureStart = 16;

// Picks the model's step length once, at construction: version 203 gives 80 us, version 800 or
// later gives 62.5 us.
std::chrono::nanoseconds basePeriodOf(int version) {
    return version >= kFastBaseFromVersion ? kFastBasePeriod : kBasePeriod;
}

// Called before each push_back, so the vector never exceeds limit: with limit 4096 and 4096
// entries, the oldest 2048 go and the push leaves 2049.
template <typename T> void keepLatest(std::vector<T>& log, std::size_t limit) {
    if (log.size() >= limit) {
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(limit / 2));
    }
}

} // namespace

// The model's time starts at the clock's present, so the first advance covers only time since
// construction; the garbage generator takes the same seed as the model, which makes runs
// repeatable.
SimulatedDrive::SimulatedDrive(Options options)
    : options_(options),
      clock_(options.clock ? options.clock : std::make_shared<SteadyDriveClock>()),
      faults_(options.faults), model_(basePeriodOf(options.version), options.seed, options.axis),
      modelTime_(clock_->now()), garbageRng_(options.seed) {}

SimulatedDrive::~SimulatedDrive() {
    stop();
}

// Registers, model and counters are left alone; only the line, the wake-up descriptor and the
// thread's own parser and inbox start afresh. After a vanish the old thread has returned from
// run() but is still joinable, so stop() joins it first.
void SimulatedDrive::start() {
    if (worker_.joinable()) {
        if (!vanished()) {
            return;
        }
        stop(); // the thread has ended after the vanish; collect it first
    }
    // Created before the pty so that a failed open can close it again; non-blocking so that
    // reading it in takeWakeUp never stalls.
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
    // Touched without the lock because no drive thread exists at this point.
    reader_ = FrameReader{};
    inbox_.clear();
    worker_ = std::thread([this] { run(); });
}

// The flag is set under the lock before the eventfd is written, so takeWakeUp is sure to see it
// once woken; the descriptor is closed only after the join, because the thread polls it until
// then.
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

void SimulatedDrive::setEcho(bool on) {
    std::lock_guard lock(mutex_);
    faults_.echo = on;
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

void SimulatedDrive::setFlippedGroup(std::uint8_t code, int times) {
    std::lock_guard lock(mutex_);
    faults_.flippedGroup = code;
    faults_.flipsLeft = times;
}

// The mask keeps bits 1 to 6 (0x02 to 0x40); bit 0 is the running bit of status group 80. For
// example 0xFF latches 0x7E and stops the model.
void SimulatedDrive::setAlarmBits(std::uint16_t bits) {
    std::lock_guard lock(mutex_);
    faults_.alarmBits = bits & 0x7E;
    if (faults_.alarmBits != 0) {
        model_.setRunning(false); // a fault trips the power stage
    }
}

// Only asks the thread: the pty is closed by takeWakeUp on the drive's thread. The call is ignored
// before start(), after a vanish and during a stop.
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

// Counts frames since construction, which clearReceivedFrames does not reset, so a caller waits
// for framesReceived() + n rather than for n.
bool SimulatedDrive::waitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return framesTotal_ >= count; });
}

std::vector<SimulatedDrive::SentReply> SimulatedDrive::sentReplies() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void SimulatedDrive::clearSentReplies() {
    std::lock_guard lock(mutex_);
    sent_.clear();
}

std::size_t SimulatedDrive::repliesSent() const {
    std::lock_guard lock(mutex_);
    return repliesTotal_;
}

bool SimulatedDrive::waitForReplies(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return repliesTotal_ >= count; });
}

DriveTime SimulatedDrive::now() const {
    return clock_->now();
}

// ---- the drive's thread -------------------------------------------------------------

void SimulatedDrive::run() {
    // Queued frames go first, then a capture whose time has come; only then does the thread sleep
    // until the capture is due, a byte arrives or the eventfd is written.
    for (;;) {
        // Frames that came in while a reply was going out are answered now, in order.
        while (!inbox_.empty()) {
            const Frame frame = inbox_.front();
            inbox_.pop_front();
            act(frame);
        }
        if (sendDueCapture()) {
            continue;
        }
        pollfd fds[2] = {{pty_.master(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        clock_->sleepUntil(captureDue(), fds);
        if ((fds[1].revents & POLLIN) && takeWakeUp()) {
            return;
        }
        // A read that yields nothing while the line reports hang-up or error means no one holds
        // the port; waitForTool keeps the loop from spinning on a hang-up that stays set.
        if (fds[0].revents != 0 && receive() <= 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
            waitForTool();
        }
    }
}

// Reading the eventfd clears its count. A stop outranks a vanish; on a vanish the pending capture
// is dropped with the line, and the thread ends but remains joinable.
bool SimulatedDrive::takeWakeUp() {
    std::uint64_t count = 0;
    [[maybe_unused]] auto n = ::read(wakeFd_, &count, sizeof count);
    std::lock_guard lock(mutex_);
    if (stopRequested_) {
        return true;
    }
    if (vanishRequested_) {
        pty_.close();
        vanished_ = true;
        capture_.reset();
        return true;
    }
    return false;
}

std::optional<DriveTime> SimulatedDrive::captureDue() const {
    std::lock_guard lock(mutex_);
    if (!capture_) {
        return std::nullopt;
    }
    return capture_->due;
}

// The block is taken out under the lock and sent outside it, so setters and readers are not held
// up while a paced block is on the line. The reset is needed because moving from an optional
// leaves it engaged, and captureDue would then still report a time.
bool SimulatedDrive::sendDueCapture() {
    std::optional<PendingCapture> due;
    {
        std::lock_guard lock(mutex_);
        if (!capture_ || clock_->now() < capture_->due) {
            return false;
        }
        // The scope block has no value groups: send gets no firstGroup, so checksum faults never
        // touch it.
        due = std::move(capture_);
        capture_.reset();
    }
    send({std::move(due->block), std::nullopt});
    return true;
}

void SimulatedDrive::waitForTool() {
    // No one has the port open: look again after a while of real time (the line's state is
    // not the drive's to time), or at once on stop or vanish.
    pollfd fd{wakeFd_, POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(kUnconnectedPoll.count()));
}

// Echo goes back before parsing. Each completed frame is logged with a drive-clock stamp and
// queued, not acted on: receive also runs inside pauseUntil while a reply is leaving, and acting
// there would interleave replies.
ssize_t SimulatedDrive::receive() {
    std::uint8_t buffer[256];
    const auto n = ::read(pty_.master(), buffer, sizeof buffer);
    bool echo = false;
    {
        std::lock_guard lock(mutex_);
        echo = faults_.echo;
    }
    if (echo && n > 0) {
        writeAll(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    for (ssize_t k = 0; k < n; ++k) {
        // The frame reader's stale-byte rule is about gaps on the line: real time.
        const auto frame = reader_.feed(buffer[k], std::chrono::steady_clock::now());
        if (!frame) {
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            ++framesTotal_;
            keepLatest(log_, kLogLimit);
            log_.push_back({frame->code, frame->value, clock_->now()});
        }
        changed_.notify_all();
        inbox_.push_back(*frame);
    }
    return n;
}

// Under silent or echo, the frame stays logged but the model is not advanced and nothing is sent.
// The reply is built under the lock and written outside it.
void SimulatedDrive::act(const Frame& frame) {
    std::optional<Reply> reply;
    {
        std::lock_guard lock(mutex_);
        if (!faults_.silent && !faults_.echo) {
            advanceModel();
            reply = answer(frame.code, frame.value, frame.statusPoll);
        }
    }
    if (reply) {
        send(std::move(*reply));
    }
}

// Only moves forward: after scheduleCapture, modelTime_ lies at the recording's end, so frames
// handled before then see the model as it will be when the block leaves.
void SimulatedDrive::advanceModel() {
    // While a recording runs the model is ahead of the clock; it waits there.
    const auto now = clock_->now();
    if (now > modelTime_) {
        model_.advance(now - modelTime_, registers_);
        modelTime_ = now;
    }
}

// A status poll is answered whatever its code. firstGroup marks where value groups begin: 0 for
// the status block, 2 after the two-byte headers of the parameter block and the version reply,
// none for acknowledgements. Codes that are neither handled here nor writable get no reply.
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
        // Clears the latched alarms without restarting the motor; a RUN frame is still needed.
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
        if (code == reg::StepTime) {
            model_.startStepTest();
        } else if (code == reg::PosSet || code == reg::SpeedSet || code == reg::IqSet) {
            model_.stopStepTest();
        }
        return Reply{acknowledgement(code), std::nullopt};
    }
}

// RUN with an alarm latched leaves the motor stopped but is still acknowledged. A capture start
// while capture_ is pending sends nothing, so that block answers both frames.
std::optional<SimulatedDrive::Reply> SimulatedDrive::answerCodeZero(std::int16_t value) {
    switch (value) {
    case kRun:
        model_.setRunning(faults_.alarmBits == 0);
        break;
    case kStop:
        model_.setRunning(false);
        break;
    case kCaptureStart:
        if (!capture_) { // during a recording, the block under way answers this frame too
            scheduleCapture();
        }
        return std::nullopt; // the scope block is the answer
    default:
        break;
    }
    return Reply{acknowledgement(0), std::nullopt};
}

// The cycle is read as unsigned, so 0 becomes 1 and a negative register a large cycle. Channels
// 0x21 give channel 1 = 1 and channel 2 = 2. Each sample is taken before the model steps. With
// cycle 4 at 80 us the block is due 251 x 4 x 80 us = 80.32 ms after the frame, because act has
// just set modelTime_ to now.
void SimulatedDrive::scheduleCapture() {
    // The live model runs through the recording at once, one sample every `cycle` steps; the
    // block leaves when the clock reaches the end of the recording.
    const int cycle = std::max<int>(1, static_cast<std::uint16_t>(registers_.get(reg::ScopeCycle)));
    const auto channels = static_cast<std::uint16_t>(registers_.get(reg::ScopeChannels));
    const int ch1 = channels & 0x0F;
    const int ch2 = (channels >> 4) & 0x0F;
    ScopeSamples samples{};
    for (int i = 0; i < kScopeSamplesPerChannel; ++i) {
        samples[i] = model_.signal(ch1, registers_);
        samples[kScopeSamplesPerChannel + i] = model_.signal(ch2, registers_);
        model_.advancePeriods(cycle, registers_);
    }
    modelTime_ += kScopeSamplesPerChannel * cycle * model_.basePeriod();
    capture_ = PendingCapture{modelTime_, scopeBlock(samples)};
}

// faults is a local copy, so the reply that uses up flipsLeft is still flipped; a negative
// flipsLeft is never counted down. Checksum faults come first, then garbage, which either replaces
// everything or goes in front. A reply cut short by stop or vanish is still logged and counted.
void SimulatedDrive::send(Reply reply) {
    Faults faults;
    std::string noise;
    {
        std::lock_guard lock(mutex_);
        faults = faults_;
        if (faults_.flippedGroup != 0 && reply.firstGroup &&
            carriesGroup(reply.bytes, *reply.firstGroup, faults_.flippedGroup)) {
            if (faults_.flipsLeft > 0 && --faults_.flipsLeft == 0) {
                faults_.flippedGroup = 0; // this reply is the last one flipped
            }
        } else {
            faults.flippedGroup = 0;
        }
        if (faults.garbage != Garbage::off) {
            noise = garbage(faults.garbage == Garbage::replace ? 15 : 7);
        }
    }
    std::string bytes = std::move(reply.bytes);
    if (faults.badChecksums && reply.firstGroup) {
        bytes = withBadChecksums(std::move(bytes), *reply.firstGroup);
    }
    if (faults.flippedGroup != 0 && reply.firstGroup) {
        bytes = withFlippedChecksumBit(std::move(bytes), *reply.firstGroup, faults.flippedGroup);
    }
    if (faults.garbage == Garbage::replace) {
        bytes = noise;
    } else if (faults.garbage == Garbage::prefix) {
        bytes = noise + bytes;
    }
    SentReply record;
    if (!faults.splitReplies || bytes.size() < 2) {
        writeBurst(bytes, record);
    } else {
        // A six-byte version reply goes out as three bytes, splitPause, then three bytes; the
        // second part is skipped when the first write or the pause fails.
        const std::size_t half = bytes.size() / 2;
        if (writeBurst(bytes.substr(0, half), record) &&
            pauseUntil(clock_->now() + options_.splitPause)) {
            writeBurst(bytes.substr(half), record);
        }
    }
    {
        std::lock_guard lock(mutex_);
        ++repliesTotal_;
        keepLatest(sent_, kSentLimit);
        sent_.push_back(std::move(record));
    }
    changed_.notify_all();
}

// The length is 2k + 1 with k drawn from 0 to (maxLength - 1) / 2, so maxLength 15 gives lengths
// 1, 3, ..., 15, always odd.
std::string SimulatedDrive::garbage(std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(0, (maxLength - 1) / 2);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(2 * length(garbageRng_) + 1, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(garbageRng_));
    }
    return bytes;
}

// Each piece is stamped just before its write and recorded only if it was written. Paced, chunk n
// leaves n x 16 byte times after start, at about 173.6 us per byte; a 1004-byte scope block takes
// 63 writes and reports done about 174.3 ms after start.
bool SimulatedDrive::writeBurst(const std::string& bytes, SentReply& record) {
    const auto written = [&](std::size_t from, std::size_t n) {
        const auto at = clock_->now();
        if (!writeAll(bytes.data() + from, n)) {
            return false;
        }
        record.bytes.append(bytes, from, n);
        record.writes.push_back({at, n});
        record.done = at;
        return true;
    };
    if (!options_.paced) {
        return written(0, bytes.size());
    }
    const auto start = clock_->now();
    for (std::size_t sent = 0; sent < bytes.size(); sent += kPacedChunk) {
        if (!pauseUntil(start + static_cast<std::int64_t>(sent) * kByteTime) ||
            !written(sent, std::min(kPacedChunk, bytes.size() - sent))) {
            return false;
        }
    }
    // The last chunk is still on the wire for its own length.
    if (!pauseUntil(start + static_cast<std::int64_t>(bytes.size()) * kByteTime)) {
        return false;
    }
    record.done = clock_->now();
    return true;
}

// Loops over partial writes. When nothing can be written it waits for room or for the eventfd; it
// returns false without reading the eventfd, so the main loop still takes the wake-up.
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

// Frames and echo keep arriving during the pause. Once a read yields nothing, meaning the tool has
// closed the port, the master is no longer watched, so a hang-up that stays set cannot turn the
// wait into a busy loop.
bool SimulatedDrive::pauseUntil(DriveTime until) {
    bool listening = true; // stops when the tool has closed the port
    for (;;) {
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {pty_.master(), POLLIN, 0}};
        const std::span<pollfd> watched(fds, listening ? 2 : 1);
        if (clock_->sleepUntil(until, watched)) {
            return true;
        }
        if (fds[0].revents & POLLIN) {
            return false; // stop or vanish: the main loop takes the wake-up
        }
        if (listening && fds[1].revents != 0 && receive() <= 0) {
            listening = false;
        }
    }
}

} // namespace pellam::sim
