#pragma once
// Following each write to its end and saying how it ended: a group write or a set command
// ends with a short result in the status message (written, or which parameter the drive did
// not confirm or was not sent); write-all's notice tells the two apart. The sequencer calls
// these as it queues, gives up or fails to build a frame.

#include "protocol/stage_tables.h"

namespace pellam::ui {

class TFrmMain;

// A group write advanced to `stage` (its first stage starts following it) and queued
// `command` (0: none).
void noteGroupStage(TFrmMain& form, protocol::Sequence sequence, int stage, int command);
// A group stage's value was invalid: its command is not sent.
void noteStageInvalid(TFrmMain& form, protocol::Sequence sequence, int command);
// A request became the pending command; a set command (control source or mode, a set-point)
// is followed to its end.
void noteRequestTaken(TFrmMain& form, int command);
// The pending command's value was invalid when its frame was built / the drive did not
// answer it before the silence limit.
void notePendingInvalid(TFrmMain& form);
void notePendingGivenUp(TFrmMain& form);

// Reports every followed write that has ended: its counter is back at 0 and its last frame
// is no longer pending. Writes that write-all started add to write-all's tally instead.
void reportEndedWrites(TFrmMain& form);
// Write-all's notice for the tally gathered since it started; the tally is cleared.
void reportWriteAll(TFrmMain& form);

} // namespace pellam::ui
