#include "protocol/stage_tables.h"

#include <algorithm>

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "protocol/parameter_io.h"
#include "ui/frm_main.h"

namespace pellam::protocol {
namespace {

using A = StageAction;
using ui::TFrmMain;

// clang-format off
constexpr StageRow kPosition[] = {
    {2,  A::PositionRampBit, 2,  false}, // Con_word, only after a ramp box was clicked
    {3,  A::PulseReverseBit, 1,  false}, // Enb_word
    {4,  A::LoadHeld,        9,  false}, // PosAcc, PosDec
    {5,  A::LoadHeld,        49, false}, // Ele_gear_Num
    {6,  A::LoadHeld,        50, false}, // Ele_gear_Den
    {7,  A::LoadHeld,        26, false}, // KpP
    {8,  A::LoadHeld,        27, false}, // KdP
    {9,  A::LoadHeld,        28, false}, // KfP
    {10, A::LoadHeld,        29, false}, // VLimit
    {11, A::None,            5,  false}, // Pos_Set, read when sent
    {12, A::None,            0,  true},
};

constexpr StageRow kCurrent[] = {
    {2, A::LoadHeld, 22, false}, // KpIq
    {3, A::LoadHeld, 23, false}, // KiIq
    {4, A::LoadHeld, 19, false}, // second copy of KpIq
    {5, A::None,     8,  false}, // Iq_Set, read when sent
    {6, A::LoadHeld, 20, true},  // second copy of KiIq
};

constexpr StageRow kSpeed[] = {
    {2,  A::SpeedRampBit, 2,  false}, // Con_word, only after a ramp box was clicked
    {3,  A::LoadHeld,     10, false}, // SpdAcc, SpdDec
    {4,  A::LoadHeld,     64, false}, // KpV
    {5,  A::LoadHeld,     65, false}, // KiV
    {6,  A::LoadHeld,     66, false}, // KdV
    {7,  A::None,         6,  false}, // Speed_Set, read when sent
    {8,  A::LoadHeld,     35, false}, // T_Re
    {9,  A::None,         0,  false},
    {10, A::LoadHeld,     18, true},  // ILimit
};

constexpr StageRow kFactory[] = {
    {2, A::LoadHeld, 32, false}, // EncPpr
    {3, A::LoadHeld, 33, false}, // Enc_Offset, with the pole pairs held before stage 4
    {4, A::LoadHeld, 34, false}, // Enc_Poles
    {5, A::LoadHeld, 85, false}, // RatedCurrent
    {6, A::LoadHeld, 48, false}, // Overload
    {7, A::LoadHeld, 24, false}, // IqLimit
    {8, A::LoadHeld, 21, false}, // second copy of IqLimit
    {9, A::None,     36, true},  // EncoderN, read when sent
};

constexpr StageRow kGeneral[] = {
    {2, A::LoadHeld, 51, false}, // Pos_Mode
    {3, A::None,     0,  false},
    {4, A::None,     0,  false},
    {5, A::LoadHeld, 86, false}, // AI_dead
    {6, A::LoadHeld, 83, false}, // AI_repairP
    {7, A::LoadHeld, 84, false}, // AI_repairN
    {8, A::LoadHeld, 80, true},  // Pos_complete
};

constexpr StageRow kScopeCapture[] = {
    {2, A::None, 15,  false}, // channels
    {3, A::None, 14,  false}, // sampling cycle
    {4, A::None, 253, true},  // start; the wait for the data follows the frame
};

constexpr StageRow kStepTest[] = {
    {2, A::None, 16, false}, // amplitude
    {3, A::None, 17, true},  // switching time
};
// clang-format on

const StageTable kPositionTable{"position", &TFrmMain::PositionGroupWrite, 8, kPosition};
const StageTable kCurrentTable{"current", &TFrmMain::CurrentGroupWrite, 20, kCurrent};
const StageTable kSpeedTable{"speed", &TFrmMain::SpeedGroupWrite, 7, kSpeed};
const StageTable kFactoryTable{"factory", &TFrmMain::FactoryGroupWrite, 12, kFactory};
const StageTable kGeneralTable{"general", &TFrmMain::GeneralGroupWrite, 12, kGeneral};
const StageTable kScopeTable{"scope capture", &TFrmMain::ScopeCaptureStage, 25, kScopeCapture};
const StageTable kStepTable{"step test", &TFrmMain::StepTestStage, 50, kStepTest};

const StageRow* rowFor(const StageTable& table, int stage) {
    const auto found = std::find_if(table.rows.begin(), table.rows.end(),
                                    [stage](const StageRow& row) { return row.stage == stage; });
    return found == table.rows.end() ? nullptr : &*found;
}

// A ramp bit of Con_word from its box, only while a ramp box click is unsent; the group
// clears its own mark. Returns whether the control word is to be sent.
bool takeRampBit(TFrmMain& form, std::uint16_t bit, const form::CheckBox& box) {
    if (form.SlopeChanged == 0) {
        return false;
    }
    form.Held.Con_word = drive::withBit(form.Held.Con_word, bit, box.checked());
    form.SlopeChanged = static_cast<std::uint16_t>(form.SlopeChanged & ~bit);
    return true;
}

// Performs a row's action; returns whether its command is to be queued.
bool perform(TFrmMain& form, const StageRow& row) {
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
    form.ResendTicks = 0;
}

} // namespace

const StageTable& positionGroup() {
    return kPositionTable;
}
const StageTable& speedGroup() {
    return kSpeedTable;
}
const StageTable& currentGroup() {
    return kCurrentTable;
}
const StageTable& generalGroup() {
    return kGeneralTable;
}
const StageTable& factoryGroup() {
    return kFactoryTable;
}
const StageTable& scopeCaptureSetUp() {
    return kScopeTable;
}
const StageTable& stepTestSetUp() {
    return kStepTable;
}

bool isGroupWriteCommand(int command) {
    for (const StageTable* table :
         {&kPositionTable, &kSpeedTable, &kCurrentTable, &kGeneralTable, &kFactoryTable}) {
        for (const StageRow& row : table->rows) {
            if (row.command != 0 && row.command == command) {
                return true;
            }
        }
    }
    return false;
}

void setProgress(TFrmMain& form, int position) {
    form.ProgressBar1.Position = std::clamp(position, form.ProgressBar1.Min, form.ProgressBar1.Max);
}

bool advanceStage(TFrmMain& form, const StageTable& table) {
    std::int32_t& counter = form.*table.counter;
    if (counter == 0 || form.ActiveCommand != 0) {
        return false;
    }
    ++counter;
    setProgress(form, counter * table.progressFactor);
    const StageRow* row = rowFor(table, counter);
    if (row == nullptr) {
        endSequence(form, counter); // past the last stage: nothing left to send
        return true;
    }
    bool queue = false;
    try {
        queue = perform(form, *row) && row->command != 0;
    } catch (...) {
        // The parameter is skipped; a failing last stage still ends the sequence, or its
        // counter would run on for ever and hold up every later request.
        if (row->ends) {
            endSequence(form, counter);
        }
        throw;
    }
    if (queue) {
        form.ActiveCommand = row->command;
        form.ResendTicks = 0;
    }
    if (row->ends) {
        endSequence(form, counter);
    }
    return true;
}

} // namespace pellam::protocol
