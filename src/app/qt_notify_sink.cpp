#include "app/qt_notify_sink.h"

#include <QMetaObject>

namespace pellam::app {

bool QtNotifySink::post(std::function<void()> notification) {
    return QMetaObject::invokeMethod(
        &context_, [this, call = std::move(notification)] { deliver_(call); },
        Qt::QueuedConnection);
}

} // namespace pellam::app
