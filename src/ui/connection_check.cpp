/*
 * Runs a fixed series of checks on one serial device path, collects each step's outcome and
 * findings into a ConnectionReport, and renders that report as text. checkConnection builds a
 * Check, whose run chains the step methods with && so that the first failing step stops the rest.
 * Each step records itself through result, and run then pads the steps not reached as Skipped. A
 * single ProbeLine carries through the steps: mayOpen opens it, notHeld takes it alone, lineTook
 * sets it up, and the version and poll steps send and listen on it. The free functions below turn
 * a step or a LineHeard value into its key, its display text and its likely causes.
 */
#include "ui/connection_check.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "drive/scaling.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "protocol/reply_decoder.h"
#include "transport/comm_texts.h"
#include "transport/line_timing.h"
#include "transport/port_list.h"
#include "transport/probe_line.h"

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

// Replaces only the first occurrence of field and returns the text unchanged when field is absent;
// for example, "{ms} ms" with "{ms}" set to "12" gives "12 ms".
std::string filled(std::string text, const std::string& field, const std::string& value) {
    if (const auto at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), value);
    }
    return text;
}

form::ErrorText both(const form::TextPair& text) {
    return {text.chinese, text.english};
}

// Converts the command's fixed frame from hex text to raw bytes, the form that is sent on the line
// and later searched for in what came back.
std::string frameOf(int command) {
    return protocol::HexTextToBytes(protocol::fixedFrameText(command));
}

// Fills the holder's name and pid into both the Chinese and the English sentence.
form::ErrorText heldBy(const transport::DeviceHolder& holder) {
    form::ErrorText text = both(t::CheckHeldBy);
    for (std::string* s : {&text.chinese, &text.english}) {
        *s = filled(filled(*s, "{name}", holder.name), "{pid}", std::to_string(holder.pid));
    }
    return text;
}

// The programs that have the device open, or the system's word that it is in use when it does
// not say which.
form::ErrorText holdersText(const std::vector<transport::DeviceHolder>& holders) {
    // Joins one sentence per holder, using a full-width semicolon in Chinese and "; " in English;
    // an empty holder list falls back to the system's generic in-use detail.
    form::ErrorText text;
    for (const transport::DeviceHolder& holder : holders) {
        const form::ErrorText one = heldBy(holder);
        text.chinese += (text.chinese.empty() ? "" : "；") + one.chinese;
        text.english += (text.english.empty() ? "" : "; ") + one.english;
    }
    return text.empty() ? transport::inUseDetail() : text;
}

