// Following each write to its end: which command a group write or a set command queued,
// which of them the drive confirmed, did not confirm or could not be sent, and the short
// result shown once the write has ended or was stopped.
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

// The parameters of the commands, each named once (write-all sends the control word twice).
std::string commandList(const std::vector<int>& commands, bool english) {
    std::vector<std::string> names;
    for (int command : commands) {
        std::string name = commandCaption(command, english);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : (english ? ", " : "、")) + name;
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

// Why a write was stopped; nullptr when it ran to its end.
const form::TextPair* stopText(protocol::WriteStop why) {
    using protocol::WriteStop;
    switch (why) {
    case WriteStop::None:
        return nullptr;
    case WriteStop::DriveCommand:
        return &form::texts::WriteStoppedForCommand;
    case WriteStop::Silence:
        return &form::texts::WriteStoppedForSilence;
    case WriteStop::PortClosed:
        return &form::texts::WriteStoppedPortClosed;
    case WriteStop::DeviceDisconnected:
        return &form::texts::WriteStoppedDisconnected;
    }
    return nullptr;
}

// "<what>：已写入"; or, joined by semicolons: why it was stopped and what the drive confirmed
// before that, what it did not confirm, what was not sent, what was invalid.
std::string resultText(const std::string& what, const WriteTally& tally, bool english) {
    const std::string colon = english ? ": " : "：";
    const form::TextPair* stopped = stopText(tally.stop);
    if (tally.complete() && stopped == nullptr) {
        return what + colon + form::texts::WriteDone.in(english);
    }
    std::vector<std::string> parts;
    const auto listed = [&](const std::vector<int>& commands, const form::TextPair& state) {
        if (!commands.empty()) {
            parts.push_back(commandList(commands, english) + " " + state.in(english));
        }
    };
    if (stopped != nullptr) {
        parts.emplace_back(stopped->in(english));
        listed(tally.confirmed, form::texts::WriteDone);
    }
    listed(tally.unconfirmed, form::texts::WriteNotConfirmed);
    listed(tally.notSent, form::texts::WriteNotSent);
    listed(tally.invalid, form::texts::WriteNotSentInvalid);
    std::string text = what + colon;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : (english ? "; " : "；")) + parts[i];
    }
    return text;
}

// A write stopped by the port closing says how far it got in a box: the status message is
// the port's then. Every other result goes to the status message.
void showResult(TFrmMain& form, const form::Message& name, const WriteTally& tally) {
    const bool portWentAway = tally.stop == protocol::WriteStop::PortClosed ||
                              tally.stop == protocol::WriteStop::DeviceDisconnected;
    if (portWentAway) {
        form.Services.showMessage(resultText(name.in(form.EnglishUi), tally, form.EnglishUi));
        return;
    }
    form.ShowStatusMessage(
        {resultText(name.chinese, tally, false), resultText(name.english, tally, true)});
}

// Whether the pending command is the one the last write to queue a command queued.
bool pendingIsOrigin(const TFrmMain& form) {
    const protocol::WriteResults& results = form.Sequencer.Results;
    return results.origin != WriteOrigin::None && form.Sequencer.ActiveCommand != 0 &&
           form.Sequencer.ActiveCommand == results.originCommand;
}

