/*
 * Builds one ModelTimer per row of a fixed table, each following one of the form's timer models,
 * and routes every Qt timeout to tick(). tick() first runs the notifications already posted to the
 * sink, then calls that row's form handler through the routine or the full dispatcher, as the row
 * chooses. sync() and stop() pass straight to all three timers.
 */
#include "app/model_clock.h"

namespace pellam::app {

namespace {

struct TimerRow {
    ModelClock::Which which;
    form::Timer ui::TFrmMain::*model;
    void (ui::TFrmMain::*handler)();
    bool routine;
    Qt::TimerType type; // the tick keeps its 20 ms; the others may be moved to save wake-ups
};

constexpr TimerRow kTimers[] = {
    {ModelClock::Which::Timer1, &ui::TFrmMain::Timer1, &ui::TFrmMain::Timer1Timer, true,
     Qt::PreciseTimer},
    {ModelClock::Which::Timer2, &ui::TFrmMain::Timer2, &ui::TFrmMain::Timer2Timer, true,
     Qt::CoarseTimer},
    {ModelClock::Which::Timer3, &ui::TFrmMain::Timer3, &ui::TFrmMain::Timer3Timer, false,
     Qt::CoarseTimer},
};

const TimerRow& rowOf(ModelClock::Which which) {
    // The table is indexed by the enum's value, so its rows must stay in Timer1, Timer2, Timer3
    // order.
    return kTimers[static_cast<std::size_t>(which)];
}

} // namespace

ModelClock::ModelClock(ui::TFrmMain& form, QtNotifySink& arrivals, Dispatch routine, Dispatch full)
    : form_(form), arrivals_(arrivals), routine_(std::move(routine)), full_(std::move(full)) {
    for (const TimerRow& row : kTimers) {
        timers_[index(row.which)] = std::make_unique<ModelTimer>(
            form_.*row.model, [this, which = row.which] { tick(which); }, row.type);
    }
}

// The rule of the header: what has arrived first, then the tick.
void ModelClock::tick(Which which) {
    arrivals_.deliverArrived();
    const TimerRow& row = rowOf(which);
    // Captures the row by reference, which holds because the row lives in the static table.
    const auto handler = [this, &row] { (form_.*row.handler)(); };
    (row.routine ? routine_ : full_)(handler);
}

void ModelClock::sync() {
    for (const auto& timer : timers_) {
        timer->sync();
    }
}

void ModelClock::stop() {
    for (const auto& timer : timers_) {
        timer->stop();
    }
}

} // namespace pellam::app