// Keeps fractional milliseconds, so sub-millisecond reply times survive until they are sorted and
// averaged.
double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// What came back when no reply was recognised.
LineHeard classifyHeard(const std::string& bytes, const std::string& ownFrame) {
    if (bytes.empty()) {
        return LineHeard::Nothing;
    }
    // The echo test comes before Unformed, so bytes that contain the program's own frame anywhere
    // count as an echo even when other bytes surround it.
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

    // The chain's overall value is discarded; the outcome lives only in report_.steps.
    ConnectionReport run() {
        // Each step runs only when the ones before it passed.
        static_cast<void>(exists() && mayOpen() && notHeld() && lineTook() && versionAnswered() &&
                          pollsAnswered());
        // Padding from the current size works only because steps are appended in enum order, one
        // entry each. For example, a failure at NotHeld leaves 3 entries, and this loop adds
        // LineSettings, VersionReply and StatusPolls as Skipped.
        for (std::size_t i = report_.steps.size(); i <= static_cast<std::size_t>(LastStep); ++i) {
            report_.steps.push_back({static_cast<CheckStep>(i), CheckOutcome::Skipped, {}});
        }
        return report_;
    }

private:
    static constexpr CheckStep LastStep = CheckStep::StatusPolls;

    // Returns passed unchanged so that each step can end with return result(...) and feed the &&
    // chain in run.
    bool result(CheckStep step, bool passed, form::ErrorText found = {}) {
        report_.steps.push_back(
            {step, passed ? CheckOutcome::Passed : CheckOutcome::Failed, std::move(found)});
        return passed;
    }

    bool exists() {
        if (transport::ProbeLine::deviceExists(report_.port)) {
            return result(CheckStep::DeviceExists, true);
        }
        // Only when the path is missing are all serial ports listed, each with its USB description
        // and by-id link separated by two spaces, so the person can pick the right one.
        for (const std::string& port : transport::listSerialPorts(options_.ttyClassDir)) {
            const std::string usb = transport::portDescription(port, options_.ttyClassDir);
            const transport::UsbPortInfo info = transport::usbPortInfo(port, options_.ttyClassDir);
            std::string line = port + (usb.empty() ? "" : "  " + usb);
            if (!info.byIdLink.empty()) {
                line += "  " + info.byIdLink;
            }
            report_.portsThere.push_back(line);
        }
        // The message says whether there are no ports at all or just not this one, and the list
        // follows, one indented line per port.
        form::ErrorText found =
            both(report_.portsThere.empty() ? t::CheckNoPorts : t::CheckNoSuchDevice);
        for (const std::string& line : report_.portsThere) {
            found.chinese += "\n  " + line;
            found.english += "\n  " + line;
        }
        return result(CheckStep::DeviceExists, false, std::move(found));
    }

    bool mayOpen() {
        int error = 0;
        // In the Busy case this step records both MayOpen as passed and NotHeld as failed, then
        // returns false so notHeld never runs and padding starts at LineSettings.
        switch (line_.open(report_.port, error)) {
        case transport::ProbeLine::Opened::Yes:
            return result(CheckStep::MayOpen, true);
        case transport::ProbeLine::Opened::Busy: // opened already under an exclusive mark
            result(CheckStep::MayOpen, true);
            return result(CheckStep::NotHeld, false, holdersText(line_.holders()));
        case transport::ProbeLine::Opened::Refused:
            break;
        }
        return result(CheckStep::MayOpen, false, openFailure(error));
    }

    bool notHeld() {
        // An empty result means the line is now held alone. Otherwise the refusal carries either
        // the holders found or a lock-file refusal.
        const auto refusal = line_.holdAlone(options_.lockDirectory);
        if (!refusal) {
            return result(CheckStep::NotHeld, true);
        }
        if (!refusal->lockFile) {
            return result(CheckStep::NotHeld, false, holdersText(refusal->holders));
        }
        const transport::LockRefusal& lock = *refusal->lockFile;
        form::ErrorText found = transport::lockedDetail(lock.owner, lock.lockFile);
        // An owner of 0 names no process, so the holder sentence is prefixed only when a nonzero
        // pid is known.
        if (lock.owner != 0) {
            const form::ErrorText who = heldBy(transport::ProbeLine::holder(lock.owner));
            found.chinese = who.chinese + "。" + found.chinese;
            found.english = who.english + ". " + found.english;
        }
        return result(CheckStep::NotHeld, false, std::move(found));
    }

    bool lineTook() {
        std::string notKept;
        // A returned error fails the step outright; otherwise notKept names any settings the line
        // did not keep, which also fails the step.
        if (auto refused = line_.setProgramLine(notKept)) {
            return result(CheckStep::LineSettings, false, std::move(*refused));
        }
        if (notKept.empty()) {
            return result(CheckStep::LineSettings, true);
        }
        form::ErrorText found = both(t::CheckLineKept);
        for (std::string* s : {&found.chinese, &found.english}) {
            *s = filled(*s, "{what}", notKept);
        }
        return result(CheckStep::LineSettings, false, std::move(found));
    }

    // The version request, sent again at the resend interval, until a version reply or the
    // silence limit.
    bool versionAnswered() {
        const std::string frame = frameOf(protocol::CmdReadVersion);
        const Clock::time_point start = Clock::now();
        std::string allHeard;
        // Each round sends the frame once and listens for up to the resend interval. Only the
        // current round's bytes are classified, while allHeard gathers every round for
        // classifyHeard.
        while (Clock::now() - start < kSilenceLimit) {
            const Clock::time_point sent = Clock::now();
            line_.send(frame);
            const transport::HeardBytes heard = line_.listen(sent, kResendInterval, kReplyPause);
            allHeard += heard.bytes;
            if (protocol::classifyReply(heard.bytes, protocol::CmdReadVersion) ==
                protocol::ReplyKind::VersionReply) {
                report_.version = drive::versionText(
                    protocol::versionGroup(protocol::BytesToHexText(heard.bytes)).value);
                form::ErrorText found = both(t::CheckVersionFound);
                // Timed from the first send to the reply's last byte, so any unanswered rounds
                // before it are included in the figure.
                const auto ms = static_cast<long>(millisecondsBetween(start, heard.lastByte));
                for (std::string* s : {&found.chinese, &found.english}) {
                    *s = filled(filled(*s, "{version}", report_.version), "{ms}",
                                std::to_string(ms));
                }
                return result(CheckStep::VersionReply, true, std::move(found));
            }
        }
        // report_.heard is set only here; after a version reply it keeps its default of Replies,
        // which hides the causes section of the text.
        report_.heard = classifyHeard(allHeard, frame);
        return result(CheckStep::VersionReply, false, both(t::CheckNoVersion));
    }

    // The status polls, one after the other, each given the resend interval to answer.
    bool pollsAnswered() {
        const std::string frame = frameOf(protocol::CmdStatusPoll);
        std::vector<double> times;
        // Polls go out strictly one after another. A round without a recognised status block still
        // counts as sent, and no reply time is recorded for it.
        for (int i = 0; i < options_.statusPolls; ++i) {
            const Clock::time_point sent = Clock::now();
            line_.send(frame);
            ++report_.pollsSent;
            const transport::HeardBytes heard = line_.listen(sent, kResendInterval, kReplyPause);
            if (protocol::classifyReply(heard.bytes, protocol::CmdStatusPoll) !=
                protocol::ReplyKind::StatusBlock) {
                continue;
            }
            ++report_.pollsRecognised;
            times.push_back(millisecondsBetween(sent, heard.lastByte));
            // Every value group whose ok flag is 0 adds one checksum error, so a single reply can
            // add several.
            protocol::forEachValueGroup(heard.bytes, protocol::BytesToHexText(heard.bytes), 0,
                                        [this](int, const protocol::ValueGroup& group) {
                                            report_.checksumErrors += group.ok == 0 ? 1 : 0;
                                        });
        }
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            // For times 4, 6, 9 and 12, middle is 2 and the median is (6 + 9) / 2 = 7.5; for 4, 6
            // and 9 it is times[1] = 6.
            const std::size_t middle = times.size() / 2;
            report_.medianReplyMs =
                times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
            report_.highestReplyMs = times.back();
        }
        form::ErrorText found = both(t::CheckPollFigures);
        // Rounds to whole milliseconds, and shows "-" when no poll was recognised and the figure
        // is unset.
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
        // Fails on a single missed poll or checksum error; for example, 19 of 20 recognised fails.
        // With statusPolls set to 0, both counts are 0 and the step passes.
        return result(CheckStep::StatusPolls,
                      report_.pollsRecognised == report_.pollsSent && report_.checksumErrors == 0,
                      std::move(found));
    }

    ConnectionCheckOptions options_;
    ConnectionReport report_;
    transport::ProbeLine line_;
};

