// The shell around the window model: the top-level error report and its boxes, message
// boxes that neither block nor pile up, the timers following the model, serial
// notifications delivered in order on the user-interface thread, the window state the
// model asks for, and the command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <thread>

#include "app/options.h"
#include "app/qt_notify_sink.h"
#include "app/shell.h"
#include "form/errors.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "protocol/sequencer_state.h"
#include "qt_app.h"
#include "support/fake_comm_port.h"
#include "transport/line_timing.h"

namespace pellam::testing {
namespace {

class ShellTest : public ::testing::Test {
protected:
    ShellTest() { qtApp(); }

    std::unique_ptr<app::Shell> makeShell(app::Options options = {}) {
        return std::make_unique<app::Shell>(
            options,
            [this](transport::NotifySink& shellSink) {
                sink = &shellSink;
                auto fake = std::make_unique<FakeCommPort>();
                port = fake.get();
                return fake;
            },
            [] {
                return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"};
            });
    }

    static std::vector<QMessageBox*> openBoxes() {
        std::vector<QMessageBox*> out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                out.push_back(box);
            }
        }
        return out;
    }
    static void closeAllBoxes() {
        for (QMessageBox* box : openBoxes()) {
            box->accept();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ~ShellTest() override { closeAllBoxes(); }

    FakeCommPort* port = nullptr;
    transport::NotifySink* sink = nullptr; // the shell's, where the serial threads post
};

using Which = app::ModelClock::Which;

TEST_F(ShellTest, AnErrorLeavingAHandlerIsReportedOnceAndTheProgramGoesOn) {
    auto shell = makeShell();
    shell->start();
    ui::TFrmMain& frm = shell->form();
    const auto failing = [&](const std::string& text) {
        return [&frm, text] {
            frm.StatusLabel.Caption = "changed before the error";
            throw form::EConvertError(text);
        };
    };
    shell->dispatch(failing("'1.5' is not a valid integer value"));
    shell->dispatch(failing("'1.5' is not a valid integer value")); // same text: no second box
    ASSERT_EQ(openBoxes().size(), 1u);
    QMessageBox* box = openBoxes().front();
    EXPECT_EQ(box->windowTitle(), "Pellam Servo");
    EXPECT_EQ(box->text(), "'1.5' is not a valid integer value.");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    // What the handler did before it failed is on screen.
    EXPECT_EQ(shell->mainWindow().findChild<QLabel*>("StatusLabel")->text(),
              "changed before the error");

    // Other errors get boxes of their own, any exception is reported.
    shell->dispatch([] { throw form::ECommsError("Error opening serial port"); });
    shell->dispatch([] { throw std::runtime_error("out of range"); });
    EXPECT_EQ(openBoxes().size(), 3u);
    EXPECT_EQ(shell->boxes().openCount(), 3);

    // Once the box is closed, the same error shows again.
    box->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell->boxes().openCount(), 2);
    shell->dispatch(failing("'1.5' is not a valid integer value"));
    EXPECT_EQ(shell->boxes().openCount(), 3);
}

TEST_F(ShellTest, MessagesDoNotBlockAndDoNotPileUp) {
    auto shell = makeShell();
    shell->start();
    int ticksAfter = 0;
    shell->dispatch([&] {
        shell->form().Services.showMessage("Input data Error!");
        shell->form().Services.showMessage("Input data Error!");
        ++ticksAfter; // reached: showing a box returned at once
    });
    EXPECT_EQ(ticksAfter, 1);
    ASSERT_EQ(openBoxes().size(), 1u);
    EXPECT_EQ(openBoxes().front()->text(), "Input data Error!");
    EXPECT_EQ(openBoxes().front()->windowTitle(), "Pellam Servo");
    EXPECT_EQ(openBoxes().front()->icon(), QMessageBox::NoIcon);
}

// An alarm's notice leaves the window usable: no box stands modal in front of STOP.
TEST_F(ShellTest, ANoticeLeavesTheWindowUsable) {
    auto shell = makeShell();
    shell->start();
    shell->dispatch([&] {
        shell->form().ShowStatusValue(0x80, 0x0004); // overvoltage
        ui::recordAlarmLamps(shell->form());         // the end of the status block
    });
    ASSERT_EQ(openBoxes().size(), 1u);
    const QMessageBox* box = openBoxes().front();
    EXPECT_EQ(box->text().section('\n', 0, 0), "驱动器报警：过压");
    EXPECT_FALSE(box->detailedText().isEmpty()) << "the guide's entry behind its button";
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The sequencer's tick and the status poll's timer repaint the windows only now and then (a
// reply repaints in full); what they changed must still reach the screen without any other
// event, whichever of the two runs, and when the polls go out on an open port and no reply
// comes.
TEST_F(ShellTest, WhatATimerChangesReachesTheScreenWithoutAnotherEvent) {
    struct Running {
        bool tick;
        bool poll;
        bool portOpen = false;
    };
    for (const Running running : {Running{true, false}, Running{false, true}, Running{true, true},
                                  Running{true, true, true}}) {
        auto shell = makeShell();
        shell->start();
        ui::TFrmMain& frm = shell->form();
        if (running.portOpen) {
            port->OpenPort();
        }
        shell->dispatch([&] {
            frm.Timer1.Enabled = running.tick;
            frm.Timer1.Interval = 20;
            frm.Timer2.Enabled = running.poll;
            frm.Timer2.Interval = 155;
            frm.Timer3.Enabled = false;
        });
        const auto* label = shell->mainWindow().findChild<QLabel*>("StatusLabel");
        for (const char* caption : {"changed by a timer", "changed again"}) {
            frm.StatusLabel.Caption = caption; // as a timer's handler would
            QElapsedTimer waited;
            waited.start();
            while (label->text() != caption && waited.elapsed() < 5000) {
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            }
            EXPECT_EQ(label->text(), caption) << "tick " << running.tick << ", poll "
                                              << running.poll << ", port " << running.portOpen;
        }
    }
}

TEST_F(ShellTest, TimersRunWhileTheModelSaysSo) {
    auto shell = makeShell();
    shell->start();
    ui::TFrmMain& frm = shell->form();
    const app::ModelClock& clock = shell->clock();
    EXPECT_TRUE(clock.timer(Which::Timer2).running()) << "Timer2 runs from the start";
    EXPECT_EQ(clock.timer(Which::Timer2).interval(), 1000);
    EXPECT_FALSE(clock.timer(Which::Timer1).running());

    shell->dispatch([&] {
        frm.Timer1.Enabled = true;
        frm.Timer1.Interval = 20;
        frm.Timer2.Interval = 155;
    });
    EXPECT_TRUE(clock.timer(Which::Timer1).running());
    EXPECT_EQ(clock.timer(Which::Timer1).interval(), 20);
    EXPECT_EQ(clock.timer(Which::Timer2).interval(), 155);

    shell->dispatch([&] {
        frm.Timer1.Enabled = false;
        frm.Timer2.Enabled = false;
    });
    EXPECT_FALSE(clock.timer(Which::Timer1).running());
    EXPECT_FALSE(clock.timer(Which::Timer2).running());
}

// A loop running late finds the reply that ends an exchange posted and its ticks overdue, and
// may take the ticks first: here the 16 ticks after the frame (the last of them the resend)
// come before the event loop delivers the reply. Each tick handles what has arrived before
// it counts, so the frame the reply answers never goes out again.
TEST_F(ShellTest, ALateLoopHandlesAWaitingReplyBeforeTheTicksItOwes) {
    auto shell = makeShell();
    shell->start();
    ui::TFrmMain& frm = shell->form();
    app::ModelClock& clock = shell->clock();
    shell->dispatch([&] { frm.InSwitch.click(); }); // opening the port asks for the version
    clock.tick(Which::Timer1);
    ASSERT_EQ(port->takeSent(), std::vector<std::string>{protocol::HexTextToBytes("4A 00 00 4A")});

    std::thread receiveThread([this] {
        sink->post([this] { port->receive(protocol::HexTextToBytes("4A 4A 4A 00 CA 14")); });
    });
    receiveThread.join();
    for (int i = 0; i < transport::ResendEveryTicks; ++i) {
        clock.tick(Which::Timer1);
    }
    QApplication::sendPostedEvents(); // the delivery the reply asked the event loop for

    EXPECT_EQ(frm.versionEdit.Text, "2.02");
    EXPECT_EQ(port->takeSent(), std::vector<std::string>{protocol::HexTextToBytes("49 00 00 49")})
        << "the version request was not sent again; the next request went once";
}

// A handler that runs an event loop of its own (a modal window would) does not stop the
// ticks, and the notifications posted meanwhile reach the window there.
TEST_F(ShellTest, TicksAndRepliesGoOnInsideAHandlersOwnEventLoop) {
    auto shell = makeShell();
    shell->start();
    ui::TFrmMain& frm = shell->form();
    shell->dispatch([&] {
        frm.Timer1.Enabled = true;
        frm.Timer1.Interval = 20;
        frm.Timer2.Enabled = false;
        frm.Timer3.Enabled = false;
    });
    bool delivered = false;
    shell->dispatch([&] {
        const int before = frm.Sequencer.SilentTicks;
        sink->post([&] { delivered = true; });
        QEventLoop nested;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (delivered && frm.Sequencer.SilentTicks > before + 5) {
                nested.quit();
            }
        });
        look.start(10);
        QTimer::singleShot(10'000, &nested, &QEventLoop::quit); // patience only
        nested.exec();
        EXPECT_TRUE(delivered);
        EXPECT_GT(frm.Sequencer.SilentTicks, before + 5) << "the ticks ran inside the loop";
    });
}

TEST_F(ShellTest, WindowStateFollowsTheModel) {
    auto shell = makeShell();
    shell->start();
    ui::TFrmMain& frm = shell->form();
    gui::FormWindow& main = shell->mainWindow();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), "Pellam Servo");

