#include "app/qt_notify_sink.h"

#include <QMetaObject>

namespace pellam::app {

bool QtNotifySink::post(std::function<void()> notification) {
    return queue(deliver_, std::move(notification));
}

bool QtNotifySink::postRoutine(std::function<void()> notification) {
    return queue(deliverRoutine_, std::move(notification));
}

// Both kinds go through the one queue of the event loop, so they keep their order.
bool QtNotifySink::queue(const Deliver& deliver, std::function<void()> notification) {
    return QMetaObject::invokeMethod(
        &context_, [&deliver, call = std::move(notification)] { deliver(call); },
        Qt::QueuedConnection);
}

} // namespace pellam::app
