#include "ui/connection_check.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "drive/scaling.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "protocol/reply_decoder.h"
#include "transport/comm_texts.h"
#include "transport/line_settings.h"
#include "transport/line_timing.h"
#include "transport/port_list.h"
#include "transport/unique_fd.h"

namespace pellam::ui {
namespace {

namespace t = form::texts;
using Clock = std::chrono::steady_clock;

// The sequencer's own limits: a frame is sent again after the resend interval, and the drive
// is taken for silent after the silence limit.
constexpr auto kResendInterval =
    std::chrono::milliseconds(transport::SequencerTickMs * transport::ResendEveryTicks);
constexpr auto kSilenceLimit =
    std::chrono::milliseconds(transport::SequencerTickMs * transport::SilenceLimitTicks);
constexpr auto kReplyPause = std::chrono::milliseconds(transport::ReplyPauseMs);

std::string filled(std::string text, const std::string& field, const std::string& value) {
    if (const auto at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), value);
    }
    return text;
}

form::ErrorText both(const form::TextPair& text) {
    return {text.chinese, text.english};
}

std::string frameOf(int command) {
    return protocol::HexTextToBytes(protocol::fixedFrameText(command));
}

// The name of a running process (its /proc comm), or "?".
std::string processName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? "?" : name;
}

// The processes with the device open, by their file descriptors in /proc (those of other
// users the system may hide).
std::vector<pid_t> processesHolding(const std::string& device) {
    std::vector<pid_t> holders;
    char resolved[PATH_MAX];
    if (::realpath(device.c_str(), resolved) == nullptr) {
        return holders;
    }
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return holders;
    }
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') {
            continue;
        }
        const std::string fdDir = std::string("/proc/") + entry->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.c_str());
        if (fds == nullptr) {
            continue;
        }
        while (const dirent* fd = ::readdir(fds)) {
            char target[PATH_MAX];
            const std::string link = fdDir + "/" + fd->d_name;
            const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
            if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == resolved) {
                holders.push_back(static_cast<pid_t>(pid));
                break;
            }
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return holders;
}

form::ErrorText heldBy(pid_t pid) {
    form::ErrorText text = both(t::CheckHeldBy);
    for (std::string* s : {&text.chinese, &text.english}) {
        *s = filled(filled(*s, "{name}", processName(pid)), "{pid}", std::to_string(pid));
    }
    return text;
}

// Another program's hold on an open device: its flock, or who else has it open when the
// flock is taken (an exclusive mark makes the open itself fail).
form::ErrorText holdersText(const std::string& device) {
    form::ErrorText text;
    for (const pid_t pid : processesHolding(device)) {
        if (pid == ::getpid()) {
            continue;
        }
        const form::ErrorText one = heldBy(pid);
        text.chinese += (text.chinese.empty() ? "" : "；") + one.chinese;
        text.english += (text.english.empty() ? "" : "; ") + one.english;
    }
    return text.empty() ? transport::inUseDetail() : text;
}

// The line as the program sets it: 57600 bit/s, 8 data bits, no parity, one stop bit, no
// flow control, raw.
transport::LineSettings programLine() {
    transport::LineSettings line;
    line.BaudRate = transport::LineBitsPerSecond;
    line.Outx_XonXoffFlow = false;
    line.Inx_XonXoffFlow = false;
    return line;
}

// What of the line the device did not take, "" when all of it.
std::string lineNotTaken(const termios& wanted, const termios& got) {
    std::string missing;
    const auto note = [&missing](bool differs, const char* what) {
        if (differs) {
            missing += (missing.empty() ? "" : ", ") + std::string(what);
        }
    };
    note(cfgetospeed(&wanted) != cfgetospeed(&got) || cfgetispeed(&wanted) != cfgetispeed(&got),
         "57600 bit/s");
    note((wanted.c_cflag & CSIZE) != (got.c_cflag & CSIZE), "8 data bits");
    note((wanted.c_cflag & PARENB) != (got.c_cflag & PARENB), "no parity");
    note((wanted.c_cflag & CSTOPB) != (got.c_cflag & CSTOPB), "1 stop bit");
    note((wanted.c_cflag & CRTSCTS) != (got.c_cflag & CRTSCTS) ||
             (wanted.c_iflag & (IXON | IXOFF)) != (got.c_iflag & (IXON | IXOFF)),
         "no flow control");
    return missing;
}