    const QRect before = main.geometry();
    shell->dispatch([&] { frm.StayOnTop = true; });
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(main.geometry(), before);
    EXPECT_TRUE(main.isVisible());
    shell->dispatch([&] { frm.StayOnTop = false; });
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // A pinned main window takes the About window along, shown or not.
    gui::FormWindow& about = shell->aboutWindow();
    shell->dispatch([&] { frm.StayOnTop = true; });
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    shell->dispatch([&] { frm.About.show(); });
    EXPECT_TRUE(about.isVisible());
    shell->dispatch([&] { frm.StayOnTop = false; });
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(about.isVisible()) << "unpinning keeps it shown";
    about.close();

    // About: not modal, one window, shown again after the user closed it.
    shell->dispatch([&] { frm.About.show(); });
    EXPECT_TRUE(shell->aboutWindow().isVisible());
    EXPECT_FALSE(shell->aboutWindow().isModal());
    EXPECT_EQ(shell->aboutWindow().windowTitle(), "About");
    shell->aboutWindow().close();
    EXPECT_FALSE(frm.About.Visible);
    shell->dispatch([&] { frm.About.show(); });
    shell->dispatch([&] { frm.About.show(); });
    EXPECT_TRUE(shell->aboutWindow().isVisible());
    int aboutWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        aboutWindows += w->isVisible() && w->windowTitle() == "About" ? 1 : 0;
    }
    EXPECT_EQ(aboutWindows, 1);

    // The exit command: the window closes and the serial line with it.
    port->OpenPort();
    shell->dispatch([&] { frm.CloseRequested = true; });
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(shell->aboutWindow().isVisible());
    EXPECT_FALSE(port->isOpen());
}

