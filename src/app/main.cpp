// pellam-servo: commissions one servo drive over a serial line.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "app/first_paint.h"
#include "app/options.h"
#include "app/shell.h"
#include "gui/look.h"

int main(int argc, char** argv) {
    // Options first: --help and option errors need no display.
    std::vector<std::string> args(argv + 1, argv + argc);
    // A bad option gives exit status 2, with the error and the usage on standard error; --help and
    // --version print to standard output and return 0 before any Qt object exists.
    const pellam::app::ParsedOptions parsed = pellam::app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pellam-servo: %s\n\n%s", parsed.error.c_str(),
                     pellam::app::usageText().c_str());
        return 2;
    }
    const pellam::app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(pellam::app::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(pellam::app::versionText().c_str(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(pellam::app::kApplicationTitle));
    // The installed desktop entry (pellam-servo.desktop): its name and icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("pellam-servo"));
    // Closing the last window does not by itself end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    pellam::gui::applyLookAndFeel(app);

    int status = 0;
    try {
        // Constructed inside the try, so an exception from constructing or starting the shell is
        // printed and becomes status 1.
        pellam::app::Shell shell(options);
        shell.start();
        if (pellam::app::quitAfterFirstPaintRequested()) {
            // The watch's constructor parents it to the main window; closing the window after the
            // first paint ends the run the way a normal close would.
            new pellam::app::FirstPaintWatch(shell.mainWindow(),
                                             [&shell] { shell.mainWindow().close(); });
        }
        if (!options.screenshot.empty()) {
            // The lambda captures shell and status by reference; both outlive the event loop that
            // runs it.
            QTimer::singleShot(options.screenshotDelayMs, &app, [&] {
                if (!shell.saveScreenshot(QString::fromStdString(options.screenshot))) {
                    std::fprintf(stderr, "pellam-servo: cannot write %s\n",
                                 options.screenshot.c_str());
                    status = 1;
                }
                shell.mainWindow().close();
            });
        }
        const int loop = QApplication::exec();
        // A failed screenshot's status 1 takes precedence over the loop's own result.
        status = status != 0 ? status : loop;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pellam-servo: %s\n", e.what());
        status = 1;
    }
    return status;
}
