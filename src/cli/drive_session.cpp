#include "cli/drive_session.h"

#include <algorithm>
#include <string>

#include "drive/live_readings.h"
#include "files/parameter_file.h"
#include "form/errors.h"
#include "form/texts.h"
#include "protocol/reply_decoder.h"

namespace pellam::cli {
namespace {

using namespace std::chrono_literals;

// Longer than anything a drive that answers takes: the window's own silence limit (3 s)
// ends a wait on a silent drive long before this.
constexpr std::chrono::milliseconds kLongestWait = 120s;

std::string errorText(const form::Exception& e, bool english) {
    std::string text = form::errorReportText(e.what());
    const std::string& detail = e.detail().in(english);
    return detail.empty() ? text : text + " " + detail;
}

} // namespace

DriveSession::DriveSession(const std::string& port) {
    services_.port = port;
    window_.FormCreate();
    wireCounting();
}

DriveSession::~DriveSession() {
    comm_.ClosePort();
}

void DriveSession::wireCounting() {
    const auto handler = comm_.OnReceiveData;
    comm_.OnReceiveData = [this, handler](transport::CommPort& sender,
                                          transport::CommSessionNumber session,
                                          const std::uint8_t* buffer, std::uint16_t length) {
        const std::string block(reinterpret_cast<const char*>(buffer), length);
        switch (protocol::classifyReply(block, window_.Sequencer.ActiveCommand)) {
        case protocol::ReplyKind::ParameterBlock:
            ++parameterBlocks_;
            break;
        case protocol::ReplyKind::StatusBlock:
            ++statusBlocks_;
            break;
        case protocol::ReplyKind::ScopeBlock:
            ++scopeBlocks_;
            break;
        case protocol::ReplyKind::VersionReply:
            ++versionReplies_;
            break;
        case protocol::ReplyKind::Acknowledgement:
            acknowledged_.push_back(window_.Sequencer.ActiveCommand);
            break;
        default:
            break;
        }
        handler(sender, session, buffer, length);
    };
}

void DriveSession::connect() {
    try {
        window_.InSwitch.click();
    } catch (const form::Exception& e) {
        throw DriveError(comm_.CommName() + ": " + errorText(e, true));
    }
    if (!comm_.isOpen()) {
        throw DriveError(comm_.CommName() + ": the port did not open");
    }
    runUntil([this] { return parameterBlocks_ > 0 && idle(); });
}

void DriveSession::readAll() {
    const int before = parameterBlocks_;
    window_.ReadSwitch.click();
    runUntil([&] { return parameterBlocks_ > before && idle(); });
}

void DriveSession::openParameterFile(const std::string& path) {
    services_.file = path;
    try {
        window_.Button15Click();
    } catch (const form::EInOutError& e) { // the file was not read: no line to name
        throw RefusedError(path + ": " + form::errorReportText(e.what()));
    } catch (const form::Exception& e) {
        const auto reading = files::readParameterText(window_.Memo1.text());
        const std::string line = reading.error ? ":" + std::to_string(reading.error->line) : "";
        throw RefusedError(path + line + ": " + form::errorReportText(e.what()));
    }
}

void DriveSession::awaitSettledLiveValues() {
    const int averaged = static_cast<int>(drive::LiveReadings{}.SpeedHistory.size());
    const int wanted = std::max(statusBlocks_ + 1, averaged);
    runUntil([&] { return statusBlocks_ >= wanted; });
}

int DriveSession::answeredFrames() const {
    return static_cast<int>(acknowledged_.size()) + versionReplies_ + parameterBlocks_ +
           scopeBlocks_;
}

void DriveSession::runUntil(const std::function<bool()>& done) {
    if (!wait(done, kLongestWait)) {
        throw DriveError(comm_.CommName() + ": the drive does not answer");
    }
}

void DriveSession::runFor(std::chrono::milliseconds duration) {
    wait(nullptr, duration);
}

bool DriveSession::wait(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The window says "通讯故障" when it gives up on a frame after the silence limit; the
    // caption is cleared first so that only a new give-up counts.
    const std::string comError = form::texts::StatusComError.in(window_.EnglishUi);
    window_.StatusLabel.Caption.clear();
    bool silent = false;
    bool stopped = false;
    bool lost = false;
    const bool held = loop_.runUntil(
        [&] {
            silent = window_.StatusLabel.Caption == comError;
            // The window closes a port whose device went away and waits for it to return;
            // a command cannot wait on a drive that is not there.
            lost = !comm_.isOpen();
            stopped = interrupted && interrupted();
            if (afterEachPass) {
                afterEachPass();
            }
            return silent || stopped || lost || loop_.errors.size() > reportedErrors_ ||
                   (done && done());
        },
        limit);
    if (loop_.errors.size() > reportedErrors_) {
        const std::string error = loop_.errors[reportedErrors_];
        reportedErrors_ = loop_.errors.size();
        throw RefusedError(error);
    }
    if (stopped) {
        throw DriveInterrupted("interrupted");
    }
    if (lost) {
        throw DriveError(comm_.CommName() + ": the device went away");
    }
    if (silent) {
        throw DriveError(comm_.CommName() + ": the drive does not answer");
    }
    return held;
}

bool DriveSession::idle() const {
    const auto& s = window_.Sequencer;
    return (s.ActiveCommand == 0 || s.ActiveCommand == 128) && s.RequestedAction == 0 &&
           s.WriteAllStage == 0 && !s.groupWriteRunning() && s.ScopeCaptureStage == 0 &&
           s.StepTestStage == 0;
}

} // namespace pellam::cli
