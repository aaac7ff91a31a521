#pragma once
// Delivers the serial component's notifications on the user-interface thread: post() and
// postRoutine() (any thread) queue a call into the Qt event loop, which runs the calls in
// posting order and hands each to `deliver`, a routine one to `deliverRoutine` (the shell's
// dispatchers, so errors are reported and the window repainted, at once or a little later).
// Destroying the sink drops the calls not yet run; the serial threads must be stopped
// before that.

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

private:
    bool queue(const Deliver& deliver, std::function<void()> notification);

    Deliver deliver_;
    Deliver deliverRoutine_;
    QObject context_; // lives on the user-interface thread
};

} // namespace pellam::app