// The followed write the pending command belongs to; nullptr when none.
FollowedWrite* pendingWrite(TFrmMain& form) {
    protocol::WriteResults& results = form.Sequencer.Results;
    if (!pendingIsOrigin(form)) {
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

// The commands a sequence's stages after `stage` would have sent. A ramp row sends the control
// word only while a ramp box's click is unsent.
void addStagesAfter(const TFrmMain& form, protocol::Sequence sequence, int stage,
                    std::vector<int>& commands) {
    using protocol::StageAction;
    for (const protocol::StageRow& row : protocol::rowsAfter(protocol::tableOf(sequence), stage)) {
        const bool rampRow =
            row.action == StageAction::PositionRampBit || row.action == StageAction::SpeedRampBit;
        if (row.command != protocol::CmdNone && (!rampRow || form.Sequencer.SlopeChanged != 0)) {
            commands.push_back(row.command);
        }
    }
}

// Stops one group write where it is: the stages it has not reached are not sent. A group
// whose button was pressed but whose first stage has not come yet is followed from here.
void stopGroup(TFrmMain& form, protocol::Sequence sequence, protocol::WriteStop why) {
    std::int32_t& counter = form.Sequencer.counter(sequence);
    FollowedWrite& write = form.Sequencer.Results.group(sequence);
    if (counter == 0) {
        return; // not under way, or its last frame was pending and is counted already
    }
    if (!write.running) {
        write = {true, form.Sequencer.WriteAllStage != 0, {}};
    }
    addStagesAfter(form, sequence, counter, write.tally.notSent);
    write.tally.stop = why;
    counter = 0;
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

void notePendingConfirmed(TFrmMain& form) {
    if (FollowedWrite* write = pendingWrite(form)) {
        write->tally.confirmed.push_back(form.Sequencer.ActiveCommand);
    }
}

bool groupFramePending(const TFrmMain& form) {
    return pendingIsOrigin(form) && form.Sequencer.Results.origin == WriteOrigin::Group;
}

void stopWrites(TFrmMain& form, protocol::WriteStop why) {
    using protocol::WriteStop;
    protocol::SequencerState& sequencer = form.Sequencer;
    protocol::WriteResults& results = sequencer.Results;
    const bool writeAll = sequencer.WriteAllStage != 0;
    const bool portWentAway = why == WriteStop::PortClosed || why == WriteStop::DeviceDisconnected;
    if (why == WriteStop::Silence && !writeAll) {
        return;
    }
    // The frame on the line: a group's, or (the port gone) a set command's.
    if (FollowedWrite* write = pendingWrite(form);
        write != nullptr && (results.origin == WriteOrigin::Group || portWentAway)) {
        write->tally.unconfirmed.push_back(sequencer.ActiveCommand);
        write->tally.stop = why;
        sequencer.ActiveCommand = 0;
    }
    for (const protocol::Sequence group : protocol::WriteAllOrder) {
        stopGroup(form, group, why);
    }
    if (portWentAway && results.setCommand.running) {
        results.setCommand.tally.stop = why;
    }
    reportEndedWrites(form); // the groups write-all started add to its tally here
    if (writeAll) {
        // Then the groups it had yet to start: its stage k started group k - 2.
        const auto firstNotBegun = static_cast<std::size_t>(sequencer.WriteAllStage - 1);
        for (std::size_t i = firstNotBegun; i < std::size(protocol::WriteAllOrder); ++i) {
            addStagesAfter(form, protocol::WriteAllOrder[i], 1, results.writeAll.notSent);
        }
        results.writeAll.stop = why;
        sequencer.WriteAllStage = 0;
        reportWriteAll(form);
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
            showResult(form, form::message(groupName(sequence)), write.tally);
            if (write.tally.complete() && write.tally.stop == protocol::WriteStop::None) {
                form.ParameterGroupWritten(sequence);
            }
        }
    }
    FollowedWrite& set = results.setCommand;
    if (set.running && !awaitingAnswer(form, set)) {
        set.running = false;
        showResult(form,
                   {setCommandName(results.setCommandCode, false),
                    setCommandName(results.setCommandCode, true)},
                   set.tally);
    }
}

void reportWriteAll(TFrmMain& form) {
    WriteTally& tally = form.Sequencer.Results.writeAll;
    const bool english = form.EnglishUi;
    std::string notice;
    const auto line = [&](const form::TextPair& label, const std::vector<int>& commands) {
        if (!commands.empty()) {
            notice += std::string("\n") + label.in(english) + commandList(commands, english);
        }
    };
    const form::TextPair* stopped = stopText(tally.stop);
    if (tally.complete() && stopped == nullptr) {
        notice = form::texts::ParameterSaved.in(english);
    } else {
        notice = form::texts::ParametersNotAllSaved.in(english);
        // A write-all that was stopped names what got through as well: the drive may now
        // hold half the set.
        if (stopped != nullptr) {
            notice += std::string("\n") + stopped->in(english);
            line(form::texts::ConfirmedByDrive, tally.confirmed);
        }
        line(form::texts::NotConfirmedByDrive, tally.unconfirmed);
        line(form::texts::NotSentStopped, tally.notSent);
        line(form::texts::NotSentInvalid, tally.invalid);
    }
    tally = {};
    form.Services.showMessage(notice);
}

} // namespace pellam::ui
