#pragma once
// Walking the stage tables on the window: one stage per call, with its action on the held
// values and controls, its command queued and the progress bar moved.

#include <cstdint>

#include "protocol/stage_tables.h"

namespace pellam::ui {

class TFrmMain;

// Advances the sequence by one stage when its counter is running and nothing is pending:
// counter + 1, progress bar, the stage's action, its command (ResendTicks = 0). A final row
// ends the sequence. Returns whether it advanced. A control that fails to convert throws
// after the counter moved on, so that parameter is skipped.
bool advanceStage(TFrmMain& form, const protocol::StageTable& table);

// The progress bar position, kept within the bar's range.
void setProgress(TFrmMain& form, int position);

} // namespace pellam::ui
