/*
 * Enforces that an axis's minimum never exceeds its maximum at each set, and registers a chart as
 * a Chart-kind control.
 */
#include "form/chart.h"

#include "form/errors.h"

namespace pellam::form {

void ChartAxis::setMaximum(double value) {
    // Raising both limits past the old maximum needs setMaximum first.
    if (value < minimum_) {
        throw ChartError("Axis Maximum Value must be >= Minimum");
    }
    maximum_ = value;
}

void ChartAxis::setMinimum(double value) {
    if (value > maximum_) {
        throw ChartError("Axis Minimum Value must be <= Maximum");
    }
    minimum_ = value;
}

Chart::Chart(Form* owner, std::string name) : Control(owner, ControlKind::Chart, std::move(name)) {}

} // namespace pellam::form
