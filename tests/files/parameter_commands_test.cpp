// The parameter file's commands on the window model: save and open through the file
// dialogs, what a cancelled dialog and a failing file leave behind, and how a load sets the
// words, the mode, the control source and the rated voltage.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drive/parameter_table.h"
#include "files/code_page.h"
#include "files/parameter_file.h"
#include "form/errors.h"
#include "form/text_lines.h"
#include "protocol/frame_codec.h"
#include "support/temp_dir.h"
#include "ui/files/parameter_values.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

// Everything an open sets, as one comparable value.
struct Shown {
    std::vector<std::string> edits;
    bool posSlope, spdSlope, pulseRev, pulseAndDirection, doublePulse, wireSaving, ordinary;
    int mode, source, ratedVoltage;
    std::string controlLabel, version;
    std::int32_t driveVersion;
    std::int16_t encoderN, conWord, enbWord, controlMode;
    bool operator==(const Shown&) const = default;
};

class ParameterCommands : public WindowTest {
protected:
    Shown shown() {
        Shown s{};
        for (const drive::ParameterRow& row : drive::fileRows()) {
            if (drive::showsInEdit(row)) {
                s.edits.push_back(window.control<form::Edit>(row.control).Text);
            }
        }
        s.posSlope = window.Pos_Slope_ONCheckBox.checked();
        s.spdSlope = window.Spd_Slope_ONCheckBox.checked();
        s.pulseRev = window.Pulse_REVCheckBox.checked();
        s.pulseAndDirection = window.Pos_Mode0RadioButton.checked();
        s.doublePulse = window.Pos_Mode1RadioButton.checked();
        s.wireSaving = window.EncoderN1RadioButton.checked();
        s.ordinary = window.EncoderN2RadioButton.checked();
        s.mode = window.ControlModeComboBox.ItemIndex;
        s.source = window.ControlComboBox.ItemIndex;
        s.ratedVoltage = window.RatedVoltageComboBox.ItemIndex;
        s.controlLabel = window.ControlLabel.Caption;
        s.version = window.versionEdit.Text;
        s.driveVersion = window.Drive.DriveVersion;
        s.encoderN = window.Held.EncoderN;
        s.conWord = window.Held.Con_word;
        s.enbWord = window.Held.Enb_word;
        s.controlMode = window.ControlMode;
        return s;
    }

    // Every control of the set given a value of its own; `seed` makes two sets differ.
    void fillControls(int seed, int ratedVoltage) {
        int i = seed;
        for (const drive::ParameterRow& row : drive::fileRows()) {
            if (drive::showsInEdit(row)) {
                window.control<form::Edit>(row.control).Text = std::to_string(++i);
            }
        }
        const bool odd = seed % 2 != 0;
        window.Pos_Slope_ONCheckBox.setChecked(odd);
        window.Spd_Slope_ONCheckBox.setChecked(!odd);
        window.Pulse_REVCheckBox.setChecked(odd);
        (odd ? window.Pos_Mode1RadioButton : window.Pos_Mode0RadioButton).setChecked(true);
        window.Held.EncoderN = odd ? 1 : 0;
        (odd ? window.EncoderN1RadioButton : window.EncoderN2RadioButton).setChecked(true);
        window.ControlModeComboBox.ItemIndex = seed % 7;
        window.ControlComboBox.ItemIndex = odd ? 1 : 0;
        window.ControlLabel.Caption = odd ? "外部控制" : "PC控制";
        window.RatedVoltageComboBox.ItemIndex = ratedVoltage;
    }

    // Writes a parameter file of the given key lines under a 2.02 drive's header.
    std::string parameterFile(const std::vector<std::string>& keyLines,
                              const std::string& name = "set.par") {
        std::string text = "Soft version:1.6\r\nDrive version:2.02\r\nSave time:x\r\n";
        for (const std::string& line : keyLines) {
            text += line + "\r\n";
        }
        writeBytes(dir.file(name), files::utf8ToGbk(text));
        return dir.file(name);
    }

    void open(const std::string& path) {
        window.Button15.click();
        services.choose(path);
    }

    TempDir dir;
};

