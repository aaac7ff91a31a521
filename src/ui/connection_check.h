#pragma once
// The connection check ("检查连接" in the window, `pellam doctor` on the command line): the
// steps a field engineer goes through when a drive does not answer, each passed or failed
// with what it found. The device exists (else the ports there are); it may be opened (else
// the dialout hint); no other program holds it (else which); the line settings took; the
// drive answers the version request within the silence limit; then a run of status polls
// with the replies recognised, the reply times and the checksum errors. When nothing
// answers, what came back tells the likely causes apart: the program's own frames (a
// loopback, an RS-485 echo), nothing at all, or bytes that never form a reply.
//
// It opens the device itself, without the serial component, and blocks while it runs (at
// most some 10 s): the window runs it on a thread of its own, with its own port closed.

#include <optional>
#include <string>
#include <vector>

#include "form/errors.h"
#include "form/texts.h"
#include "transport/device_lock.h"

namespace pellam::ui {

enum class CheckStep { DeviceExists, MayOpen, NotHeld, LineSettings, VersionReply, StatusPolls };

enum class CheckOutcome { Passed, Failed, Skipped };

struct CheckStepResult {
    CheckStep step = CheckStep::DeviceExists;
    CheckOutcome outcome = CheckOutcome::Skipped;
    form::ErrorText found; // what the step found or why it failed; may be empty
};

// What came back from the line when the drive did not answer the version request.
enum class LineHeard { Replies, Nothing, OwnFrames, Unformed };

struct ConnectionReport {
    std::string port;
    std::vector<CheckStepResult> steps;  // every step, in order; those after a failure skipped
    std::vector<std::string> portsThere; // the ports there are (with USB names), when missing
    std::string version;                 // the drive's, as the window shows it; "" when none
    int pollsSent = 0;
    int pollsRecognised = 0;
    int checksumErrors = 0;
    std::optional<double> medianReplyMs;
    std::optional<double> highestReplyMs;
    LineHeard heard = LineHeard::Replies;

    bool passed() const;
};

struct ConnectionCheckOptions {
    std::string lockDirectory = transport::kSystemLockDirectory;
    std::string ttyClassDir = "/sys/class/tty";
    int statusPolls = 20;
};

ConnectionReport checkConnection(const std::string& port,
                                 const ConnectionCheckOptions& options = {});

// The step's name ("The device exists").
const form::TextPair& checkStepName(CheckStep step);
// The step's machine name for JSON ("deviceExists").
const char* checkStepKey(CheckStep step);
const char* lineHeardKey(LineHeard heard);
// The likely causes when nothing answered, in the order to look at them; empty when the
// drive answered.
std::vector<const form::TextPair*> likelyCauses(LineHeard heard);
// What the line gave back, said in a sentence; null when the drive answered.
const form::TextPair* lineHeardText(LineHeard heard);
// Why a device could not be opened: the system's reason, with the dialout hint after a
// permission error.
form::ErrorText openFailure(int error);

// The report as lines of text: a title, each step with "passed" / "FAILED" / "not checked"
// and what it found, then (when nothing answered) what the line gave back and the causes.
std::string connectionReportText(const ConnectionReport& report, bool english);

} // namespace pellam::ui
