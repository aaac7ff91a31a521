// pellam_soak: the real program (the shell with its Qt view, window model and serial
// component) connected to a drive and pressed through its own buttons on a timer, for a
// long run whose memory, descriptors, threads and CPU another process samples (soak.py).
//
//   pellam_soak --port DEVICE [--seconds S] [--capture-every S] [--write-every S]
//
// Every --capture-every seconds it clicks "开始采集" (Button2) and every --write-every seconds
// the current loop's group write (Button6), both found by their objectName among the main
// window's widgets, as a person's click would reach them. Each action is printed on its own
// line when it starts and when it ends, stamped with the monotonic clock in seconds (the
// clock the sampler reads), so that samples taken while an action ran can be told apart:
//
//   <seconds> start capture
//   <seconds> end capture plotted          (or: timeout, disabled, no-button)
//   <seconds> end write ended: <the status line's text>
//
// It quits after --seconds (default 3600) and exits 1 when an action failed to start or end.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/shell.h"
#include "gui/look.h"
#include "protocol/stage_tables.h"

namespace {

using pellam::app::Shell;

struct SoakOptions {
    std::string port;
    int seconds = 3600;
    int captureEvery = 60;
    int writeEvery = 300;
};

// Nothing when an option is unknown, lacks its value or is not a number.
std::optional<SoakOptions> parse(int argc, char** argv) try {
    SoakOptions o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--port") {
            o.port = value;
        } else if (name == "--seconds") {
            o.seconds = std::stoi(value);
        } else if (name == "--capture-every") {
            o.captureEvery = std::stoi(value);
        } else if (name == "--write-every") {
            o.writeEvery = std::stoi(value);
        } else {
            return std::nullopt;
        }
    }
    if (o.port.empty() || argc % 2 == 0 || o.seconds <= 0 || o.captureEvery <= 0 ||
        o.writeEvery <= 0) {
        return std::nullopt;
    }
    return o;
} catch (const std::exception&) { // std::stoi on a value that is not a number
    return std::nullopt;
}

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void say(const std::string& line) {
    std::printf("%.3f %s\n", monotonicSeconds(), line.c_str());
    std::fflush(stdout);
}

// One repeated action: a button to click and a test of the model that says it has ended.
// A click while the previous one still runs is skipped (and counted as a failure): the run
// should never pile actions up.
class Action {
public:
    Action(Shell& shell, std::string name, std::string button, std::function<bool()> ended)
        : shell_(shell), name_(std::move(name)), button_(std::move(button)),
          ended_(std::move(ended)) {}

    void start() {
        if (running_) {
            finish("timeout", true);
        }
        auto* button =
            shell_.mainWindow().findChild<QAbstractButton*>(QString::fromStdString(button_));
        if (button == nullptr || !button->isEnabled()) {
            say("start " + name_);
            finish(button == nullptr ? "no-button" : "disabled", true);
            return;
        }
        prepare();
        say("start " + name_);
        running_ = true;
        button->click();
    }

    // Called often: ends the action once the model says so.
    void poll() {
        if (running_ && ended_()) {
            finish(result(), false);
        }
    }

    bool running() const { return running_; }
    int failures() const { return failures_; }
    std::function<void()> prepare = [] {};
    std::function<std::string()> result = [] { return std::string("ended"); };

private:
    void finish(const std::string& how, bool failed) {
        running_ = false;
        if (failed) {
            ++failures_;
        }
        say("end " + name_ + " " + how);
    }

    Shell& shell_;
    std::string name_;
    std::string button_;
    std::function<bool()> ended_;
    bool running_ = false;
    int failures_ = 0;
};

int run(const SoakOptions& soak, Shell& shell) {
    pellam::ui::TFrmMain& model = shell.form();

    std::uint64_t revision = 0;
    Action capture(shell, "capture", "Button2", [&] { return model.Chart1.Revision != revision; });
    capture.prepare = [&] { revision = model.Chart1.Revision; };
    capture.result = [] { return std::string("plotted"); };

    // A write has ended when its sequence is done and its last reply has been reported: the
    // sequence's counter returns to 0 before the last frame's answer arrives.
    const pellam::protocol::Sequence current = pellam::protocol::currentGroup().sequence;
    Action write(shell, "write", "Button6", [&] {
        return model.Sequencer.counter(current) == 0 &&
               !model.Sequencer.Results.group(current).running;
    });
    // How the write ended, as the status line tells the person at the machine.
    write.result = [&] { return "ended: " + model.StatusMessageLabel.Caption; };

    // Looks for the end of a running action twice a second, and only while one runs: the
    // samples between actions are the program's own.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        capture.poll();
        write.poll();
        if (!capture.running() && !write.running()) {
            watch.stop();
        }
    });
    const auto startWatched = [&watch](Action& action) {
        action.start();
        if (!watch.isActive()) {
            watch.start(500);
        }
    };
    QTimer captureTimer;
    QObject::connect(&captureTimer, &QTimer::timeout, [&] { startWatched(capture); });
    captureTimer.start(soak.captureEvery * 1000);
    QTimer writeTimer;
    // Half a minute after a capture, so the two never meet on the line.
    QObject::connect(&writeTimer, &QTimer::timeout,
                     [&] { QTimer::singleShot(30'000, [&] { startWatched(write); }); });
    writeTimer.start(soak.writeEvery * 1000);
    QTimer::singleShot(soak.seconds * 1000, [&] { shell.mainWindow().close(); });

    say("ready");
    QApplication::exec();
    say("quit");
    return capture.failures() + write.failures() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const auto soak = parse(argc, argv);
    if (!soak) {
        std::fputs("usage: pellam_soak --port DEVICE [--seconds S] [--capture-every S] "
                   "[--write-every S]\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    pellam::gui::applyLookAndFeel(app);
    try {
        pellam::app::Options options;
        options.port = soak->port;
        options.connect = true;
        Shell shell(options);
        shell.start();
        return run(*soak, shell);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pellam_soak: %s\n", e.what());
        return 1;
    }
}
