// The session report in the running program against the simulated drive: each capture keeps
// the picture of the trace just plotted (not the chart as it was before the block came),
// and the log window's "导出报告" saves the page with those pictures. The page is left in the
// build directory as gui-report.html, to be looked at in a browser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "app/shell.h"
#include "drive/control_word.h"
#include "files/text_file.h"
#include "gui/chart_picture.h"
#include "qt_app.h"
#include "record/html_text.h"
#include "simulated_drive.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

TEST(ReportView, EachCaptureKeepsItsOwnPictureAndTheLogWindowExportsThem) {
    qtApp();
    sim::SimulatedDrive drive({.paced = true});
    drive.start();
    app::Options options;
    options.port = drive.devicePath();
    options.connect = true;
    app::Shell shell(options);
    shell.start();
    ui::TFrmMain& frm = shell.form();
    gui::FormWindow& window = shell.mainWindow();
    const auto idle = [&] {
        return frm.Sequencer.ActiveCommand == 0 || frm.Sequencer.ActiveCommand == 128;
    };
    ASSERT_TRUE(runUntil([&] { return frm.Record.DriveVersionText == "2.03" && idle(); }));

    drive.setAlarmBits(pellam::drive::StatusUndervoltage);
    ASSERT_TRUE(runUntil([&] { return frm.UndervoltageImage.Visible; }));
    window.findChild<QPushButton*>("RestSwitch")->click();
    ASSERT_TRUE(runUntil([&] { return !frm.UndervoltageImage.Visible && idle(); }));
    auto* kpv = window.findChild<QLineEdit*>("KpVEdit");
    kpv->setText("1500");
    emit kpv->textEdited("1500");
    window.findChild<QPushButton*>("Button4")->click();
    ASSERT_TRUE(runUntil([&] { return frm.Sequencer.SpeedGroupWrite == 0 && idle(); }));

    // The motor turning, so that the trace shows something.
    auto* speed = window.findChild<QLineEdit*>("Speed_SetEdit");
    speed->setText("300");
    emit speed->textEdited("300");
    window.findChild<QPushButton*>("SpeedSetButton")->click();
    ASSERT_TRUE(runUntil([&] { return frm.Sequencer.RequestedAction == 0 && idle(); }));
    window.findChild<QPushButton*>("RunSwitch")->click();
    ASSERT_TRUE(runUntil([&] { return frm.Sequencer.RequestedAction == 0 && idle(); }));

    auto* plot = window.findChild<QCustomPlot*>("Chart1");
    ASSERT_NE(plot, nullptr);
    const QByteArray before = gui::chartPng(*plot);
    window.findChild<QPushButton*>("Button2")->click();
    ASSERT_TRUE(runUntil([&] { return frm.Record.TracesTaken == 1; }));
    const std::string first = frm.Record.Traces.back().png;
    // The chart as it shows the trace, not as it was before the block came (the pictures are
    // too long to print).
    EXPECT_TRUE(first == gui::chartPng(*plot).toStdString());
    EXPECT_TRUE(first != before.toStdString());

    shell.dispatch([&] { frm.LogMenuItem.click(); });
    QPushButton* exportButton = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "LogWindow" && top->isVisible()) {
            exportButton = top->findChild<QPushButton*>("LogExportReport");
        }
    }
    ASSERT_NE(exportButton, nullptr);
    EXPECT_EQ(exportButton->text(), "导出报告");
    exportButton->click();
    QFileDialog* save = static_cast<app::QtUiServices&>(frm.Services).fileDialogs().openDialog();
    ASSERT_NE(save, nullptr);
    TempDir dir; // a new name: the dialog would ask before replacing a file
    save->selectFile(QString::fromStdString(dir.file("report")));
    static_cast<QDialog*>(save)->accept();

    const std::string page = files::readWholeFile(dir.file("report.html"));
    EXPECT_NE(page.find("data:image/png;base64," + record::base64(first) + "\""),
              std::string::npos);
    EXPECT_NE(page.find("<td>欠压/UnderV</td>"), std::string::npos);
    EXPECT_NE(page.find(" → 1500</td>"), std::string::npos);
    std::filesystem::copy_file(dir.file("report.html"), "gui-report.html",
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace
} // namespace pellam::testing
