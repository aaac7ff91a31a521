#pragma once
// --measure: once the port is open and the drive's parameter set has been read, one
// apply-and-measure on the tuning page per KpV the command line gives, each after the one
// before has ended, as clicks on "应用并测量" would run them (the page is shown first). The
// workbench's question before it starts the motor (speed mode under PC control, RUN) is
// answered Yes: giving the measurements on the command line asked for them.

#include <QTimer>
#include <functional>
#include <vector>

#include "ui/frm_main.h"

namespace pellam::app {

class StartMeasurements {
public:
    using Dispatch = std::function<void(const std::function<void()>&)>;
    StartMeasurements(ui::TFrmMain& form, std::vector<int> kpvs, Dispatch dispatch);

private:
    void look();

    ui::TFrmMain& form_;
    std::vector<int> kpvs_;
    std::size_t started_ = 0;
    Dispatch dispatch_;
    QTimer timer_;
};

} // namespace pellam::app
