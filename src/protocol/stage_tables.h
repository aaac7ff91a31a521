#pragma once
// The multi-frame sequences the sequencer walks one stage per idle tick: the five group
// writes, the oscilloscope capture set-up and the step-test set-up. A button sets a
// sequence's counter to 1; each advance adds 1 and performs the row of the new stage.

#include <cstdint>
#include <span>

namespace pellam::ui {
class TFrmMain;
}

namespace pellam::protocol {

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
    int command; // queued by the stage; 0: none
    bool ends;   // the sequence ends with this stage (even when its control fails to convert)
};

struct StageTable {
    const char* name;
    std::int32_t ui::TFrmMain::*counter;
    int progressFactor; // the progress bar shows stage x factor
    std::span<const StageRow> rows;
};

const StageTable& positionGroup();
const StageTable& speedGroup();
const StageTable& currentGroup();
const StageTable& generalGroup();
const StageTable& factoryGroup();
const StageTable& scopeCaptureSetUp();
const StageTable& stepTestSetUp();

// Advances the sequence by one stage when its counter is running and nothing is pending:
// counter + 1, progress bar, the stage's action, its command (ResendTicks = 0). A final row
// ends the sequence. Returns whether it advanced. A control that fails to convert throws
// after the counter moved on, so that parameter is skipped.
bool advanceStage(ui::TFrmMain& form, const StageTable& table);

// Whether a stage of one of the five group writes queues this command: the frames write-all
// is waiting to have confirmed (not the status poll, a read or a run request in between).
bool isGroupWriteCommand(int command);

// The progress bar position, kept within the bar's range.
void setProgress(ui::TFrmMain& form, int position);

} // namespace pellam::protocol
