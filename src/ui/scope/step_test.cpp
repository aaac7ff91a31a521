// The step test's "写入": the sequencer sends the amplitude (16) and the switching time (17)
// on the next ticks, converting the two edits as it builds each frame.

#include "protocol/stage_tables.h"
#include "ui/drive/field_check.h"
#include "ui/frm_main.h"
#include "ui/protocol/stage_walk.h"

namespace pellam::ui {

void TFrmMain::Button10Click() {
    // Both values are checked against the ranges their frames are checked with, before the
    // first frame: a refused time must not leave the drive with the new amplitude alone.
    if (!fieldsValidFor(*this, {&protocol::stepTestSetUp()})) {
        return;
    }
    Sequencer.start(protocol::Sequence::StepTest);
    recordStepTest(*this);
    setProgress(*this, 0);
}

} // namespace pellam::ui
