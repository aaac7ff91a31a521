// The waveform file's commands on the window model: save and load through the file dialogs,
// the replot after a load, and what a cancelled dialog and a failing file leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/errors.h"
#include "form/text_lines.h"
#include "support/temp_dir.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

// A window fixture with a buffer filler, a load helper that drives the open dialog, a header
// builder and a temporary folder.
class WaveformCommands : public WindowTest {
protected:
    // Each element holds index × 3 + offset, so a value reveals its element. With offset −32767,
    // element 0 is −32767 and element 250 is 750 − 32767 = −32017.
    void fillSamples(std::int32_t offset) {
        for (std::size_t i = 0; i < window.Scope.ScopeSamples.size(); ++i) {
            window.Scope.ScopeSamples[i] = static_cast<std::int32_t>(i) * 3 + offset;
        }
    }

    // Button9 opens the load dialog, and choose answers it with the path, which runs the load.
    void load(const std::string& path) {
        window.Button9.click();
        services.choose(path);
    }

    // Builds the five header lines with CH1 index 1 and CH2 index 8. The default period gives a
    // cycle of 2 at 80 us.
    std::string header(const std::string& period = "Sampling period:2*80us") {
        return "Soft version:1.6  /Driver Firmware:2.02\r\n" + period +
               "\r\nCH1:1.Iv\r\nCH2:8.ActPos\r\nCH1   ,CH2   \r\n";
    }

    TempDir dir;
};

// The dialog is answered with trace.txt, but the file is written as trace.osc. Its 255 lines are 5
// header lines and 250 rows, and the first row pairs element 0 with element 250.
TEST_F(WaveformCommands, SavedAndLoadedBackTheTraceReturnsAsStored) {
    window.versionEdit.Text = "2.02";
    window.Drive.DriveVersion = 202;
    window.CycleEdit.Text = "3";
    fillSamples(-32767);
    const auto saved = window.Scope.ScopeSamples;
    window.Button8.click();
    ASSERT_TRUE(services.openDialog);
    EXPECT_TRUE(services.openDialog->save);
    EXPECT_EQ(services.openDialog->filter, "(波形文件)*.osc|*.osc");
    services.choose(dir.file("trace.txt"));
    const std::vector<std::string> lines = splitLines(readBytes(dir.file("trace.osc")));
    ASSERT_EQ(lines.size(), 255u);
    EXPECT_EQ(lines[0], "Soft version:1.6  /Driver Firmware:2.02");
    EXPECT_EQ(lines[1], "Sampling period:3*80us");
    EXPECT_EQ(lines[2], "CH1:4.PREF");
    EXPECT_EQ(lines[3], "CH2:5.PFDB");
    EXPECT_EQ(lines[5], "-32767,-32017");

    // The buffer, cycle and channel lists are changed before the load, so that each one the load
    // restores can be seen.
    fillSamples(7);
    const auto before = window.Scope.ScopeSamples;
    window.CycleEdit.Text = "1";
    window.CH1ComboBox.ItemIndex = 0;
    window.CH2ComboBox.ItemIndex = 0;
    const auto revision = window.Chart1.Revision;
    window.Button9.click();
    EXPECT_FALSE(services.openDialog->save);
    EXPECT_EQ(services.openDialog->filter, " (波形文件)*.osc|*.osc");
    services.choose(dir.file("trace.osc"));
    // Elements 0 to 499 come back exactly as they were saved.
    for (std::size_t i = 0; i < 500; ++i) {
        EXPECT_EQ(window.Scope.ScopeSamples[i], saved[i]) << i;
    }
    // Channel 2's last two samples are not in the file: its last stored sample is held
    // there, not the previous trace's two points.
    EXPECT_EQ(window.Scope.ScopeSamples[500], saved[499]);
    EXPECT_EQ(window.Scope.ScopeSamples[501], saved[499]);
    EXPECT_NE(before[501], saved[499]);
    // The cycle 3 and the *80us label come back from the file's period line. The axis title is 3 ×
    // 80 = 240 us, and the channel lists take the file's indices 4 and 5.
    EXPECT_EQ(window.CycleEdit.Text, "3");
    EXPECT_EQ(window.Label84.Caption, "*80us");
    EXPECT_EQ(window.Chart1.BottomAxisTitle, "Timer=N*240us");
    EXPECT_EQ(window.CH1ComboBox.ItemIndex, 4);
    EXPECT_EQ(window.CH2ComboBox.ItemIndex, 5);
    EXPECT_GT(window.Chart1.Revision, revision);
    EXPECT_EQ(window.Chart1.Series1.Points[0].Y, -32767);
    // Point k of the second series is element 251 + k, so points 248 to 250 show elements 499 to
    // 501.
    EXPECT_EQ(window.Chart1.Series2.Points[248].Y, saved[499]);
    EXPECT_EQ(window.Chart1.Series2.Points[249].Y, saved[499]);
    EXPECT_EQ(window.Chart1.Series2.Points[250].Y, saved[499]);
}

