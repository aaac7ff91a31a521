// pellam_shell_child: the program (its shell, view, window model, serial component and
// timers) in a process of its own, for tests that act on the whole process from outside, as
// stopping it with SIGSTOP does.
//
//   pellam_shell_child --port DEVICE
//
// It opens DEVICE, waits until the drive's parameters have been read, starts a capture
// ("开始采集", whose set-up frames the drive acknowledges) as the button would, and quits once
// the capture's block is plotted. It prints "capture started" and "capture plotted" on
// standard output; exit 0 when the capture was plotted, 1 when it was not within a minute,
// 2 on a wrong command line.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <string>

#include "app/options.h"
#include "app/shell.h"

namespace {

constexpr int kLimitMs = 60'000;
constexpr int kLookMs = 20;

int run(pellam::app::Shell& shell) {
    pellam::ui::TFrmMain& model = shell.form();
    bool started = false;
    bool plotted = false;
    std::uint64_t revision = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!started && model.Drive.ParameterSetKnown) {
            started = true;
            revision = model.Chart1.Revision;
            shell.dispatch([&] { model.Button2.click(); });
            std::puts("capture started");
            std::fflush(stdout);
        } else if (started && model.Chart1.Revision != revision) {
            plotted = true;
            std::puts("capture plotted");
            std::fflush(stdout);
            shell.mainWindow().close();
        }
    });
    look.start(kLookMs);
    QTimer::singleShot(kLimitMs, [&] { shell.mainWindow().close(); });
    QApplication::exec();
    return plotted ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--port") {
        std::fputs("usage: pellam_shell_child --port DEVICE\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        pellam::app::Options options;
        options.port = argv[2];
        options.connect = true;
        pellam::app::Shell shell(options);
        shell.start();
        return run(shell);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pellam_shell_child: %s\n", e.what());
        return 1;
    }
}