TEST_F(ParameterCommands, SavedAndOpenedAgainEveryControlComesBack) {
    for (const int ratedVoltage : {0, 1, 2}) {
        for (const auto& [version, number] : {std::pair{"2.03", 203}, std::pair{"8.00", 800}}) {
            window.versionEdit.Text = version;
            window.Drive.DriveVersion = number;
            fillControls(ratedVoltage * 2 + 1, ratedVoltage);
            window.Button16.click();
            ASSERT_TRUE(services.openDialog);
            EXPECT_TRUE(services.openDialog->save);
            EXPECT_EQ(services.openDialog->filter, "(数据文件)*.par|*.par");
            services.choose(dir.file("setup.txt"));
            const Shown saved = shown();

            fillControls(ratedVoltage * 2 + 2, (ratedVoltage + 1) % 3);
            window.versionEdit.Text = "9.99";
            window.Drive.DriveVersion = 999;
            window.Button15.click();
            EXPECT_FALSE(services.openDialog->save);
            EXPECT_EQ(services.openDialog->filter, " (数据文件)*.par|*.par");
            services.choose(dir.file("setup.par"));
            EXPECT_EQ(shown(), saved) << "rated voltage " << ratedVoltage << ", " << version;
        }
    }
    EXPECT_EQ(dir.entryCount(), 1u) << "setup.txt was saved as setup.par";
}

TEST_F(ParameterCommands, SavedFileHoldsTheControlsAsShown) {
    window.KpPEdit.Text = "  120";
    window.KiIqEdit.Text = "中文";
    window.ControlModeComboBox.ItemIndex = 4; // mode 5
    window.Pos_Slope_ONCheckBox.setChecked(true);
    window.Spd_Slope_ONCheckBox.setChecked(true);
    window.Held.Con_word = 0x7F01; // bits 8 to 15 and the old mode bits go
    window.Held.Enb_word = 0x1F05; // bits 0 to 4 and 7 stay
    window.ControlComboBox.ItemIndex = 1;
    window.Button16.click();
    services.choose(dir.file("a"));
    const std::string bytes = readBytes(dir.file("a.par"));
    const std::vector<std::string> lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[1], "Drive version:0");
    EXPECT_EQ(lines[2].size(), std::string("Save time:2024-01-01 00:00:00").size());
    EXPECT_EQ(lines[6], "EncoderN     =0");
    EXPECT_EQ(lines[11], "Con_word     =204");
    EXPECT_EQ(lines[12], "Enb_word     =37");
    EXPECT_EQ(lines[13], "Pos_Mode     =0");
    EXPECT_EQ(lines[23], "KpP          =  120");
    EXPECT_EQ(lines[37], "KiIq         =\xD6\xD0\xCE\xC4"); // GBK on disk
    EXPECT_EQ(window.ControlMode, 5);
}

TEST_F(ParameterCommands, CancelledSaveWritesNothingButTheWordsAreRecomputed) {
    window.ControlModeComboBox.ItemIndex = 3; // mode 4
    window.Pulse_REVCheckBox.setChecked(true);
    window.N3.click();
    ASSERT_TRUE(services.openDialog);
    EXPECT_EQ(services.openDialog->filter, "(数据文件)*.par|*.par");
    services.cancel();
    EXPECT_EQ(window.Memo1.Lines.size(), 38u);
    EXPECT_EQ(window.Held.Con_word, 0x04);
    EXPECT_EQ(window.Held.Enb_word, 0x40);
    EXPECT_EQ(window.ControlMode, 4);
    EXPECT_EQ(dir.entryCount(), 0u);
}

TEST_F(ParameterCommands, FailingSaveRaisesTheRuntimeText) {
    window.Button16.click();
    try {
        services.choose(dir.file("missing/setup.txt"));
        ADD_FAILURE() << "no error";
    } catch (const form::EInOutError& e) {
        // The full path as the system writes it (on Windows with backslashes throughout).
        const std::string named =
            std::filesystem::path(dir.file("missing/setup.par")).lexically_normal().string();
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + named + "\". No such file or directory");
    }
}

