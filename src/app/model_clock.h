#pragma once
// The window model's three timers on the Qt event loop: the sequencer's 20 ms tick
// (Timer1), the status poll's timer (Timer2) and the reconnect look (Timer3). This is the
// one place that runs their ticks, and it keeps one rule:
//
//   Data that has arrived is handled before any tick. A tick first delivers every
//   notification the serial threads have posted so far (a received block above all), in
//   posting order, and only then runs its timer's handler.
//
// So no tick re-sends a frame, counts silence or moves a stage on while the reply that ends
// the exchange waits in a queue: a loop that runs late (a busy machine, a slow accessibility
// client, a stopped process) may find an overdue tick and a posted reply together, and the
// event loop may pick either first; the tick handles the reply before it counts. And a tick
// runs only when its Qt timer fires: a timer that fell behind fires once, however many
// periods it missed, so the resend and silence counts count the ticks that ran, never the
// time a frozen loop lost. (The notifications not yet posted, such as a reply whose end the
// receive thread is still timing, are not "arrived": the resend count still covers them.)
//
// sync() after every event: each Qt timer follows its model's Enabled and Interval, and an
// unchanged model keeps its timer's phase.
//
// User-interface thread only.

#include <array>
#include <functional>
#include <memory>

#include "app/model_timer.h"
#include "app/qt_notify_sink.h"
#include "ui/frm_main.h"

namespace pellam::app {

class ModelClock {
public:
    using Dispatch = std::function<void(const std::function<void()>&)>;
    enum class Which { Timer1, Timer2, Timer3 };

    // The sequencer's tick and the status poll's timer go to `routine` (they repaint a little
    // later), the reconnect look to `full`.
    ModelClock(ui::TFrmMain& form, QtNotifySink& arrivals, Dispatch routine, Dispatch full);

    // One tick, as its Qt timer runs it when it falls due.
    void tick(Which which);

    void sync();
    void stop();
    const ModelTimer& timer(Which which) const { return *timers_[index(which)]; }

private:
    static std::size_t index(Which which) { return static_cast<std::size_t>(which); }

    ui::TFrmMain& form_;
    QtNotifySink& arrivals_;
    Dispatch routine_;
    Dispatch full_;
    std::array<std::unique_ptr<ModelTimer>, 3> timers_;
};

} // namespace pellam::app
