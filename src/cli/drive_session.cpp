#include "cli/drive_session.h"

#include <string>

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
    runUntil([this] { return parameterBlocks_ > 0 && statusBlocks_ > 0 && idle(); });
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
    } catch (const form::Exception& e) {
        const auto reading = files::readParameterText(window_.Memo1.text());
        const std::string line = reading.error ? ":" + std::to_string(reading.error->line) : "";
        throw RefusedError(path + line + ": " + form::errorReportText(e.what()));
    }
}

void DriveSession::awaitStatus() {
    const int before = statusBlocks_;
    runUntil([&] { return statusBlocks_ > before; });
}

void DriveSession::runUntil(const std::function<bool()>& done) {
    // The window says "通讯故障" when it gives up on a frame after the silence limit; the
    // caption is cleared first so that only a new give-up counts.
    const std::string comError = form::texts::StatusComError.in(window_.EnglishUi);
    window_.StatusLabel.Caption.clear();
    bool silent = false;
    bool stopped = false;
    const bool held = loop_.runUntil(
        [&] {
            silent = window_.StatusLabel.Caption == comError;
            stopped = interrupted && interrupted();
            return silent || stopped || loop_.errors.size() > reportedErrors_ || (done && done());
        },
        kLongestWait);
    if (loop_.errors.size() > reportedErrors_) {
        const std::string error = loop_.errors[reportedErrors_];
        reportedErrors_ = loop_.errors.size();
        throw RefusedError(error);
    }
    if (stopped) {
        throw DriveInterrupted("interrupted");
    }
    if (silent || !held) {
        throw DriveError(comm_.CommName() + ": the drive does not answer");
    }
}

void DriveSession::runFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    runUntil([end] { return std::chrono::steady_clock::now() >= end; });
}

bool DriveSession::idle() const {
    const auto& s = window_.Sequencer;
    return (s.ActiveCommand == 0 || s.ActiveCommand == 128) && s.RequestedAction == 0 &&
           s.WriteAllStage == 0 && !s.groupWriteRunning() && s.ScopeCaptureStage == 0 &&
           s.StepTestStage == 0;
}

} // namespace pellam::cli