TEST_F(ParameterCommands, FileThatCannotBeOpenedChangesNothing) {
    window.KpPEdit.Text = "5";
    window.Memo1.setText("kept");
    const Shown before = shown();
    window.Button15.click();
    try {
        services.choose(dir.file("nothing.par"));
        ADD_FAILURE() << "no error";
    } catch (const form::EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(window.Memo1.Lines, std::vector<std::string>{"kept"});
}

TEST_F(ParameterCommands, ControlWordSetsModeAndRampBoxes) {
    const struct {
        const char* value;
        int mode;
        bool posSlope, spdSlope;
        std::int16_t held;
    } cases[] = {
        {"3", 7, false, false, 3},    {"2", 6, false, false, 2},      {"8", 4, false, false, 8},
        {"32", 1, false, false, 32},  {"12", 5, false, false, 12},    {"48", 3, false, false, 48},
        {"460", 5, true, true, 0xCC}, {"-128", 1, false, true, 0x80},
    };
    for (const auto& c : cases) {
        open(parameterFile({std::string("Con_word     =") + c.value}));
        EXPECT_EQ(window.ControlMode, c.mode) << c.value;
        EXPECT_EQ(window.ControlModeComboBox.ItemIndex, c.mode - 1) << c.value;
        EXPECT_EQ(window.Pos_Slope_ONCheckBox.checked(), c.posSlope) << c.value;
        EXPECT_EQ(window.Spd_Slope_ONCheckBox.checked(), c.spdSlope) << c.value;
        EXPECT_EQ(window.Held.Con_word, c.held) << c.value;
    }
}

TEST_F(ParameterCommands, EnableWordSetsSourceAndDirectionInTheLanguageInForce) {
    open(parameterFile({"Enb_word     =96"}));
    EXPECT_EQ(window.ControlComboBox.ItemIndex, 1);
    EXPECT_EQ(window.ControlLabel.Caption, "外部控制");
    EXPECT_TRUE(window.Pulse_REVCheckBox.checked());
    window.EnglishUi = true;
    open(parameterFile({"Enb_word     =287"})); // 0x11F: low 8 bits 0x1F
    EXPECT_EQ(window.ControlComboBox.ItemIndex, 0);
    EXPECT_EQ(window.ControlLabel.Caption, "PC Control");
    EXPECT_FALSE(window.Pulse_REVCheckBox.checked());
    EXPECT_EQ(window.Held.Enb_word, 0x1F);
}

TEST_F(ParameterCommands, RatedVoltageComesBackAsTheIndexSaved) {
    const struct {
        const char* version;
        const char* value;
        int entry;
    } cases[] = {
        {"0", "0", 0}, {"0", "1", 1},     {"0", "2", 2},    {"8.00", "2", 2},
        {"0", "3", 1}, {"7.99", "-1", 1}, {"8.00", "3", 0}, {"8.00", "65536", 0},
    };
    for (const auto& c : cases) {
        window.RatedVoltageComboBox.ItemIndex = -1;
        const std::string text = std::string("a\r\nDrive version:") + c.version +
                                 "\r\nb\r\nRatedVoltage =" + c.value + "\r\n";
        writeBytes(dir.file("v.par"), text);
        open(dir.file("v.par"));
        EXPECT_EQ(window.RatedVoltageComboBox.ItemIndex, c.entry) << c.version << " " << c.value;
    }
}

TEST_F(ParameterCommands, KeyLinesAreMatchedExactlyAndAppliedInFileOrder) {
    window.KdPEdit.Text = "untouched";
    // Through the menu: the button's mode refresh would force pulse and direction on a 2.02.
    window.N2.click();
    services.choose(parameterFile({"KpP   =  120  ", "kpp          =1", " KpP=2", "KpP 3", "KfP=4",
                                   "KfP=5", "Pos_Mode     =65536", "EncoderN     =2"}));
    EXPECT_EQ(window.KpPEdit.Text, "  120");
    EXPECT_EQ(window.KfPEdit.Text, "5");
    EXPECT_EQ(window.KdPEdit.Text, "untouched");
    EXPECT_TRUE(window.Pos_Mode1RadioButton.checked()); // low 16 bits zero: double pulse
    EXPECT_FALSE(window.Pos_Mode0RadioButton.checked());
    EXPECT_TRUE(window.EncoderN2RadioButton.checked());
    EXPECT_EQ(window.Held.EncoderN, 2);
    EXPECT_EQ(window.Drive.DriveVersion, 202);
    EXPECT_EQ(window.versionEdit.Text, "2.02");
}

// A bad number stops the load where it stands: the lines before it stay applied, and the
// button's mode refresh does not run.
TEST_F(ParameterCommands, BadNumberStopsTheLoadAfterTheLinesBeforeIt) {
    window.KdPEdit.Text = "old";
    ASSERT_TRUE(window.GroupBox3.Enabled);
    window.Button15.click();
    try {
        services.choose(
            parameterFile({"KpP=11", "Con_word     =4", "Pos_Mode     =abc", "KdP=22"}));
        ADD_FAILURE() << "no error";
    } catch (const form::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
    EXPECT_EQ(window.KpPEdit.Text, "11");
    EXPECT_EQ(window.ControlModeComboBox.ItemIndex, 3);
    EXPECT_EQ(window.KdPEdit.Text, "old");
    EXPECT_TRUE(window.GroupBox3.Enabled) << "the mode refresh ran";

    writeBytes(dir.file("v.par"), "a\r\nDrive version:2.x\r\nb\r\nKpP=1\r\n");
    window.Button15.click();
    EXPECT_THROW(services.choose(dir.file("v.par")), form::EConvertError);
    EXPECT_EQ(window.versionEdit.Text, "2.x");
    EXPECT_EQ(window.KpPEdit.Text, "11");
}

TEST_F(ParameterCommands, OnlyTheButtonRefreshesTheModeLayout) {
    const std::string path = parameterFile({"Con_word     =4"}); // speed figures
    window.N2.click();
    EXPECT_EQ(services.openDialog->filter, " (数据文件)*.par|*.par");
    services.choose(path);
    EXPECT_EQ(window.ControlMode, 4);
    EXPECT_TRUE(window.GroupBox3.Enabled);
    open(path);
    EXPECT_FALSE(window.GroupBox3.Enabled);
    EXPECT_TRUE(window.Panel3.Enabled);
}

TEST_F(ParameterCommands, CancelledOpenChangesNothing) {
    window.Memo1.setText("kept");
    const Shown before = shown();
    window.Button15.click();
    services.cancel();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(window.Memo1.Lines, std::vector<std::string>{"kept"});
}

// The file stores the encoder type the drive has (last read, written or loaded), not a radio
// button clicked since: the buttons are only a choice until the factory group is written.
TEST_F(ParameterCommands, TheFileStoresTheHeldEncoderTypeNotTheRadioButtons) {
    window.InSwitch.click();
    comm.receive(protocol::HexTextToBytes("49 49") + protocol::BuildCommandFrame(164, 1));
    EXPECT_TRUE(window.EncoderN1RadioButton.checked());
    window.EncoderN2RadioButton.click(); // "普通", not written
    window.Button16.click();
    services.choose(dir.file("held"));
    EXPECT_EQ(splitLines(readBytes(dir.file("held.par")))[6], "EncoderN     =1");
}

class ConnectedFileOpen : public ParameterCommands {
protected:
    // A 2.03 drive under PC control, read whole.
    ConnectedFileOpen() {
        window.InSwitch.click();
        comm.receive(protocol::HexTextToBytes("4A 4A") + protocol::BuildCommandFrame(0x4A, 203));
        comm.receive(protocol::HexTextToBytes("49 49") + protocol::BuildCommandFrame(129, 0) +
                     protocol::BuildCommandFrame(130, 0x10));
        window.ParameterSetRead(); // as after the whole set
    }

    std::string fileFrom(const std::string& version, const std::vector<std::string>& keyLines) {
        std::string text = "Soft version:1.6\r\nDrive version:" + version + "\r\nSave time:x\r\n";
        for (const std::string& line : keyLines) {
            text += line + "\r\n";
        }
        writeBytes(dir.file("other.par"), text);
        return dir.file("other.par");
    }

    // A whole file of another drive version: the window's own set, with KpP changed.
    std::string wholeFileFrom(const std::string& version, const std::string& kpp) {
        std::vector<files::ParameterValue> values = ui::shownFileValues(window);
        for (files::ParameterValue& value : values) {
            if (value.key == "KpP") {
                value.value = kpp;
            }
        }
        writeBytes(dir.file("other.par"), files::buildParameterText({version, {}, values}));
        return dir.file("other.par");
    }
};

// A file whose words say external control and mode 4: while the drive runs under PC
// control the window goes on saying so and RUN and STOP stay usable; the file's choices
// are what the next write sends, tinted as unsent; once sent, the window shows them.
TEST_F(ConnectedFileOpen, TheDrivesControlSourceStaysShownUntilTheFilesIsSent) {
    ASSERT_EQ(window.ControlLabel.Caption, "PC控制");
    open(fileFrom("2.03", {"Con_word     =4", "Enb_word     =32"}));
    EXPECT_EQ(window.ControlLabel.Caption, "PC控制");
    EXPECT_TRUE(window.RunSwitch.Enabled);
    EXPECT_TRUE(window.StopSwitch.Enabled);
    EXPECT_EQ(window.ControlComboBox.ItemIndex, 1);
    EXPECT_EQ(window.Held.Enb_word, 0x20);
    EXPECT_NE(window.ControlComboBox.Color, form::clDefault);
    EXPECT_EQ(window.ControlComboBox.Hint, "驱动器：PC控制");
    EXPECT_NE(window.ControlModeComboBox.Color, form::clDefault);
    EXPECT_EQ(window.ControlModeComboBox.Hint, "驱动器：2、位置数字给定");
    EXPECT_EQ(window.Pulse_REVCheckBox.Color, form::clDefault);

    window.Button7.click(); // the mode is sent; the source list still only a choice
    EXPECT_EQ(window.ControlLabel.Caption, "PC控制");
    EXPECT_TRUE(window.RunSwitch.Enabled);

    // The control source frame carries the file's choice: from then on it is the drive's.
    window.Timer1Timer();
    comm.receive(std::string("\x02\x00", 2));
    window.ControlChangeButton.click();
    EXPECT_EQ(window.ControlLabel.Caption, "外部控制");
    EXPECT_FALSE(window.RunSwitch.Enabled);
    EXPECT_FALSE(window.StopSwitch.Enabled);

    // Closed, the window shows what its list says.
    window.InSwitch.click();
    window.ControlComboBox.select(0);
    window.ControlModeRefresh();
    EXPECT_EQ(window.ControlLabel.Caption, "PC控制");
}

// The same write by write-all: its position group's Enb_word frame tells the drive.
TEST_F(ConnectedFileOpen, WriteAllSendsTheFilesSourceAndThenShowsIt) {
    open(fileFrom("2.03", {"Enb_word     =32"}));
    window.Ele_gear_NumEdit.Text = "1";
    window.Ele_gear_DenEdit.Text = "1";
    window.Enc_PolesEdit.Text = "4";
    window.WriteSwitch.click();
    ASSERT_EQ(services.questions.size(), 1u) << "the file lacked keys: write-all asks first";
    services.answer(true);
    ASSERT_EQ(window.Sequencer.WriteAllStage, 1);
    std::string enableFrame;
    for (int i = 0; i < 200 && enableFrame.empty(); ++i) {
        window.Timer1Timer();
        for (const std::string& frame : comm.takeSent()) {
            if (frame[0] == 1) {
                enableFrame = frame;
            }
            comm.receive(frame.substr(0, 1) + std::string(1, '\0'));
        }
        EXPECT_EQ(window.ControlLabel.Caption, enableFrame.empty() ? "PC控制" : "外部控制");
    }
    EXPECT_EQ(protocol::BytesToHexText(enableFrame), "01 00 20 21");
    EXPECT_FALSE(window.RunSwitch.Enabled);
}

// A file from an 8.00 drive opened while a 2.03 drive is connected: the window keeps the
// connected drive's version (its controls, its 80 us sample period) and names the file's.
TEST_F(ConnectedFileOpen, TheConnectedDrivesVersionStaysInForce) {
    open(wholeFileFrom("8.00", "7"));
    EXPECT_EQ(window.KpPEdit.Text, "7");
    EXPECT_EQ(window.versionEdit.Text, "2.03");
    EXPECT_EQ(window.Drive.DriveVersion, 203);
    EXPECT_EQ(window.Label84.Caption, "*80us");
    EXPECT_TRUE(window.EncoderN1RadioButton.Enabled);
    EXPECT_EQ(window.StatusMessageLabel.Caption,
              "参数文件来自驱动软件版本 8.00，已连接的驱动器为 2.03");
    window.BitBtn3.click();
    EXPECT_EQ(window.StatusMessageLabel.Caption,
              "The parameter file is from drive software 8.00; the connected drive has 2.03");

    // A file of the drive's own version says nothing; closed, the file's version applies.
    window.ShowStatusMessage({});
    open(wholeFileFrom("2.03", "7"));
    EXPECT_EQ(window.StatusMessageLabel.Caption, "");
    window.InSwitch.click();
    open(fileFrom("8.00", {}));
    EXPECT_EQ(window.versionEdit.Text, "8.00");
    EXPECT_EQ(window.Drive.DriveVersion, 800);
}

} // namespace
} // namespace pellam::testing