// One exchange: the bytes that came back after a frame, up to a pause of the reply pause
// after the last byte, and when the last byte came.
struct Heard {
    std::string bytes;
    Clock::time_point sent;
    Clock::time_point lastByte;
};

// Waits up to `firstByteWithin` for the first byte, then reads until the line pauses.
Heard listen(int fd, Clock::time_point sent, Clock::duration firstByteWithin) {
    Heard heard{{}, sent, sent};
    Clock::time_point until = sent + firstByteWithin;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            return heard;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) {
            continue;
        }
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return heard;
        }
        heard.bytes.append(buffer, static_cast<std::size_t>(n));
        heard.lastByte = Clock::now();
        until = heard.lastByte + kReplyPause;
    }
}

void sendFrame(int fd, const std::string& frame) {
    const ssize_t n = ::write(fd, frame.data(), frame.size());
    (void)n; // a frame that does not go out is heard as silence
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// What came back when no reply was recognised.
LineHeard classifyHeard(const std::string& bytes, const std::string& ownFrame) {
    if (bytes.empty()) {
        return LineHeard::Nothing;
    }
    if (bytes.find(ownFrame) != std::string::npos) {
        return LineHeard::OwnFrames;
    }
    return LineHeard::Unformed;
}

class Check {
public:
    Check(const std::string& port, const ConnectionCheckOptions& options) : options_(options) {
        report_.port = port;
    }

    ConnectionReport run() {
        // Each step runs only when the ones before it passed.
        static_cast<void>(exists() && mayOpen() && notHeld() && lineTook() && versionAnswered() &&
                          pollsAnswered());
        for (std::size_t i = report_.steps.size(); i <= static_cast<std::size_t>(LastStep); ++i) {
            report_.steps.push_back({static_cast<CheckStep>(i), CheckOutcome::Skipped, {}});
        }
        return report_;
    }

private:
    static constexpr CheckStep LastStep = CheckStep::StatusPolls;

    bool result(CheckStep step, bool passed, form::ErrorText found = {}) {
        report_.steps.push_back(
            {step, passed ? CheckOutcome::Passed : CheckOutcome::Failed, std::move(found)});
        return passed;
    }

    bool exists() {
        struct stat st {};
        if (::stat(report_.port.c_str(), &st) == 0) {
            return result(CheckStep::DeviceExists, true);
        }
        for (const std::string& port : transport::listSerialPorts(options_.ttyClassDir)) {
            const std::string usb = transport::portDescription(port, options_.ttyClassDir);
            const transport::UsbPortInfo info = transport::usbPortInfo(port, options_.ttyClassDir);
            std::string line = port + (usb.empty() ? "" : "  " + usb);
            if (!info.byIdLink.empty()) {
                line += "  " + info.byIdLink;
            }
            report_.portsThere.push_back(line);
        }
        form::ErrorText found =
            both(report_.portsThere.empty() ? t::CheckNoPorts : t::CheckNoSuchDevice);
        for (const std::string& line : report_.portsThere) {
            found.chinese += "\n  " + line;
            found.english += "\n  " + line;
        }
        return result(CheckStep::DeviceExists, false, std::move(found));
    }

    bool mayOpen() {
        fd_.reset(::open(report_.port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (fd_.valid()) {
            return result(CheckStep::MayOpen, true);
        }
        const int error = errno;
        if (error == EBUSY) { // opened already under the exclusive mark
            result(CheckStep::MayOpen, true);
            return result(CheckStep::NotHeld, false, holdersText(report_.port));
        }
        return result(CheckStep::MayOpen, false, openFailure(error));
    }

    bool notHeld() {
        if (auto refusal =
                transport::DeviceLock::acquire(report_.port, options_.lockDirectory, lock_)) {
            form::ErrorText found = transport::lockedDetail(refusal->owner, refusal->lockFile);
            if (refusal->owner != 0) {
                const form::ErrorText who = heldBy(refusal->owner);
                found.chinese = who.chinese + "。" + found.chinese;
                found.english = who.english + ". " + found.english;
            }
            return result(CheckStep::NotHeld, false, std::move(found));
        }
        if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
            return result(CheckStep::NotHeld, false, holdersText(report_.port));
        }
        return result(CheckStep::NotHeld, true);
    }

    bool lineTook() {
        termios wanted{};
        if (::tcgetattr(fd_.get(), &wanted) != 0) {
            return result(CheckStep::LineSettings, false, transport::systemReason(errno));
        }
        transport::toTermios(programLine(), wanted);
        if (::tcsetattr(fd_.get(), TCSANOW, &wanted) != 0) {
            return result(CheckStep::LineSettings, false, transport::systemReason(errno));
        }
        termios got{};
        ::tcgetattr(fd_.get(), &got);
        ::tcflush(fd_.get(), TCIOFLUSH);
        const std::string missing = lineNotTaken(wanted, got);
        if (missing.empty()) {
            return result(CheckStep::LineSettings, true);
        }
        form::ErrorText found = both(t::CheckLineKept);
        for (std::string* s : {&found.chinese, &found.english}) {
            *s = filled(*s, "{what}", missing);
        }
        return result(CheckStep::LineSettings, false, std::move(found));
    }

    // The version request, sent again at the resend interval, until a version reply or the
    // silence limit.
    bool versionAnswered() {
        const std::string frame = frameOf(protocol::CmdReadVersion);
        const Clock::time_point start = Clock::now();
        std::string allHeard;
        while (Clock::now() - start < kSilenceLimit) {
            const Clock::time_point sent = Clock::now();
            sendFrame(fd_.get(), frame);
            const Heard heard = listen(fd_.get(), sent, kResendInterval);
            allHeard += heard.bytes;
            if (protocol::classifyReply(heard.bytes, protocol::CmdReadVersion) ==
                protocol::ReplyKind::VersionReply) {
                report_.version = drive::versionText(
                    protocol::versionGroup(protocol::BytesToHexText(heard.bytes)).value);
                form::ErrorText found = both(t::CheckVersionFound);
                const auto ms = static_cast<long>(millisecondsBetween(start, heard.lastByte));
                for (std::string* s : {&found.chinese, &found.english}) {
                    *s = filled(filled(*s, "{version}", report_.version), "{ms}",
                                std::to_string(ms));
                }
                return result(CheckStep::VersionReply, true, std::move(found));
            }
        }
        report_.heard = classifyHeard(allHeard, frame);
        return result(CheckStep::VersionReply, false, both(t::CheckNoVersion));
    }

    // The status polls, one after the other, each given the resend interval to answer.
    bool pollsAnswered() {
        const std::string frame = frameOf(protocol::CmdStatusPoll);
        std::vector<double> times;
        for (int i = 0; i < options_.statusPolls; ++i) {
            const Clock::time_point sent = Clock::now();
            sendFrame(fd_.get(), frame);
            ++report_.pollsSent;
            const Heard heard = listen(fd_.get(), sent, kResendInterval);
            if (protocol::classifyReply(heard.bytes, protocol::CmdStatusPoll) !=
                protocol::ReplyKind::StatusBlock) {
                continue;
            }
            ++report_.pollsRecognised;
            times.push_back(millisecondsBetween(sent, heard.lastByte));
            protocol::forEachValueGroup(heard.bytes, protocol::BytesToHexText(heard.bytes), 0,
                                        [this](int, const protocol::ValueGroup& group) {
                                            report_.checksumErrors += group.ok == 0 ? 1 : 0;
                                        });
        }
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            const std::size_t middle = times.size() / 2;
            report_.medianReplyMs =
                times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
            report_.highestReplyMs = times.back();
        }
        form::ErrorText found = both(t::CheckPollFigures);
        const auto ms = [](const std::optional<double>& value) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f", value.value_or(0));
            return value ? std::string(text) : std::string("-");
        };
        for (std::string* s : {&found.chinese, &found.english}) {
            *s = filled(*s, "{recognised}", std::to_string(report_.pollsRecognised));
            *s = filled(*s, "{sent}", std::to_string(report_.pollsSent));
            *s = filled(*s, "{median}", ms(report_.medianReplyMs));
            *s = filled(*s, "{highest}", ms(report_.highestReplyMs));
            *s = filled(*s, "{errors}", std::to_string(report_.checksumErrors));
        }
        return result(CheckStep::StatusPolls,
                      report_.pollsRecognised == report_.pollsSent && report_.checksumErrors == 0,
                      std::move(found));
    }

    ConnectionCheckOptions options_;
    ConnectionReport report_;
    transport::UniqueFd fd_;
    transport::DeviceLock lock_;
};

