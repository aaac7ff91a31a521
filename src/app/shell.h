#pragma once
// The running program around the window model: the serial component and its notification
// sink, the message boxes, the main and About windows, the model's timers, and the one
// dispatcher every call into the model goes through.
//
// Every tick of the model's timers runs through ModelClock (app/model_clock.h), which states
// the one rule of the ticks: data that has arrived is handled before any tick.
//
// The sequencer's 20 ms tick (Timer1), the status poll's timer (Timer2) and the serial
// component's routine notice that its transmit queue ran dry go through the same dispatcher
// but repaint the windows within kTickRepaintMs; every other event (a reply above all)
// repaints them at once.
//
// dispatch() runs a handler, shows an exception that leaves it in the error box titled
// "Pellam Servo", with the exception's detail (in the window's language) under its message
// (the event loop, the timers and the serial line go on), then brings the
// screen up to date with the model: both windows, the timers (started, stopped or given a
// new period as Timer1, Timer2 and Timer3 say), the stay-on-top order, the About window shown or
// raised, Qt's own texts in the window's language, and the window closed when the model asks
// for it.
//
// User-interface thread only.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/demo_drive.h"
#include "app/log_window.h"
#include "app/message_boxes.h"
#include "app/model_clock.h"
#include "app/options.h"
#include "app/qt_language.h"
#include "app/qt_notify_sink.h"
#include "app/qt_ui_services.h"
#include "app/start_measurements.h"
#include "gui/dispatcher.h"
#include "gui/form_window.h"
#include "record/log_writer.h"
#include "ui/frm_main.h"

namespace pellam::app {

class Shell : public gui::Dispatcher {
public:
    using PortFactory = std::function<std::unique_ptr<transport::CommPort>(transport::NotifySink&)>;
    using PortLister = QtUiServices::PortLister;

    // The real serial component and device list unless others are given (tests).
    explicit Shell(const Options& options, PortFactory makePort = {}, PortLister listPorts = {});
    ~Shell() override;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    void dispatch(const std::function<void()>& handler) override;

    // Start-up: the window's creation handler, the device the options pick selected in the
    // port list, the language button the options name pressed, the window shown centred on
    // the screen, the file the options name loaded, the port opened when asked. The tab
    // pages not shown get their widgets shortly after the window's first paint (or when
    // shown before that), so that neither the start nor the first look at a page waits.
    void start();

    ui::TFrmMain& form() { return *form_; }
    gui::FormWindow& mainWindow() { return *main_; }
    gui::FormWindow& aboutWindow() { return *about_; }
    MessageBoxes& boxes() { return boxes_; }
    const ModelClock& clock() const { return *clock_; }
    ModelClock& clock() { return *clock_; }

    // Saves the main window as it looks now; false when the file cannot be written.
    bool saveScreenshot(const QString& file);

private:
    void dispatchRoutine(const std::function<void()>& handler);
    bool enterDispatch(const std::function<void()>& handler);
    void repaintSoon();
    void runReported(const std::function<void()>& handler);
    void sync();
    void syncTimers();
    void syncStayOnTop();
    void syncAbout();
    void syncLogWindow();
    void syncConnectionCheck();
    void selectPort(const std::string& device);
    void openStartFile();
    void windowClosed();
    void startEventLogFiles();
    void buildHiddenPagesLater();

    Options options_;
    QtLanguage qtLanguage_;
    MessageBoxes boxes_;
    std::unique_ptr<DemoDrive> demo_;
    QtNotifySink sink_;
    std::unique_ptr<transport::CommPort> comm_;
    QtUiServices services_;
    std::unique_ptr<record::LogWriter> logWriter_; // outlives the window model that feeds it
    std::unique_ptr<ui::TFrmMain> form_;
    std::unique_ptr<gui::FormWindow> main_;
    std::unique_ptr<gui::FormWindow> about_;
    std::unique_ptr<LogWindow> log_;
    std::unique_ptr<ModelClock> clock_;
    std::unique_ptr<StartMeasurements> measurements_;
    std::thread connectionCheck_; // "检查连接" running; joined when its report is shown
    QTimer hiddenPages_;          // makes the pages not shown at start, one per turn of the loop
    // After a tick of Timer1 or Timer2, the repaint of the windows waits at most this long
    // for other events. A status poll's reply, which repaints in full, comes about 110 ms
    // after the tick that sent the poll (the reply itself and the 100 ms pause that ends
    // it): while polling, it does the repaint, and the wait never wakes the loop.
    static constexpr int kTickRepaintMs = 150;
    QTimer tickRepaint_;
    QElapsedTimer repaintWaiting_; // since the first timer tick the windows do not show yet
    bool dispatching_ = false;
    bool closing_ = false;
    bool stayOnTop_ = false;
};

} // namespace pellam::app
