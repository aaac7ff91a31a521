#include "cli/drive_session.h"

#include "cli/messages.h"

#include <algorithm>
#include <array>
#include <string>

#include "drive/live_readings.h"
#include "drive/parameter_set_arrival.h"
#include "drive/parameter_table.h"
#include "files/parameter_file.h"
#include "form/errors.h"
#include "form/texts.h"
#include "protocol/frame_codec.h"
#include "protocol/reply_decoder.h"
#include "record/link_statistics.h"

namespace pellam::cli {
namespace {

using namespace std::chrono_literals;

std::string errorText(const form::Exception& e, bool english) {
    std::string text = form::errorReportText(e.what());
    const std::string& detail = e.detail().in(english);
    return detail.empty() ? text : text + " " + detail;
}

} // namespace

DriveSession::DriveSession(const std::string& port, bool english) : english_(english) {
    services_.port = port;
    window_.FormCreate();
    if (english) {
        window_.BitBtn3Click(); // "English": every text the window shows from now on
    }
    wireCounting();
}

DriveSession::~DriveSession() {
    comm_.ClosePort();
}

// The window recognises each reply and counts it by kind in its link statistics; the
// session learns the kind from which count a block raised, so a block is never classified
// a second time (and never differently). An acknowledgement answers the command that was
// active before the window took it.
void DriveSession::wireCounting() {
    const auto handler = comm_.OnReceiveData;
    comm_.OnReceiveData = [this, handler](transport::CommPort& sender,
                                          transport::CommSessionNumber session,
                                          const std::uint8_t* buffer, std::uint16_t length) {
        using record::ReplyCategory;
        const record::LinkStatistics& link = window_.Record.Link;
        std::array<std::uint64_t, record::ReplyCategoryCount> before{};
        for (std::size_t c = 0; c < before.size(); ++c) {
            before[c] = link.replies(static_cast<ReplyCategory>(c));
        }
        const int active = window_.Sequencer.ActiveCommand;
        handler(sender, session, buffer, length);
        const auto arrived = [&](ReplyCategory c) {
            return link.replies(c) > before[static_cast<std::size_t>(c)];
        };
        const std::string block(reinterpret_cast<const char*>(buffer), length);
        if (arrived(ReplyCategory::ParameterBlock)) {
            ++parameterBlocks_;
            takeParameterGroups(block);
        } else if (arrived(ReplyCategory::StatusBlock)) {
            ++statusBlocks_;
        } else if (arrived(ReplyCategory::ScopeBlock)) {
            ++scopeBlocks_;
        } else if (arrived(ReplyCategory::VersionReply)) {
            ++versionReplies_;
            takeVersionReply(block);
        } else if (arrived(ReplyCategory::Acknowledgement)) {
            acknowledged_.push_back(active);
        }
    };
}

// The window skips a group that fails its check and keeps what its control showed; the
// session notes which groups came good, so a command knows whether it holds the drive's set.
void DriveSession::takeParameterGroups(const std::string& block) {
    protocol::forEachValueGroup(block, protocol::BytesToHexText(block), 2,
                                [this](int code, const protocol::ValueGroup& group) {
                                    if (group.ok != 0) {
                                        goodGroups_.take(code);
                                    }
                                });
}

// The window takes a version that failed its check as 0.
void DriveSession::takeVersionReply(const std::string& block) {
    versionGood_ = protocol::versionGroup(protocol::BytesToHexText(block)).ok != 0;
}

void DriveSession::forgetParameterGroups() {
    goodGroups_.clear();
}

std::vector<std::string> DriveSession::unreadGroups() const {
    std::vector<std::string> names;
    if (!versionGood_) {
        names.emplace_back("version");
    }
    for (const int code : goodGroups_.missingCodes()) {
        names.push_back(drive::replyCodeName(code));
    }
    return names;
}

std::vector<std::string> DriveSession::unreadKeys() const {
    const std::vector<int> missing = goodGroups_.missingCodes();
    std::vector<std::string> keys;
    for (const drive::ParameterRow& row : drive::parameterTable()) {
        if (row.key[0] != '\0' &&
            std::find(missing.begin(), missing.end(), row.replyCode) != missing.end()) {
            keys.emplace_back(row.key); // in file order
        }
    }
    return keys;
}

void DriveSession::connect() {
    forgetParameterGroups();
    versionGood_ = true;
    const int before = parameterBlocks_;
    try {
        window_.InSwitch.click();
    } catch (const form::Exception& e) {
        throw DriveError(comm_.CommName() + ": " + errorText(e, english_));
    }
    if (!comm_.isOpen()) {
        throw DriveError(say(english_, form::texts::CliPortNotOpen, {comm_.CommName()}));
    }
    runUntil([this, before] { return parameterBlocks_ > before && idle(); });
}

void DriveSession::connectForWholeSet() {
    connect();
    if (unreadGroups().empty()) {
        return;
    }
    if (versionGood_) {
        readAll(); // the groups that come good now join those of the first read
    } else {
        window_.InSwitch.click(); // closed; connect() opens it again and reads everything
        connect();
    }
    const std::vector<std::string> unread = unreadGroups();
    if (!unread.empty()) {
        std::string names;
        for (const std::string& name : unread) {
            names += (names.empty() ? "" : ", ") + name;
        }
        throw DriveError(say(english_, form::texts::CliSetNotWhole, {comm_.CommName(), names}));
    }
}

void DriveSession::readAll() {
    const int before = parameterBlocks_;
    window_.ReadSwitch.click();
    runUntil([&] { return parameterBlocks_ > before && idle(); });
}

std::vector<std::string> DriveSession::openParameterFile(const std::string& path) {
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
    // The file's text is still in the memo: nothing has built a new one since.
    return files::missingKeys(files::readParameterText(window_.Memo1.text()));
}

void DriveSession::awaitStatus() {
    const int seen = statusBlocks_;
    runUntil([&] { return statusBlocks_ > seen; });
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

void DriveSession::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    if (!wait(done, limit)) {
        // The drive kept answering (silence would have ended the wait), but not with what
        // the command waits for.
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(limit).count();
        throw DriveError(say(english_, form::texts::CliWaitedTooLong,
                             {comm_.CommName(), std::to_string(seconds)}));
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
        throw DriveError(say(english_, form::texts::CliDeviceGone, {comm_.CommName()}));
    }
    if (silent) {
        throw DriveError(say(english_, form::texts::CliDriveSilent, {comm_.CommName()}));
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
