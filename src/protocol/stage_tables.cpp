/*
 * Holds the stage tables of the five group writes and the two set-ups (scope capture and step
 * test). Each row gives a stage, what to take from the window, the command to queue and whether
 * the sequence ends there. The accessors hand the tables to the sequencer, which finds a stage's
 * row with stageRow or the rows still ahead with rowsAfter. isGroupWriteCommand and groupWrites
 * tell whether a command belongs to one of the group writes; the sequencer's silence limit uses
 * this to mark write-all incomplete.
 */
#include "protocol/stage_tables.h"

#include <algorithm>
#include <stdexcept>

#include "protocol/command_vocabulary.h"

namespace pellam::protocol {
namespace {

using A = StageAction;

// clang-format off
// Each row: the stage, what it takes from the window, the command it queues (by its name in
// command_vocabulary.h), and whether the sequence ends with it.
constexpr StageRow PositionRows[] = {
    {2,  A::PositionRampBit, CmdControlWord,     false}, // only after a ramp box was clicked
    {3,  A::PulseReverseBit, CmdEnableWord,      false},
    {4,  A::LoadHeld,        CmdPositionRamps,   false},
    {5,  A::LoadHeld,        CmdGearNumerator,   false},
    {6,  A::LoadHeld,        CmdGearDenominator, false},
    {7,  A::LoadHeld,        CmdKpP,             false},
    {8,  A::LoadHeld,        CmdKdP,             false},
    {9,  A::LoadHeld,        CmdKfP,             false},
    {10, A::LoadHeld,        CmdVLimit,          false},
    {11, A::None,            CmdPositionSet,     false}, // Pos_Set, read when sent
    {12, A::None,            CmdNone,            true},
};

// Stages begin at 2 because starting a sequence sets its counter to 1. Here the last stage both
// queues a frame and ends the sequence.
constexpr StageRow CurrentRows[] = {
    {2, A::LoadHeld, CmdKpIq,      false},
    {3, A::LoadHeld, CmdKiIq,      false},
    {4, A::LoadHeld, CmdKpIqCopy,  false},
    {5, A::None,     CmdTorqueSet, false}, // Iq_Set, read when sent
    {6, A::LoadHeld, CmdKiIqCopy,  true},
};

// Stage 9 queues no frame; stage 10 sends the last frame and ends.
constexpr StageRow SpeedRows[] = {
    {2,  A::SpeedRampBit, CmdControlWord,            false}, // only after a ramp box was clicked
    {3,  A::LoadHeld,     CmdSpeedRamps,             false},
    {4,  A::LoadHeld,     CmdKpV,                    false},
    {5,  A::LoadHeld,     CmdKiV,                    false},
    {6,  A::LoadHeld,     CmdKdV,                    false},
    {7,  A::None,         CmdSpeedSet,               false}, // Speed_Set, read when sent
    {8,  A::LoadHeld,     CmdTorqueReached,          false},
    {9,  A::None,         CmdNone,                   false},
    {10, A::LoadHeld,     CmdSpeedGroupCurrentLimit, true},
};

// The encoder offset comes before the pole pairs and is computed from the pole pairs already held.
constexpr StageRow FactoryRows[] = {
    {2, A::LoadHeld, CmdEncPpr,       false},
    {3, A::LoadHeld, CmdEncOffset,    false}, // with the pole pairs held before stage 4
    {4, A::LoadHeld, CmdEncPoles,     false},
    {5, A::LoadHeld, CmdRatedCurrent, false},
    {6, A::LoadHeld, CmdOverload,     false},
    {7, A::LoadHeld, CmdIqLimit,      false},
    {8, A::LoadHeld, CmdIqLimitCopy,  false},
    {9, A::None,     CmdEncoderType,  true}, // read when sent
};

// Stages 3 and 4 queue no frame, so their two ticks pass without sending.
constexpr StageRow GeneralRows[] = {
    {2, A::LoadHeld, CmdPulseInputMode,     false},
    {3, A::None,     CmdNone,               false},
    {4, A::None,     CmdNone,               false},
    {5, A::LoadHeld, CmdAnalogDeadBand,     false},
    {6, A::LoadHeld, CmdAnalogTrimPositive, false},
    {7, A::LoadHeld, CmdAnalogTrimNegative, false},
    {8, A::LoadHeld, CmdPositionComplete,   true},
};

// The scope capture's last frame is the start command; the sequencer sets the wait for the scope
// block when it sends that frame.
constexpr StageRow ScopeCaptureRows[] = {
    {2, A::None, CmdScopeChannels, false},
    {3, A::None, CmdScopeCycle,    false},
    {4, A::None, CmdScopeStart,    true}, // the wait for the data follows the frame
};

constexpr StageRow StepTestRows[] = {
    {2, A::None, CmdStepAmplitude, false},
    {3, A::None, CmdStepTime,      true},
};
// clang-format on

const StageTable PositionTable{"position", Sequence::PositionGroup, 8, PositionRows};
const StageTable CurrentTable{"current", Sequence::CurrentGroup, 20, CurrentRows};
const StageTable SpeedTable{"speed", Sequence::SpeedGroup, 7, SpeedRows};
const StageTable FactoryTable{"factory", Sequence::FactoryGroup, 12, FactoryRows};
const StageTable GeneralTable{"general", Sequence::GeneralGroup, 12, GeneralRows};
const StageTable ScopeTable{"scope capture", Sequence::ScopeCapture, 25, ScopeCaptureRows};
const StageTable StepTable{"step test", Sequence::StepTest, 50, StepTestRows};

} // namespace

const StageTable& positionGroup() {
    return PositionTable;
}
const StageTable& speedGroup() {
    return SpeedTable;
}
const StageTable& currentGroup() {
    return CurrentTable;
}
const StageTable& generalGroup() {
    return GeneralTable;
}
const StageTable& factoryGroup() {
    return FactoryTable;
}
const StageTable& scopeCaptureSetUp() {
    return ScopeTable;
}
const StageTable& stepTestSetUp() {
    return StepTable;
}

namespace {

// Only the five group writes are listed here, so commands queued only by the scope capture or the
// step test never count as group-write commands.
constexpr const StageTable* GroupTables[] = {&PositionTable, &SpeedTable, &CurrentTable,
                                             &GeneralTable, &FactoryTable};

// Command 0 is never taken as queued, whatever the table's rows hold.
bool queues(const StageTable& table, int command) {
    return command != 0 &&
           std::any_of(table.rows.begin(), table.rows.end(),
                       [command](const StageRow& row) { return row.command == command; });
}

} // namespace

// All seven tables are searched; a sequence found in none of them throws std::logic_error.
const StageTable& tableOf(Sequence sequence) {
    for (const StageTable* table : {&PositionTable, &SpeedTable, &CurrentTable, &GeneralTable,
                                    &FactoryTable, &ScopeTable, &StepTable}) {
        if (table->sequence == sequence) {
            return *table;
        }
    }
    throw std::logic_error("unknown sequence");
}

// True only when group names one of the five group writes and its table queues the command;
// ScopeCapture or StepTest always gives false.
bool groupWrites(Sequence group, int command) {
    return std::any_of(std::begin(GroupTables), std::end(GroupTables),
                       [&](const StageTable* table) {
                           return table->sequence == group && queues(*table, command);
                       });
}

bool isGroupWriteCommand(int command) {
    return std::any_of(std::begin(GroupTables), std::end(GroupTables),
                       [command](const StageTable* table) { return queues(*table, command); });
}

// Relies on rows being in ascending stage order. In the position table, stage 10 gives the rows
// for stages 11 and 12; stage 12 or higher gives an empty span.
std::span<const StageRow> rowsAfter(const StageTable& table, int stage) {
    const auto first = std::find_if(table.rows.begin(), table.rows.end(),
                                    [stage](const StageRow& row) { return row.stage > stage; });
    return {first, table.rows.end()};
}

// An exact match only: stage 1 or a stage past a table's last row gives nullptr.
const StageRow* stageRow(const StageTable& table, int stage) {
    const auto found = std::find_if(table.rows.begin(), table.rows.end(),
                                    [stage](const StageRow& row) { return row.stage == stage; });
    return found == table.rows.end() ? nullptr : &*found;
}

} // namespace pellam::protocol