struct StepName {
    CheckStep step;
    const char* key;
    const form::TextPair* name;
};

// stepName indexes this table by the enum's value, so entries must stay in CheckStep order.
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

// Skipped steps count as not passed, so a report stopped early never passes.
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
    // Replies and any unlisted value fall through to "replies".
    case LineHeard::Replies:
        break;
    }
    return "replies";
}

// Causes are returned in the order they are printed and numbered; Replies has none.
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

// A null result is what tells connectionReportText to leave out the heard and causes section.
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
    // The title comes from the text pair in the chosen language with the port filled in.
    std::string text = filled(t::CheckConnectionTitle.in(english), "{port}", report.port) + "\n";
    for (const CheckStepResult& step : report.steps) {
        const form::TextPair& outcome = step.outcome == CheckOutcome::Passed   ? t::CheckPassed
                                        : step.outcome == CheckOutcome::Failed ? t::CheckFailed
                                                                               : t::CheckSkipped;
        text +=
            std::string("[") + outcome.in(english) + "] " + checkStepName(step.step).in(english);
        if (!step.found.empty()) {
            // Chinese output uses a full-width colon before the finding.
            text += (english ? ": " : "：") + step.found.in(english);
        }
        text += "\n";
    }
    if (const form::TextPair* heard = lineHeardText(report.heard)) {
        text +=
            std::string("\n") + heard->in(english) + "\n" + t::CheckLikelyCauses.in(english) + "\n";
        // Causes are numbered from 1 in the order likelyCauses returns them.
        int n = 0;
        for (const form::TextPair* cause : likelyCauses(report.heard)) {
            text += "  " + std::to_string(++n) + ". " + cause->in(english) + "\n";
        }
    }
    return text;
}

} // namespace pellam::ui
