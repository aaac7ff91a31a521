#pragma once
// Work that waits for the window's first paint. The shell makes the tab pages not shown at
// start once the window is on screen. And for timing start-up from outside: when the
// environment variable PELLAM_QUIT_AFTER_FIRST_PAINT is set (to anything but "" or "0"), the
// program shows its window, lets it paint once and ends as if the window had been closed.
// The start-up benchmark (bench/startup/) starts the program and its minimal Qt counterpart
// this way.
//
// Header only, so that the benchmark's minimal program uses the same watch without linking
// any of the program's layers.
//
// User-interface thread only.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

namespace pellam::app {

inline constexpr const char* kQuitAfterFirstPaintVariable = "PELLAM_QUIT_AFTER_FIRST_PAINT";

inline bool quitAfterFirstPaintRequested() {
    const char* value = std::getenv(kQuitAfterFirstPaintVariable);
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// Runs `then` once, from the event loop, after the window's first paint: the paint event
// reaches the window before its children, and the call is queued behind the rest of that
// repaint and its flush to the screen. The watch belongs to the window.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint) {
            painted_ = true;
            QTimer::singleShot(0, this, then_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
    bool painted_ = false;
};

} // namespace pellam::app
