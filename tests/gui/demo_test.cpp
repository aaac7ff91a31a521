// The whole program in demo mode: the shell with the real serial component, the simulated
// drive on a pseudo-terminal and the Qt event loop. Connecting from the command line reads
// the drive and keeps the live values on screen; a screenshot of it goes to the build
// directory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell.h"
#include "qt_app.h"

namespace pellam::testing {
namespace {

TEST(DemoMode, ConnectsToTheSimulatedDriveAndShowsItLive) {
    qtApp();
    app::Options options;
    options.demo = true;
    options.connect = true;
    app::Shell shell(options);
    shell.start();
    ui::TFrmMain& frm = shell.form();
    gui::FormWindow& window = shell.mainWindow();
    ASSERT_EQ(frm.InSwitch.Caption, "关闭串口") << "the simulated drive's device was opened";
    EXPECT_EQ(frm.ComboBox1.text().rfind("/dev/pts/", 0), 0u);

    const auto shown = [&](const char* name) {
        return window.findChild<QLineEdit*>(name)->text().toStdString();
    };
    ASSERT_TRUE(runUntil(
        [&] { return shown("versionEdit") == "2.03" && shown("VoltageEdit") != "0"; }, 10000));
    EXPECT_EQ(window.findChild<QLabel*>("StatusLabel")->text(), "停止");
    EXPECT_FALSE(window.findChild<QWidget*>("StatusONImage")->isHidden());

    // A speed set-point and the run button, as the user gives them, turn the motor.
    const auto idle = [&] {
        return frm.Sequencer.ActiveCommand == 0 || frm.Sequencer.ActiveCommand == 128;
    };
    auto* speed = window.findChild<QLineEdit*>("Speed_SetEdit");
    speed->setText("500");
    emit speed->textEdited("500");
    ASSERT_TRUE(runUntil(idle, 5000));
    window.findChild<QPushButton*>("SpeedSetButton")->click();
    ASSERT_TRUE(runUntil([&] { return frm.Sequencer.RequestedAction == 0 && idle(); }, 5000));
    window.findChild<QPushButton*>("RunSwitch")->click();
    ASSERT_TRUE(runUntil([&] { return shown("Vfb_tempEdit").size() >= 3; }, 10000));
    EXPECT_EQ(window.findChild<QLabel*>("StatusLabel")->text(), "运行");
    EXPECT_TRUE(window.grab().save(QStringLiteral("gui-demo.png")));
}

} // namespace
} // namespace pellam::testing
