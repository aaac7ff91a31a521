#pragma once
// Following each write to its end and saying how it ended: a group write or a set command
// ends with a short result in the status message (written, or which parameter the drive did
// not confirm or was not sent); write-all's notice tells the two apart. The sequencer calls
// these as it queues, gives up or fails to build a frame.

#include "protocol/stage_tables.h"
#include "protocol/write_results.h"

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
// answer it before the silence limit / the drive acknowledged it.
void notePendingInvalid(TFrmMain& form);
void notePendingGivenUp(TFrmMain& form);
void notePendingConfirmed(TFrmMain& form);

// Whether the pending command is a frame of a group write (write-all's included).
bool groupFramePending(const TFrmMain& form);

// Stops writes under way and says how far each got: what the drive confirmed, what it did
// not, and what was never sent. Which writes stop follows from why: at the silence limit,
// write-all (the group writes on their own go on with their next stage); for a drive
// command the person clicked, write-all and every group write; when the port closes, every
// write, a set command's too. A frame of a stopped write that is still pending counts as not
// confirmed and is pending no more. A write stopped by the port closing says so in a message
// box, as write-all always does: the status line then tells of the port.
void stopWrites(TFrmMain& form, protocol::WriteStop why);

// Reports every followed write that has ended: its counter is back at 0 and its last frame
// is no longer pending. Writes that write-all started add to write-all's tally instead.
void reportEndedWrites(TFrmMain& form);
// Write-all's notice for the tally gathered since it started; the tally is cleared.
void reportWriteAll(TFrmMain& form);

} // namespace pellam::ui