struct StepName {
    CheckStep step;
    const char* key;
    const form::TextPair* name;
};

constexpr StepName kStepNames[] = {
    {CheckStep::DeviceExists, "deviceExists", &t::CheckStepExists},
    {CheckStep::MayOpen, "mayOpen", &t::CheckStepOpen},
    {CheckStep::NotHeld, "notHeld", &t::CheckStepFree},
    {CheckStep::LineSettings, "lineSettings", &t::CheckStepLine},
    {CheckStep::VersionReply, "versionReply", &t::CheckStepVersion},
    {CheckStep::StatusPolls, "statusPolls", &t::CheckStepPolls},
};

const StepName& stepName(CheckStep step) {
    return kStepNames[static_cast<std::size_t>(step)];
}

} // namespace

bool ConnectionReport::passed() const {
    return std::all_of(steps.begin(), steps.end(),
                       [](const CheckStepResult& s) { return s.outcome == CheckOutcome::Passed; });
}

ConnectionReport checkConnection(const std::string& port, const ConnectionCheckOptions& options) {
    return Check(port, options).run();
}

const form::TextPair& checkStepName(CheckStep step) {
    return *stepName(step).name;
}

const char* checkStepKey(CheckStep step) {
    return stepName(step).key;
}

const char* lineHeardKey(LineHeard heard) {
    switch (heard) {
    case LineHeard::Nothing:
        return "nothing";
    case LineHeard::OwnFrames:
        return "ownFrames";
    case LineHeard::Unformed:
        return "unformedBytes";
    case LineHeard::Replies:
        break;
    }
    return "replies";
}

