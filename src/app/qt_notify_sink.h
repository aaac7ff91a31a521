#pragma once
// Delivers the serial component's notifications on the user-interface thread: post() (any
// thread) queues a call into the Qt event loop, which runs the calls in posting order and
// hands each to `deliver` (the shell's dispatcher, so errors are reported and the window
// repainted). Destroying the sink drops the calls not yet run; the serial threads must be
// stopped before that.

#include <QObject>
#include <functional>

#include "transport/notify_sink.h"

namespace pellam::app {

class QtNotifySink : public transport::NotifySink {
public:
    using Deliver = std::function<void(const std::function<void()>&)>;
    explicit QtNotifySink(Deliver deliver) : deliver_(std::move(deliver)) {}
    bool post(std::function<void()> notification) override;

private:
    Deliver deliver_;
    QObject context_; // lives on the user-interface thread
};

} // namespace pellam::app
