// Following each write to its end: which command a group write or a set command queued,
// which of them the drive did not confirm or could not be sent, and the short result shown
// once the write has ended.
#include "ui/protocol/write_report.h"

#include <algorithm>
#include <string>

#include "drive/parameter_table.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

using protocol::FollowedWrite;
using protocol::WriteOrigin;
using protocol::WriteTally;

const form::TextPair& groupName(protocol::Sequence sequence) {
    using protocol::Sequence;
    switch (sequence) {
    case Sequence::PositionGroup:
        return form::texts::PositionGroupName;
    case Sequence::SpeedGroup:
        return form::texts::SpeedGroupName;
    case Sequence::CurrentGroup:
        return form::texts::CurrentGroupName;
    case Sequence::GeneralGroup:
        return form::texts::GeneralGroupName;
    default:
        return form::texts::FactoryGroupName;
    }
}

bool isSetCommand(int command) {
    return command == protocol::CmdEnableWord || command == protocol::CmdControlWord ||
           command == protocol::CmdPositionSet || command == protocol::CmdSpeedSet ||
           command == protocol::CmdTorqueSet;
}

// The parameters a command writes, by their field captions ("KpV"; both ramps of a ramp
// register).
std::string commandCaption(int command, bool english) {
    std::string text;
    for (const drive::ParameterRow* row : drive::rowsForWriteCode(command)) {
        const form::TextPair* caption = form::fieldCaption(row->control);
        const std::string name = caption != nullptr ? caption->in(english) : row->control;
        if (text.find(name) == std::string::npos) {
            text += (text.empty() ? "" : (english ? ", " : "、")) + name;
        }
    }
    return text.empty() ? std::to_string(command) : text;
}

std::string commandList(const std::vector<int>& commands, bool english) {
    std::string text;
    for (int command : commands) {
        text += (text.empty() ? "" : (english ? ", " : "、")) + commandCaption(command, english);
    }
    return text;
}

// What a set command is called in its result.
std::string setCommandName(int command, bool english) {
    if (command == protocol::CmdEnableWord) {
        return form::texts::ControlSourceName.in(english);
    }
    if (command == protocol::CmdControlWord) {
        return form::texts::ControlModeName.in(english);
    }
    return commandCaption(command, english);
}

// "<what>：已写入", or what was not confirmed and what was not sent.
std::string resultText(const std::string& what, const WriteTally& tally, bool english) {
    const std::string colon = english ? ": " : "：";
    if (tally.complete()) {
        return what + colon + form::texts::WriteDone.in(english);
    }
    std::string text = what + colon;
    if (!tally.unconfirmed.empty()) {
        text += commandList(tally.unconfirmed, english) + " " +
                form::texts::WriteNotConfirmed.in(english);
    }
    if (!tally.invalid.empty()) {
        text += std::string(tally.unconfirmed.empty() ? "" : (english ? "; " : "；")) +
                commandList(tally.invalid, english) + " " +
                form::texts::WriteNotSentInvalid.in(english);
    }
    return text;
}

void showResult(TFrmMain& form, const form::TextPair& name, const WriteTally& tally) {
    form.ShowStatusMessage(
        {resultText(name.chinese, tally, false), resultText(name.english, tally, true)});
}

// The followed write the pending command belongs to; nullptr when none.
FollowedWrite* pendingWrite(TFrmMain& form) {
    protocol::WriteResults& results = form.Sequencer.Results;
    if (results.origin == WriteOrigin::None || form.Sequencer.ActiveCommand == 0 ||
        form.Sequencer.ActiveCommand != results.originCommand) {
        return nullptr;
    }
    if (results.origin == WriteOrigin::SetCommand) {
        return &results.setCommand;
    }
    return &results.group(results.originGroup);
}

// Whether a write's last frame is still waiting for its answer.
bool awaitingAnswer(TFrmMain& form, const FollowedWrite& write) {
    return pendingWrite(form) == &write;
}

} // namespace

void noteGroupStage(TFrmMain& form, protocol::Sequence sequence, int stage, int command) {
    protocol::WriteResults& results = form.Sequencer.Results;
    if (!protocol::WriteResults::isGroup(sequence)) {
        return;
    }
    if (stage == 2) {
        results.group(sequence) = {true, form.Sequencer.WriteAllStage != 0, {}};
    }
    if (command != 0) {
        results.origin = WriteOrigin::Group;
        results.originGroup = sequence;
        results.originCommand = command;
    }
}

void noteStageInvalid(TFrmMain& form, protocol::Sequence sequence, int command) {
    if (protocol::WriteResults::isGroup(sequence) && command != 0) {
        form.Sequencer.Results.group(sequence).tally.invalid.push_back(command);
    }
}

void noteRequestTaken(TFrmMain& form, int command) {
    protocol::WriteResults& results = form.Sequencer.Results;
    if (!isSetCommand(command)) {
        return;
    }
    results.setCommand = {true, false, {}};
    results.setCommandCode = command;
    results.origin = WriteOrigin::SetCommand;
    results.originCommand = command;
}

void notePendingInvalid(TFrmMain& form) {
    if (FollowedWrite* write = pendingWrite(form)) {
        write->tally.invalid.push_back(form.Sequencer.ActiveCommand);
    }
}

void notePendingGivenUp(TFrmMain& form) {
    if (FollowedWrite* write = pendingWrite(form)) {
        write->tally.unconfirmed.push_back(form.Sequencer.ActiveCommand);
    }
}

void reportEndedWrites(TFrmMain& form) {
    protocol::WriteResults& results = form.Sequencer.Results;
    for (std::size_t i = 0; i < results.groups.size(); ++i) {
        const auto sequence = static_cast<protocol::Sequence>(i);
        FollowedWrite& write = results.groups[i];
        if (!write.running || form.Sequencer.counter(sequence) != 0 ||
            awaitingAnswer(form, write)) {
            continue;
        }
        write.running = false;
        if (write.withinWriteAll) {
            results.writeAll.add(write.tally);
        } else {
            showResult(form, groupName(sequence), write.tally);
            if (write.tally.complete()) {
                form.ParameterGroupWritten(sequence);
            }
        }
    }
    FollowedWrite& set = results.setCommand;
    if (set.running && !awaitingAnswer(form, set)) {
        set.running = false;
        const std::string chinese = setCommandName(results.setCommandCode, false);
        const std::string english = setCommandName(results.setCommandCode, true);
        form.ShowStatusMessage(
            {resultText(chinese, set.tally, false), resultText(english, set.tally, true)});
    }
}

void reportWriteAll(TFrmMain& form) {
    WriteTally& tally = form.Sequencer.Results.writeAll;
    const bool english = form.EnglishUi;
    std::string notice;
    if (tally.complete()) {
        notice = form::texts::ParameterSaved.in(english);
    } else {
        notice = form::texts::ParametersNotAllSaved.in(english);
        if (!tally.unconfirmed.empty()) {
            notice += std::string("\n") + form::texts::NotConfirmedByDrive.in(english) +
                      commandList(tally.unconfirmed, english);
        }
        if (!tally.invalid.empty()) {
            notice += std::string("\n") + form::texts::NotSentInvalid.in(english) +
                      commandList(tally.invalid, english);
        }
    }
    tally = {};
    form.Services.showMessage(notice);
}

} // namespace pellam::ui
