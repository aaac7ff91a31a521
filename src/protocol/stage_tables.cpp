#include "protocol/stage_tables.h"

#include <algorithm>

#include "protocol/command_vocabulary.h"

namespace pellam::protocol {
namespace {

using A = StageAction;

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
    {4, A::None, CmdScopeStart, true}, // start; the wait for the data follows the frame
};

constexpr StageRow kStepTest[] = {
    {2, A::None, 16, false}, // amplitude
    {3, A::None, 17, true},  // switching time
};
// clang-format on

const StageTable kPositionTable{"position", Sequence::PositionGroup, 8, kPosition};
const StageTable kCurrentTable{"current", Sequence::CurrentGroup, 20, kCurrent};
const StageTable kSpeedTable{"speed", Sequence::SpeedGroup, 7, kSpeed};
const StageTable kFactoryTable{"factory", Sequence::FactoryGroup, 12, kFactory};
const StageTable kGeneralTable{"general", Sequence::GeneralGroup, 12, kGeneral};
const StageTable kScopeTable{"scope capture", Sequence::ScopeCapture, 25, kScopeCapture};
const StageTable kStepTable{"step test", Sequence::StepTest, 50, kStepTest};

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

namespace {

constexpr const StageTable* kGroupTables[] = {&kPositionTable, &kSpeedTable, &kCurrentTable,
                                              &kGeneralTable, &kFactoryTable};

bool queues(const StageTable& table, int command) {
    return command != 0 &&
           std::any_of(table.rows.begin(), table.rows.end(),
                       [command](const StageRow& row) { return row.command == command; });
}

} // namespace

bool groupWrites(Sequence group, int command) {
    return std::any_of(std::begin(kGroupTables), std::end(kGroupTables),
                       [&](const StageTable* table) {
                           return table->sequence == group && queues(*table, command);
                       });
}

bool isGroupWriteCommand(int command) {
    return std::any_of(std::begin(kGroupTables), std::end(kGroupTables),
                       [command](const StageTable* table) { return queues(*table, command); });
}

const StageRow* stageRow(const StageTable& table, int stage) {
    const auto found = std::find_if(table.rows.begin(), table.rows.end(),
                                    [stage](const StageRow& row) { return row.stage == stage; });
    return found == table.rows.end() ? nullptr : &*found;
}

} // namespace pellam::protocol
