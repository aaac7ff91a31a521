// The session report on the simulated drive at 57600 bit/s: an alarm raised and cleared, a
// group written, a trace captured, then "导出报告": the page holds each of them.
#include <gtest/gtest.h>

#include <string>

#include "drive/control_word.h"
#include "drive_fixture.h"
#include "files/text_file.h"
#include "record/html_text.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

class ReportE2e : public PacedDriveE2e {};

TEST_F(ReportE2e, TheReportHoldsTheAlarmTheWriteAndTheTrace) {
    connect();
    const std::string kpvBefore = window.KpVEdit.Text;
    const std::string kpvAfter = kpvBefore == "1234" ? "1235" : "1234";

    drive.setAlarmBits(pellam::drive::StatusOvervoltage);
    ASSERT_TRUE(runUntil([&] { return window.OvervoltageImage.Visible; }));
    window.RestSwitch.click();
    ASSERT_TRUE(runUntil([&] { return !window.OvervoltageImage.Visible; }));

    window.KpVEdit.Text = kpvAfter;
    window.Button4.click();
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    ASSERT_EQ(drive.registerValue(64), std::stoi(kpvAfter));

    window.Button2.click();
    ASSERT_TRUE(runUntil([&] { return window.Record.TracesTaken == 1; }));

    TempDir dir;
    window.ReportMenuItem.click();
    services.choose(dir.file("commissioning"));
    const std::string page = files::readWholeFile(dir.file("commissioning.html"));

    EXPECT_NE(page.find("<td>" + drive.devicePath() + " (已打开)</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>2.03</td>"), std::string::npos);
    // The alarm, raised and cleared.
    EXPECT_NE(page.find("<td>过压/OverV</td>"), std::string::npos);
    EXPECT_EQ(page.find(">仍在<"), std::string::npos);
    // The write: the drive's value before, the one written, confirmed; the set shows it.
    EXPECT_NE(page.find("<td class=\"value\">" + kpvBefore + " → " + kpvAfter +
                        "</td><td></td><td>已确认</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr class=\"changed\"><td>KpV</td><td>KpV</td><td class=\"value\">" +
                        kpvAfter + "</td><td class=\"value\">" + kpvAfter + "</td>"),
              std::string::npos);
    // The trace's picture, and the session's events, their kinds named in the report's
    // language.
    EXPECT_NE(page.find("src=\"data:image/png;base64," + record::base64("PNG of Chart1") + "\""),
              std::string::npos);
    for (const char* kind : {">打开串口<", ">驱动器版本<", ">读取参数<", ">报警出现<", ">报警清除<",
                             ">复位<", ">写入参数<", ">采集<"}) {
        EXPECT_NE(page.find(kind), std::string::npos) << kind;
    }
    EXPECT_NE(page.find("<li>发送帧："), std::string::npos);
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

} // namespace
} // namespace pellam::testing
