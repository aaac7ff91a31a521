#pragma once
// Delivers the serial component's notifications on the user-interface thread. post() and
// postRoutine() (any thread) put the notification in the sink's own queue and ask the Qt
// event loop to deliver what has arrived; deliverArrived() (user-interface thread) runs every
// notification queued so far, in posting order, handing each to `deliver`, a routine one to
// `deliverRoutine` (the shell's dispatchers, so errors are reported and the window
// repainted, at once or a little later).
//
// The queue is the sink's own, not the event loop's, so that the model's clock can deliver
// what has arrived before a tick, whichever the event loop would have taken first
// (app/model_clock.h). A delivery the event loop asks for later finds the queue empty and
// does nothing.
//
// Destroying the sink drops the notifications not yet run; the serial threads must be
// stopped before that.

#include <QObject>
#include <functional>

#include "transport/notify_sink.h"

namespace pellam::app {

class QtNotifySink : public transport::NotifySink {
public:
    using Deliver = std::function<void(const std::function<void()>&)>;
    QtNotifySink(Deliver deliver, Deliver deliverRoutine)
        : deliver_(std::move(deliver)), deliverRoutine_(std::move(deliverRoutine)) {}
    bool post(std::function<void()> notification) override;
    bool postRoutine(std::function<void()> notification) override;

    // Runs every notification posted so far (user-interface thread).
    void deliverArrived() { arrived_.drain(); }

private:
    bool queue(const Deliver& deliver, std::function<void()> notification);

    Deliver deliver_;
    Deliver deliverRoutine_;
    transport::ManualNotifySink arrived_; // each entry already bound to its dispatcher
    QObject context_;                     // lives on the user-interface thread
};

} // namespace pellam::app