TEST_F(ShellTest, ClosingTheWindowThroughItsFrameClosesThePort) {
    auto shell = makeShell();
    shell->start();
    port->OpenPort();
    shell->mainWindow().close();
    EXPECT_FALSE(port->isOpen());
}

TEST_F(ShellTest, TheCommandLinePicksAndOpensAPortAsTheUserWould) {
    app::Options options;
    options.port = "/dev/pts/7";
    options.connect = true;
    auto shell = makeShell(options);
    shell->start();
    ui::TFrmMain& frm = shell->form();
    EXPECT_EQ(frm.ComboBox1.Items,
              (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/7"}));
    EXPECT_EQ(frm.ComboBox1.text(), "/dev/pts/7");
    EXPECT_EQ(port->CommName(), "/dev/pts/7");
    EXPECT_TRUE(port->isOpen());
    EXPECT_EQ(frm.InSwitch.Caption, "关闭串口");
    EXPECT_TRUE(shell->clock().timer(Which::Timer1).running());
    EXPECT_EQ(shell->clock().timer(Which::Timer1).interval(), 20);
    EXPECT_EQ(shell->clock().timer(Which::Timer2).interval(), 155);
    EXPECT_EQ(shell->mainWindow().findChild<QLineEdit*>("InStatus")->text(),
              " STATUS: /dev/pts/7 Opened ");
}

TEST_F(ShellTest, AFailedOpenIsReportedAndTheClickCanBeRepeated) {
    auto shell = makeShell();
    shell->start();
    port->failOpen = true;
    QPushButton* button = shell->mainWindow().findChild<QPushButton*>("InSwitch");
    button->click();
    button->click();
    ASSERT_EQ(openBoxes().size(), 1u);
    EXPECT_EQ(openBoxes().front()->text(), "Error opening serial port.");
    EXPECT_TRUE(openBoxes().front()->informativeText().isEmpty());
    EXPECT_EQ(button->text(), "打开串口");
    EXPECT_FALSE(shell->clock().timer(Which::Timer1).running());
    EXPECT_EQ(port->openCalls, 2);
    port->failOpen = false;
    button->click();
    EXPECT_TRUE(port->isOpen());
    EXPECT_EQ(button->text(), "关闭串口");
}

TEST_F(ShellTest, ThePagesNotShownAreMadeSoonAfterTheFirstPaint) {
    auto shell = makeShell();
    shell->start();
    QWidget& window = shell->mainWindow();
    EXPECT_EQ(window.findChild<QWidget*>("Chart1"), nullptr) << "not before the first paint";
    QElapsedTimer waited;
    waited.start();
    while (window.findChild<QWidget*>("Factory_OpenEdit") == nullptr && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_NE(window.findChild<QWidget*>("Chart1"), nullptr);
    EXPECT_NE(window.findChild<QWidget*>("Factory_OpenEdit"), nullptr);
    EXPECT_EQ(shell->form().PageControl1.ActivePageIndex, 0) << "the first page stays in front";
}

TEST_F(ShellTest, AnErrorsReasonIsShownUnderItsTextInTheWindowsLanguage) {
    auto shell = makeShell();
    shell->start();
    port->failOpen = true;
    port->failDetail = {"权限不够", "Permission denied"};
    shell->dispatch([&] { shell->form().InSwitch.click(); });
    shell->dispatch([&] {
        shell->form().EnglishUi = true;
        shell->form().InSwitch.Caption = "Open COM";
    });
    shell->dispatch([&] { shell->form().InSwitch.click(); });
    ASSERT_EQ(openBoxes().size(), 2u) << "same text, another reason: a box each";
    QStringList reasons;
    for (const QMessageBox* box : openBoxes()) {
        EXPECT_EQ(box->text(), "Error opening serial port.");
        reasons << box->informativeText();
    }
    reasons.sort();
    EXPECT_EQ(reasons, (QStringList{"Permission denied", "权限不够"}));
}

// What a file or a drive said is shown as it is: markup as text, a NUL as "\0" with the rest
// of the text after it, in the message and in its detail.
TEST_F(ShellTest, BoxesShowTheirTextsAsPlainTextAndWhole) {
    auto shell = makeShell();
    shell->start();
    shell->dispatch([] {
        throw form::EConvertError(
            std::string("'<b>8.00</b>\0tail' is not a valid integer value", 47),
            {"<i>原因</i>", "<i>why</i>"});
    });
    shell->dispatch([&] { shell->form().Services.showMessage(std::string("<u>x</u>\0y", 10)); });
    const std::vector<QMessageBox*> boxes = openBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    QStringList texts;
    for (QMessageBox* box : boxes) {
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        texts << box->text();
        if (!box->informativeText().isEmpty()) {
            EXPECT_EQ(box->informativeText(), "<i>原因</i>");
            auto* detail = box->findChild<QLabel*>("qt_msgbox_informativelabel");
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->textFormat(), Qt::PlainText);
        }
    }
    texts.sort();
    EXPECT_EQ(texts,
              (QStringList{"'<b>8.00</b>\\0tail' is not a valid integer value.", "<u>x</u>\\0y"}));
}

// A question does not block; only Yes runs what was asked about, through the dispatcher.
TEST_F(ShellTest, AQuestionRunsItsActionOnlyOnYes) {
    auto shell = makeShell();
    shell->start();
    int yes = 0;
    for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
        shell->dispatch([&] {
            shell->form().Services.askToConfirm("Write all parameters anyway?", [&] { ++yes; });
        });
        const std::vector<QMessageBox*> boxes = openBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->icon(), QMessageBox::Question);
        EXPECT_EQ(boxes[0]->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(yes, 0) << "nothing before the answer";
        boxes[0]->button(button)->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(yes, 1);
}

TEST_F(ShellTest, TheExtraPortIsListedOnceAfterTheSystemPorts) {
    app::MessageBoxes boxes;
    app::QtUiServices services(boxes, [] { return std::vector<std::string>{"/dev/ttyS0"}; });
    EXPECT_EQ(services.serialPorts(), (std::vector<std::string>{"/dev/ttyS0"}));
    services.setExtraPort("/dev/pts/4");
    EXPECT_EQ(services.serialPorts(), (std::vector<std::string>{"/dev/ttyS0", "/dev/pts/4"}));
    services.setExtraPort("/dev/ttyS0");
    EXPECT_EQ(services.serialPorts(), (std::vector<std::string>{"/dev/ttyS0"}));
}

// Routine notifications (every third here) keep their place among the others and reach the
// dispatcher that may repaint later. What has arrived is delivered on the user-interface
// thread by the event loop or, sooner, by deliverArrived (as before a tick); each only once.
TEST_F(ShellTest, NotificationsRunOnTheUserInterfaceThreadInPostingOrder) {
    std::vector<int> order;
    std::vector<int> routine;
    bool allOnUiThread = true;
    const auto deliverer = [&](bool isRoutine) {
        return [&, isRoutine](const std::function<void()>& call) {
            allOnUiThread = allOnUiThread && QThread::currentThread() == qtApp().thread();
            call();
            if (isRoutine) {
                routine.push_back(order.back());
            }
        };
    };
    app::QtNotifySink qtSink(deliverer(false), deliverer(true));
    constexpr int kCount = 500;
    const auto postFrom = [&](int first, int last) {
        std::thread poster([&] {
            for (int i = first; i < last; ++i) {
                auto call = [&order, i] { order.push_back(i); };
                EXPECT_TRUE(i % 3 == 0 ? qtSink.postRoutine(call) : qtSink.post(call));
            }
        });
        poster.join();
    };
    postFrom(0, kCount / 2);
    EXPECT_TRUE(order.empty()) << "nothing runs before the event loop delivers it";
    qtSink.deliverArrived();
    EXPECT_EQ(order.size(), static_cast<std::size_t>(kCount / 2));
    postFrom(kCount / 2, kCount);
    QApplication::sendPostedEvents();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
    ASSERT_EQ(routine.size(), static_cast<std::size_t>((kCount + 2) / 3));
    for (std::size_t i = 0; i < routine.size(); ++i) {
        EXPECT_EQ(routine[i], static_cast<int>(3 * i));
    }
    EXPECT_TRUE(allOnUiThread);
}

TEST(Options, CommandLines) {
    const struct {
        std::vector<std::string> args;
        std::string error;
        bool demo;
        std::string port;
        bool connect;
        std::string screenshot;
        int delay;
    } cases[] = {
        {{}, "", false, "", false, "", 1500},
        {{"--demo", "--connect"}, "", true, "", true, "", 1500},
        {{"--port", "/dev/serial/by-id/usb-x"},
         "",
         false,
         "/dev/serial/by-id/usb-x",
         false,
         "",
         1500},
        {{"--screenshot", "a.png", "--screenshot-delay", "300"},
         "",
         false,
         "",
         false,
         "a.png",
         300},
        {{"--port"}, "--port needs a value", false, "", false, "", 1500},
        {{"--port", "--connect"}, "--port needs a value", false, "", false, "", 1500},
        {{"--connect", "--screenshot", "--demo"},
         "--screenshot needs a value",
         false,
         "",
         false,
         "",
         1500},
        {{"--screenshot-delay", "soon"},
         "--screenshot-delay needs a number of milliseconds",
         false,
         "",
         false,
         "",
         1500},
        {{"--demo", "--port", "/dev/ttyS0"},
         "--demo and --port both pick the port; give one of them",
         true,
         "/dev/ttyS0",
         false,
         "",
         1500},
        {{"--verbose"}, "unknown option --verbose", false, "", false, "", 1500},
    };
    for (const auto& c : cases) {
        const app::ParsedOptions parsed = app::parseOptions(c.args);
        EXPECT_EQ(parsed.error, c.error);
        if (!c.error.empty()) {
            continue;
        }
        EXPECT_EQ(parsed.options.demo, c.demo);
        EXPECT_EQ(parsed.options.port, c.port);
        EXPECT_EQ(parsed.options.connect, c.connect);
        EXPECT_EQ(parsed.options.screenshot, c.screenshot);
        EXPECT_EQ(parsed.options.screenshotDelayMs, c.delay);
    }
    EXPECT_TRUE(app::parseOptions({"--help"}).options.help);
    EXPECT_TRUE(app::parseOptions({"--connect", "--version"}).options.version);
    EXPECT_FALSE(app::parseOptions({"--connect"}).options.version);
}

// The start page and the measurements for screenshots of the tuning page.
TEST(Options, StartPageAndMeasurements) {
    const struct {
        std::vector<std::string> args;
        std::string error;
        int tab;
        std::vector<int> kpv;
    } cases[] = {
        {{"--tab", "4", "--measure", "1000,2000,1500"}, "", 4, {1000, 2000, 1500}},
        {{"--measure", "800"}, "", 0, {800}},
        {{"--tab", "0"}, "--tab needs a page number from 1 to 4", 0, {}},
        {{"--tab", "5"}, "--tab needs a page number from 1 to 4", 0, {}},
        {{"--tab", "1,2"}, "--tab needs a page number from 1 to 4", 0, {}},
        {{"--tab"}, "--tab needs a value", 0, {}},
        {{"--measure", "1000,"},
         "--measure needs KpV values from 0 to 32767, separated by commas",
         0,
         {}},
        {{"--measure", "40000"},
         "--measure needs KpV values from 0 to 32767, separated by commas",
         0,
         {}},
        {{"--measure", "-5"},
         "--measure needs KpV values from 0 to 32767, separated by commas",
         0,
         {}},
    };
    for (const auto& c : cases) {
        const app::ParsedOptions parsed = app::parseOptions(c.args);
        EXPECT_EQ(parsed.error, c.error) << c.args.back();
        if (c.error.empty()) {
            EXPECT_EQ(parsed.options.tab, c.tab);
            EXPECT_EQ(parsed.options.measureKpv, c.kpv);
        }
    }
}

// The version comes from the build (project VERSION): a number, not a placeholder.
TEST(Options, VersionTextNamesTheProgramAndItsVersion) {
    EXPECT_THAT(app::versionText(),
                ::testing::MatchesRegex("pellam-servo [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"));
}

} // namespace
} // namespace pellam::testing
