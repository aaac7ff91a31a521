#include "ui/protocol/stage_walk.h"

#include <algorithm>

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "ui/frm_main.h"
#include "ui/protocol/parameter_io.h"
#include "ui/protocol/write_report.h"

namespace pellam::ui {
namespace {

using A = protocol::StageAction;

// A ramp bit of Con_word from its box, only while a ramp box click is unsent; the group
// clears its own mark. Returns whether the control word is to be sent.
bool takeRampBit(TFrmMain& form, std::uint16_t bit, const form::CheckBox& box) {
    if (form.Sequencer.SlopeChanged == 0) {
        return false;
    }
    form.Held.Con_word = drive::withBit(form.Held.Con_word, bit, box.checked());
    form.Sequencer.SlopeChanged = static_cast<std::uint16_t>(form.Sequencer.SlopeChanged & ~bit);
    return true;
}

// Performs a row's action; returns whether its command is to be queued.
bool perform(TFrmMain& form, const protocol::StageRow& row) {
    switch (row.action) {
    case A::None:
        return true;
    case A::LoadHeld:
        for (const drive::ParameterRow* parameter : drive::rowsForWriteCode(row.command)) {
            takeFromControl(form, *parameter);
        }
        return true;
    case A::PositionRampBit:
        return takeRampBit(form, drive::ConPositionRamp, form.Pos_Slope_ONCheckBox);
    case A::SpeedRampBit:
        return takeRampBit(form, drive::ConSpeedRamp, form.Spd_Slope_ONCheckBox);
    case A::PulseReverseBit:
        form.Held.Enb_word = drive::withBit(form.Held.Enb_word, drive::EnbPulseReversed,
                                            form.Pulse_REVCheckBox.checked());
        return true;
    }
    return true;
}

void endSequence(TFrmMain& form, std::int32_t& counter) {
    counter = 0;
    form.Sequencer.ResendTicks = 0;
}

} // namespace

void setProgress(TFrmMain& form, int position) {
    form.ProgressBar1.Position = std::clamp(position, form.ProgressBar1.Min, form.ProgressBar1.Max);
}

bool advanceStage(TFrmMain& form, const protocol::StageTable& table) {
    std::int32_t& counter = form.Sequencer.counter(table.sequence);
    if (counter == 0 || form.Sequencer.ActiveCommand != 0) {
        return false;
    }
    ++counter;
    noteGroupStage(form, table.sequence, counter, 0);
    setProgress(form, counter * table.progressFactor);
    const protocol::StageRow* row = protocol::stageRow(table, counter);
    if (row == nullptr) {
        endSequence(form, counter); // past the last stage: nothing left to send
        return true;
    }
    bool queue = false;
    try {
        queue = perform(form, *row) && row->command != 0;
    } catch (...) {
        noteStageInvalid(form, table.sequence, row->command);
        // The parameter is skipped; a failing last stage still ends the sequence, or its
        // counter would run on for ever and hold up every later request.
        if (row->ends) {
            endSequence(form, counter);
        }
        throw;
    }
    if (queue) {
        form.Sequencer.ActiveCommand = row->command;
        form.Sequencer.ResendTicks = 0;
        noteGroupStage(form, table.sequence, counter, row->command);
    }
    if (row->ends) {
        endSequence(form, counter);
    }
    return true;
}

} // namespace pellam::ui
