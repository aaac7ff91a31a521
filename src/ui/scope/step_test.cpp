// The step test's "写入": the sequencer sends the amplitude (16) and the switching time (17)
// on the next ticks, converting the two edits as it builds each frame.

#include "form/conversions.h"
#include "form/texts.h"
#include "scope/step_test_values.h"
#include "ui/frm_main.h"
#include "ui/protocol/stage_walk.h"

namespace pellam::ui {

void TFrmMain::Button10Click() {
    // Refused here, before anything is sent: a text that is not a whole number (the
    // conversion error), or a number that would reach the drive as another value.
    const std::int32_t amplitude = form::StrToInt(DataEdit.Text);
    const std::int32_t time = form::StrToInt(TimeEdit.Text);
    if (!scope::stepAmplitudeFits(amplitude) || !scope::stepTimeFits(time, ControlMode)) {
        Services.showMessage(form::texts::InputDataError.in(EnglishUi));
        return;
    }
    Sequencer.start(protocol::Sequence::StepTest);
    recordStepTest(*this);
    setProgress(*this, 0);
}

} // namespace pellam::ui
