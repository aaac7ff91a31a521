/*
 * Builds one QApplication for every view test, once and on first use; the page helpers and
 * runUntil expect it to exist. runUntil checks a condition every 10 ms inside a local event loop,
 * so posted events and timers keep running while a test waits.
 */
#include "qt_app.h"

#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>

#include "gui/look.h"

namespace pellam::testing {

QApplication& qtApp() {
    // These are static because QApplication keeps argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "view_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The platform must be set before the QApplication is built; a platform already chosen is
        // kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        auto* a = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        gui::applyLookAndFeel(*a);
        return a;
    }();
    return *app;
}

void showPage(QWidget& window, int index) {
    window.findChild<QTabWidget*>()->setCurrentIndex(index);
}

void lookAtEveryPage(QWidget& window) {
    auto* tabs = window.findChild<QTabWidget*>();
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
    }
    tabs->setCurrentIndex(shown);
}

bool runUntil(const std::function<bool()>& done, int limitMs) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    poll.start(10);
    // With the default limit, the loop ends after 10000 ms at most; the final check still reports
    // true if the condition holds by then.
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

} // namespace pellam::testing

// Fontconfig keeps a cache it never frees; under LeakSanitizer that is not our leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
