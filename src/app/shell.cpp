#include "app/shell.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/first_paint.h"
#include "app/serial_port.h"
#include "form/errors.h"
#include "ui/connection_check.h"

namespace pellam::app {

namespace {

// From the first paint to making the pages not shown: the window is on screen by then, and
// no person reaches a tab that soon.
constexpr int kHiddenPagesDelayMs = 100;

// Pinning a window changes its flags, which hides it; it comes back where it was.
void pinWindow(QWidget& window, bool onTop) {
    const QRect geometry = window.geometry();
    const bool shown = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.setGeometry(geometry);
    if (shown) {
        window.show();
    }
}

} // namespace

Shell::Shell(const Options& options, PortFactory makePort, PortLister listPorts)
    : options_(options),
      sink_([this](const std::function<void()>& notification) { dispatch(notification); },
            [this](const std::function<void()>& notification) { dispatchRoutine(notification); }),
      services_(boxes_, listPorts ? std::move(listPorts) : PortLister(systemSerialPorts)) {
    if (options_.demo) {
        demo_ = startDemoDrive();
        options_.port = demo_->devicePath();
    }
    services_.setExtraPort(options_.port);
    comm_ = makePort ? makePort(sink_) : makeSerialPort(sink_);
    form_ = std::make_unique<ui::TFrmMain>(*comm_, services_);
    startEventLogFiles();
    main_ = std::make_unique<gui::FormWindow>(*form_, *this);
    main_->onClosed = [this] { windowClosed(); };
    boxes_.setParent(main_.get());
    boxes_.setRunner([this](const std::function<void()>& f) { dispatch(f); });
    services_.fileDialogs().setParent(main_.get());
    services_.fileDialogs().setRunner([this](const std::function<void()>& f) { dispatch(f); });
    services_.fileDialogs().setLanguage([this] { return form_->EnglishUi; });
    services_.setViewRefresher([this] {
        if (main_) {
            main_->view().refresh();
        }
    });
    services_.setFileValueTaker([this](const std::string& key, const std::string& value) {
        dispatch([this, key, value] { form_->TakeFileValue(key, value); });
    });
    about_ = std::make_unique<gui::FormWindow>(form_->About, *this, main_.get());
    about_->setFixedSize(form_->About.Width, form_->About.Height);
    clock_ = std::make_unique<ModelClock>(
        *form_, sink_, [this](const std::function<void()>& tick) { dispatchRoutine(tick); },
        [this](const std::function<void()>& tick) { dispatch(tick); });
    tickRepaint_.setSingleShot(true);
    tickRepaint_.setInterval(kTickRepaintMs);
    QObject::connect(&tickRepaint_, &QTimer::timeout, [this] { dispatch([] {}); });
    buildHiddenPagesLater();
}

// The oscilloscope page takes tens of milliseconds to make (its chart above all): made while
// the user looks at the first page, its first showing does not wait. One page per turn of
// the event loop, so that input and serial data go on between them.
void Shell::buildHiddenPagesLater() {
    hiddenPages_.setSingleShot(true);
    QObject::connect(&hiddenPages_, &QTimer::timeout, [this] {
        if (main_->view().buildNextPage()) {
            hiddenPages_.start(0);
        }
    });
    new FirstPaintWatch(*main_, [this] {
        if (!closing_) {
            hiddenPages_.start(kHiddenPagesDelayMs);
        }
    });
}

// The event log's day files, written by their own thread so the window never waits on the
// disk. Without a home folder the log stays in memory only.
void Shell::startEventLogFiles() {
    const auto folder = record::logDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        return;
    }
    logWriter_ = std::make_unique<record::LogWriter>(record::DailyLogStore(folder));
    form_->Record.Log.setSink(logWriter_.get());
}

Shell::~Shell() {
    // The serial threads end before anything they could post to goes away.
    comm_->ClosePort();
    if (connectionCheck_.joinable()) {
        connectionCheck_.join(); // its report, posted to the window, is dropped with it
    }
    clock_.reset();
    log_.reset();
    about_.reset();
    main_.reset();
}

// A call made while another is under way only runs its handler: the outer one repaints.
bool Shell::enterDispatch(const std::function<void()>& handler) {
    if (dispatching_) {
        runReported(handler);
        return false;
    }
    dispatching_ = true;
    runReported(handler);
    return true;
}

void Shell::dispatch(const std::function<void()>& handler) {
    if (!enterDispatch(handler)) {
        return;
    }
    sync();
    dispatching_ = false;
}

// The sequencer's 20 ms tick, the status poll's timer and the transmit queue running dry
// mostly change nothing a person can see, and repainting every widget after each cost more
// CPU than the rest of the program. Their effect on the timers applies at once; the windows
// follow within kTickRepaintMs, or sooner with any other event (a reply, a click), which
// repaints them in full.
void Shell::dispatchRoutine(const std::function<void()>& handler) {
    if (!enterDispatch(handler)) {
        return;
    }
    if (form_->CloseRequested) {
        sync();
    } else {
        syncTimers();
        repaintSoon();
    }
    dispatching_ = false;
}

