/*
 * Every kLookEveryMs the timer calls look(), which starts one apply-and-measure for the next KpV
 * through the dispatcher. It starts one only when the port is open, the drive's parameter set is
 * known, no tuning run is busy and the sequencer has no active command. started_ counts the KpVs
 * already started and indexes the next one.
 */
#include "app/start_measurements.h"

#include <string>

namespace pellam::app {
namespace {

constexpr int kLookEveryMs = 100;
constexpr int kTuningPage = 3;

} // namespace

StartMeasurements::StartMeasurements(ui::TFrmMain& form, std::vector<int> kpvs, Dispatch dispatch)
    : form_(form), kpvs_(std::move(kpvs)), dispatch_(std::move(dispatch)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(kLookEveryMs);
}

void StartMeasurements::look() {
    // After the last KpV has started, the timer keeps running until that tuning run ends, then
    // stops for good.
    if (started_ == kpvs_.size()) {
        if (!form_.Tuning.busy()) {
            timer_.stop();
        }
        return;
    }
    const bool ready = form_.Comm1.isOpen() && form_.Drive.ParameterSetKnown &&
                       !form_.Tuning.busy() && form_.Sequencer.ActiveCommand == 0;
    if (!ready) {
        return;
    }
    const int kpv = kpvs_[started_++];
    dispatch_([this, kpv] {
        form_.PageControl1.ActivePageIndex = kTuningPage;
        form_.TuneKpVEdit.Text = std::to_string(kpv);
        form_.TuneEditChange();
        form_.TuneApplyButton.click();
    });
}

} // namespace pellam::app