std::vector<const form::TextPair*> likelyCauses(LineHeard heard) {
    switch (heard) {
    case LineHeard::OwnFrames:
        return {&t::CheckCauseEchoLoopback, &t::CheckCauseEchoNoDrive, &t::CheckCauseEchoOtherPort};
    case LineHeard::Nothing:
        return {&t::CheckCauseDriveOff, &t::CheckCauseWiring, &t::CheckCauseAdapterKind,
                &t::CheckCauseWrongPort};
    case LineHeard::Unformed:
        return {&t::CheckCauseWrongRate, &t::CheckCauseWrongDevice, &t::CheckCauseNoise};
    case LineHeard::Replies:
        break;
    }
    return {};
}

const form::TextPair* lineHeardText(LineHeard heard) {
    switch (heard) {
    case LineHeard::OwnFrames:
        return &t::CheckHeardEcho;
    case LineHeard::Nothing:
        return &t::CheckHeardNothing;
    case LineHeard::Unformed:
        return &t::CheckHeardGarbage;
    case LineHeard::Replies:
        break;
    }
    return nullptr;
}

form::ErrorText openFailure(int error) {
    return transport::systemReason(error);
}

std::string connectionReportText(const ConnectionReport& report, bool english) {
    std::string text = filled(t::CheckConnectionTitle.in(english), "{port}", report.port) + "\n";
    for (const CheckStepResult& step : report.steps) {
        const form::TextPair& outcome = step.outcome == CheckOutcome::Passed   ? t::CheckPassed
                                        : step.outcome == CheckOutcome::Failed ? t::CheckFailed
                                                                               : t::CheckSkipped;
        text +=
            std::string("[") + outcome.in(english) + "] " + checkStepName(step.step).in(english);
        if (!step.found.empty()) {
            text += (english ? ": " : "：") + step.found.in(english);
        }
        text += "\n";
    }
    if (const form::TextPair* heard = lineHeardText(report.heard)) {
        text +=
            std::string("\n") + heard->in(english) + "\n" + t::CheckLikelyCauses.in(english) + "\n";
        int n = 0;
        for (const form::TextPair* cause : likelyCauses(report.heard)) {
            text += "  " + std::to_string(++n) + ". " + cause->in(english) + "\n";
        }
    }
    return text;
}

} // namespace pellam::ui