// A drive version of 800 writes the period as 62.5 us. Loading that file while the drive reports
// 202 still sets the label and the axis title from the file.
TEST_F(WaveformCommands, PeriodOfAFastDriveTravelsWithTheFile) {
    window.Drive.DriveVersion = 800;
    window.Button8.click();
    services.choose(dir.file("fast"));
    EXPECT_EQ(splitLines(readBytes(dir.file("fast.osc")))[1], "Sampling period:1*62.5us");
    window.Drive.DriveVersion = 202;
    window.Label84.Caption = "*80us";
    load(dir.file("fast.osc"));
    EXPECT_EQ(window.Label84.Caption, "*62.5us");
    EXPECT_EQ(window.Chart1.BottomAxisTitle, "Timer=N*62.5us");
}

// A file of header lines only sets the cycle, title and channel lists. It leaves the buffer as it
// was but still replots it, which the raised revision and point 3 show.
TEST_F(WaveformCommands, HeaderOnlyFileSetsTheSettingsAndReplotsTheBuffer) {
    fillSamples(1);
    const auto before = window.Scope.ScopeSamples;
    writeBytes(dir.file("h.osc"), header());
    const auto revision = window.Chart1.Revision;
    load(dir.file("h.osc"));
    EXPECT_EQ(window.CycleEdit.Text, "2");
    EXPECT_EQ(window.Chart1.BottomAxisTitle, "Timer=N*160us");
    EXPECT_EQ(window.CH1ComboBox.ItemIndex, 1);
    EXPECT_EQ(window.CH2ComboBox.ItemIndex, 8);
    EXPECT_EQ(window.Scope.ScopeSamples, before);
    EXPECT_GT(window.Chart1.Revision, revision);
    EXPECT_EQ(window.Chart1.Series1.Points[3].Y, before[3]);
}

// Indices 9 and −1 fall outside the lists, and both lists end with no selection, at −1.
TEST_F(WaveformCommands, ChannelIndexOutsideTheListLeavesNoSelection) {
    writeBytes(dir.file("c.osc"), "v\r\nSampling period:1*80us\r\nCH1:9.X\r\nCH2:-1.Y\r\nh\r\n");
    load(dir.file("c.osc"));
    EXPECT_EQ(window.CH1ComboBox.ItemIndex, -1);
    EXPECT_EQ(window.CH2ComboBox.ItemIndex, -1);
}

// Row "11,12" stores elements 0 and 250. In row "13,x", 13 reaches element 1 before x fails, so
// element 251 keeps 251 × 3 and element 2 keeps 6. The header's CH2 index 8 is already applied,
// and no replot happens.
TEST_F(WaveformCommands, BadValueKeepsWhatWasSetBeforeAndDoesNotReplot) {
    fillSamples(0);
    writeBytes(dir.file("r.osc"), header() + "11,12\r\n13,x\r\n15,16\r\n");
    const auto revision = window.Chart1.Revision;
    window.Button9.click();
    try {
        services.choose(dir.file("r.osc"));
        ADD_FAILURE() << "no error";
    } catch (const form::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    EXPECT_EQ(window.Scope.ScopeSamples[0], 11);
    EXPECT_EQ(window.Scope.ScopeSamples[250], 12);
    EXPECT_EQ(window.Scope.ScopeSamples[1], 13);
    EXPECT_EQ(window.Scope.ScopeSamples[251], 251 * 3);
    EXPECT_EQ(window.Scope.ScopeSamples[2], 6);
    EXPECT_EQ(window.CH2ComboBox.ItemIndex, 8);
    EXPECT_EQ(window.Chart1.Revision, revision);

    // The cycle "4" and the label "*fastus" are set before the period fails to convert. The axis
    // title keeps the 2 × 80 = 160 us from the previous load.
    writeBytes(dir.file("p.osc"), header("Sampling period:4*fastus"));
    window.Button9.click();
    EXPECT_THROW(services.choose(dir.file("p.osc")), form::EConvertError);
    EXPECT_EQ(window.CycleEdit.Text, "4");
    EXPECT_EQ(window.Label84.Caption, "*fastus");
    EXPECT_EQ(window.Chart1.BottomAxisTitle, "Timer=N*160us");
}

// Choosing a folder throws an input/output error, and the buffer, the memo text and the cycle all
// keep their values.
TEST_F(WaveformCommands, FileThatCannotBeOpenedChangesNothing) {
    fillSamples(5);
    const auto before = window.Scope.ScopeSamples;
    window.Memo1.setText("kept");
    window.Button9.click();
    try {
        services.choose(dir.path().string());
        ADD_FAILURE() << "no error";
    } catch (const form::EInOutError& e) {
        EXPECT_STREQ(e.what(), "Not a regular file (a folder)");
    }
    EXPECT_EQ(window.Scope.ScopeSamples, before);
    EXPECT_EQ(window.Memo1.Lines, std::vector<std::string>{"kept"});
    EXPECT_EQ(window.CycleEdit.Text, "1");
}

// Cancelling the save dialog leaves the memo holding the 255 lines built at the press, but writes
// no file. Cancelling the load dialog leaves the buffer unchanged.
TEST_F(WaveformCommands, CancelledDialogsWriteAndLoadNothing) {
    window.Button8.click();
    services.cancel();
    EXPECT_EQ(window.Memo1.Lines.size(), 255u) << "the text is built before the dialog";
    EXPECT_EQ(dir.entryCount(), 0u);
    fillSamples(9);
    const auto before = window.Scope.ScopeSamples;
    window.Button9.click();
    services.cancel();
    EXPECT_EQ(window.Scope.ScopeSamples, before);
}

} // namespace
} // namespace pellam::testing