// The repaint a timer left waiting is done by the last tick before the kTickRepaintMs are up,
// so that it costs no wake-up of its own; tickRepaint_ does it when no such tick comes (the
// sequencer stopped, or its tick came late). While a frame awaits its answer, the reply
// repaints everything when it comes, about 110 ms after the tick that sent the frame: the
// repaint is left to it, and to tickRepaint_ should no reply come.
void Shell::repaintSoon() {
    if (!tickRepaint_.isActive()) {
        tickRepaint_.start();
        repaintWaiting_.start();
        return;
    }
    if (form_->Sequencer.ActiveCommand != 0) {
        return;
    }
    const int untilTick = clock_->timer(ModelClock::Which::Timer1).remainingTime();
    if (untilTick >= 0 && repaintWaiting_.elapsed() + untilTick >= kTickRepaintMs) {
        sync();
    }
}

void Shell::runReported(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const form::Exception& e) {
        boxes_.showError(form::errorReportText(e, form_->EnglishUi),
                         e.detail().in(form_->EnglishUi));
    } catch (const std::exception& e) {
        boxes_.showError(form::errorReportText(e.what()));
    }
}

void Shell::sync() {
    if (form_->CloseRequested && !closing_) {
        main_->close(); // ends in windowClosed()
        return;
    }
    if (closing_) {
        return;
    }
    tickRepaint_.stop(); // the windows are brought up to date now
    qtLanguage_.follow(form_->EnglishUi);
    main_->refresh();
    syncStayOnTop();
    syncAbout();
    syncLogWindow();
    syncConnectionCheck();
    syncTimers();
}

void Shell::syncTimers() {
    clock_->sync();
}

// The About window is pinned with the main window: otherwise a pinned main window keeps it
// out of sight behind.
void Shell::syncStayOnTop() {
    if (form_->StayOnTop == stayOnTop_) {
        return;
    }
    stayOnTop_ = form_->StayOnTop;
    pinWindow(*main_, stayOnTop_);
    pinWindow(*about_, stayOnTop_);
}

void Shell::syncAbout() {
    about_->refresh();
    if (form_->About.BringToFront) {
        form_->About.BringToFront = false;
        about_->raise();
        about_->activateWindow();
    }
}

void Shell::syncLogWindow() {
    if (!form_->LogWindowRequested) {
        return;
    }
    form_->LogWindowRequested = false;
    if (!log_) {
        log_ = std::make_unique<LogWindow>(
            *form_, main_.get(), [this] { dispatch([this] { form_->ReportMenuItemClick(); }); });
    }
    log_->present();
}

// The connection check blocks for seconds: it runs on a thread of its own, and its report
// comes back to this thread, shown in a box that leaves the window usable.
void Shell::syncConnectionCheck() {
    if (form_->ConnectionCheckRequested.empty()) {
        return;
    }
    const std::string port = std::exchange(form_->ConnectionCheckRequested, {});
    if (connectionCheck_.joinable()) {
        return; // one is under way; its report comes
    }
    connectionCheck_ = std::thread([this, port] {
        ui::ConnectionReport report = ui::checkConnection(port);
        QMetaObject::invokeMethod(
            main_.get(),
            [this, report = std::move(report)] {
                connectionCheck_.join();
                boxes_.showNotice(ui::connectionReportText(report, form_->EnglishUi), {});
            },
            Qt::QueuedConnection);
    });
}

void Shell::start() {
    dispatch([this] { form_->FormCreate(); });
    if (!options_.port.empty()) {
        dispatch([this] { selectPort(options_.port); });
    }
    if (!options_.lang.empty()) {
        form::Button& language = options_.lang == "en" ? form_->BitBtn3 : form_->BitBtn2;
        dispatch([&language] { language.click(); });
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = main_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        main_->move(frame.topLeft());
    }
    dispatch([this] { form_->Visible = true; });
    if (!options_.file.empty()) {
        dispatch([this] { openStartFile(); });
    }
    if (options_.tab > 0) {
        dispatch([this] { form_->PageControl1.ActivePageIndex = options_.tab - 1; });
    }
    if (options_.connect) {
        dispatch([this] { form_->InSwitch.click(); });
    }
    if (!options_.measureKpv.empty()) {
        services_.answerQuestionsYes([this](std::function<void()> yes) {
            QTimer::singleShot(0, main_.get(), [this, yes] { dispatch(yes); });
        });
        measurements_ = std::make_unique<StartMeasurements>(
            *form_, options_.measureKpv, [this](const std::function<void()>& f) { dispatch(f); });
    }
}

// The file the command line names, handled as the load or open command would handle the
// same file chosen in its dialog; its errors are reported like theirs.
void Shell::openStartFile() {
    switch (startFileKind(options_.file)) {
    case StartFileKind::Waveform:
        form_->loadWaveformFile(options_.file);
        break;
    case StartFileKind::Parameters:
        form_->openParameterFile(options_.file, true);
        break;
    case StartFileKind::None:
        break;
    }
}

// Picks the device as the user would in the list.
void Shell::selectPort(const std::string& device) {
    const std::vector<std::string>& items = form_->ComboBox1.Items;
    const auto found = std::find(items.begin(), items.end(), device);
    if (found != items.end()) {
        form_->ComboBox1.select(static_cast<int>(found - items.begin()));
    }
}

// Closing the window ends the program: the serial threads stop and the loop quits.
void Shell::windowClosed() {
    closing_ = true;
    dispatch([this] { form_->ProgramExit(); });
    tickRepaint_.stop();
    comm_->ClosePort();
    clock_->stop();
    hiddenPages_.stop();
    about_->close();
    QCoreApplication::quit();
}

bool Shell::saveScreenshot(const QString& file) {
    return main_->grab().save(file, "PNG");
}

} // namespace pellam::app
