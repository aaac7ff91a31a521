#include "app/qt_notify_sink.h"

#include <QMetaObject>

namespace pellam::app {

bool QtNotifySink::post(std::function<void()> notification) {
    return queue(deliver_, std::move(notification));
}

bool QtNotifySink::postRoutine(std::function<void()> notification) {
    return queue(deliverRoutine_, std::move(notification));
}

// Both kinds go through the one queue, so they keep their order. Each post asks the event
// loop for a delivery of its own: one asked for earlier may be running a handler with an
// event loop of its own (a modal window), and what arrives meanwhile is delivered there.
bool QtNotifySink::queue(const Deliver& deliver, std::function<void()> notification) {
    arrived_.post([&deliver, call = std::move(notification)] { deliver(call); });
    return QMetaObject::invokeMethod(
        &context_, [this] { deliverArrived(); }, Qt::QueuedConnection);
}

} // namespace pellam::app
