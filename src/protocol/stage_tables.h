#pragma once
// The multi-frame sequences the sequencer walks one stage per idle tick: the five group
// writes, the oscilloscope capture set-up and the step-test set-up. A button sets a
// sequence's counter to 1; each advance adds 1 and performs the row of the new stage.
// Pure tables: the window's sequencer walks them (ui/).

#include <cstdint>
#include <span>

namespace pellam::protocol {

// The sequences, each with a stage counter of its own in the sequencer state.
enum class Sequence {
    PositionGroup,
    SpeedGroup,
    CurrentGroup,
    GeneralGroup,
    FactoryGroup,
    ScopeCapture,
    StepTest,
};

enum class StageAction {
    None,            // the command's value is taken when its frame is built
    LoadHeld,        // the held values written under the command are taken from their controls
    PositionRampBit, // only when a ramp box was clicked: bit 0x40 of Con_word from its box
    SpeedRampBit,    // likewise bit 0x80 from the speed ramp box
    PulseReverseBit, // bit 0x40 of Enb_word from the pulse-reverse box
};

struct StageRow {
    int stage;
    StageAction action;
    int command; // queued by the stage; CmdNone: none
    bool ends;   // the sequence ends with this stage (even when its control fails to convert)
};

struct StageTable {
    const char* name;
    Sequence sequence;
    int progressFactor; // the progress bar shows stage x factor
    std::span<const StageRow> rows;
};

// The order in which write-all runs the five group writes.
inline constexpr Sequence WriteAllOrder[] = {Sequence::PositionGroup, Sequence::SpeedGroup,
                                             Sequence::CurrentGroup, Sequence::GeneralGroup,
                                             Sequence::FactoryGroup};

const StageTable& positionGroup();
const StageTable& speedGroup();
const StageTable& currentGroup();
const StageTable& generalGroup();
const StageTable& factoryGroup();
const StageTable& scopeCaptureSetUp();
const StageTable& stepTestSetUp();

// The table of a sequence.
const StageTable& tableOf(Sequence sequence);

// The row of a stage; nullptr past the last one.
const StageRow* stageRow(const StageTable& table, int stage);
// The rows of the stages after `stage`: what is left of a sequence that has reached it.
std::span<const StageRow> rowsAfter(const StageTable& table, int stage);

// Whether one of the five group writes queues this command at one of its stages.
bool groupWrites(Sequence group, int command);

// Whether a stage of one of the five group writes queues this command: the frames write-all
// sends (not the status poll, a read or a run request in between).
bool isGroupWriteCommand(int command);

} // namespace pellam::protocol
