#include <gtest/gtest.h>

#include "drive/parameter_table.h"
#include "form/errors.h"
#include "protocol/command_vocabulary.h"
#include "protocol/link_fixture.h"
#include "ui/protocol/parameter_io.h"

namespace pellam::testing {
namespace {

class Vocabulary : public LinkTest {
protected:
    // The frame a command gets when a group stage has taken its controls (for values held
    // at the stage) and the send step builds it; "none" when it sends nothing.
    std::string frame(int code) {
        for (const drive::ParameterRow* row : drive::rowsForWriteCode(code)) {
            if (row->source == drive::Source::Stage) {
                ui::takeFromControl(form, *row);
            }
        }
        const auto built = ui::buildFrame(form, code);
        return built ? hex(*built) : "none";
    }
};

TEST_F(Vocabulary, FixedFrames) {
    const struct {
        int command;
        const char* frame;
    } cases[] = {{73, "49 00 00 49"},  {74, "4A 00 00 4A"},  {82, "52 00 00 52"},
                 {87, "57 00 00 57"},  {128, "80 00 80"},    {253, "00 00 10 10"},
                 {254, "00 00 01 01"}, {255, "00 00 00 00"}, {3, "none"},
                 {99, "none"},         {0, "none"},          {256, "none"}};
    for (const auto& c : cases) {
        EXPECT_EQ(frame(c.command), c.frame) << c.command;
    }
}

TEST_F(Vocabulary, ParameterFramesScaleTheControls) {
    const struct {
        form::Edit ui::TFrmMain::*edit;
        const char* text;
        int command;
        const char* frame;
    } cases[] = {
        {&ui::TFrmMain::Speed_SetEdit, "1000", 6, "06 15 55 70"},
        {&ui::TFrmMain::Speed_SetEdit, "-1000", 6, "06 EA AB 9B"},
        {&ui::TFrmMain::Speed_SetEdit, "5500", 6, "06 75 55 D0"},
        {&ui::TFrmMain::VLimitEdit, "3000", 29, "1D 40 00 5D"},
        {&ui::TFrmMain::VLimitEdit, "5000", 29, "1D 6A AA 31"},
        {&ui::TFrmMain::ILimitEdit, "300", 18, "12 1D 4C 7B"},
        {&ui::TFrmMain::T_ReEdit, "100", 35, "23 09 C4 F0"},
        {&ui::TFrmMain::Iq_SetEdit, "300", 8, "08 1D 4C 71"},
        {&ui::TFrmMain::Uart_IqNEdit, "150", 48, "30 0E A6 E4"},
        {&ui::TFrmMain::Ele_gear_NumEdit, "40000", 49, "31 9C 40 0D"},
        {&ui::TFrmMain::Ele_gear_DenEdit, "1", 50, "32 00 01 33"},
        {&ui::TFrmMain::Pos_SetEdit, "-1", 5, "05 FF FF 03"},
        {&ui::TFrmMain::KpPEdit, "300", 26, "1A 01 2C 47"},
        {&ui::TFrmMain::DataEdit, "-1000", 16, "10 FC 18 24"},
        {&ui::TFrmMain::CycleEdit, "3", 14, "0E 00 03 11"},
        {&ui::TFrmMain::IqLimitEdit, "32000", 24, "18 7D 00 95"},
    };
    for (const auto& c : cases) {
        (form.*c.edit).Text = c.text;
        EXPECT_EQ(frame(c.command), c.frame) << c.text << " under " << c.command;
    }
    // Values read when the frame is built are kept as held values.
    EXPECT_EQ(form.Held.Speed_Set, 30037);
    EXPECT_EQ(form.Held.Pos_Set, -1);
    EXPECT_EQ(form.Held.Iq_Set, 7500);
}

TEST_F(Vocabulary, RampsTravelInOneRegister) {
    form.PosAccEdit.Text = "10";
    form.PosDecEdit.Text = "20";
    EXPECT_EQ(frame(9), "09 0A 14 27");
    form.SpdAccEdit.Text = "1";
    form.SpdDecEdit.Text = "255";
    EXPECT_EQ(frame(10), "0A 01 FF 0A");
    // A byte that does not fit is refused, neither cut to 8 bits nor carried.
    form.PosAccEdit.Text = "300";
    EXPECT_THROW(frame(9), form::ERangeError);
    form.SpdDecEdit.Text = "300";
    EXPECT_THROW(frame(10), form::ERangeError);
}

TEST_F(Vocabulary, ChoicesWordsAndStepTime) {
    form.Pos_Mode0RadioButton.setChecked(true);
    EXPECT_EQ(frame(51), "33 00 01 34");
    form.Pos_Mode1RadioButton.setChecked(true);
    EXPECT_EQ(frame(51), "33 00 00 33");

    form.EncoderN1RadioButton.setChecked(true);
    EXPECT_EQ(frame(36), "24 00 01 25");
    EXPECT_EQ(form.Held.EncoderN, 1);

    form.Held.Con_word = 0xC4;
    form.Held.Enb_word = 0x60;
    EXPECT_EQ(frame(2), "02 00 C4 C6");
    EXPECT_EQ(frame(1), "01 00 60 61");

    form.TimeEdit.Text = "10";
    form.ControlMode = 1;
    EXPECT_EQ(frame(17), "11 40 0A 5B");
    form.TimeEdit.Text = "3000";
    form.ControlMode = 4;
    EXPECT_EQ(frame(17), "11 80 00 91");

    const struct {
        int ch1;
        int ch2;
        const char* frame;
    } channels[] = {
        {0, 8, "0F 00 E0 EF"}, {8, 0, "0F 00 0E 1D"}, {4, 5, "0F 00 98 A7"}, {6, 7, "0F 00 CB DA"}};
    for (const auto& c : channels) {
        form.CH1ComboBox.ItemIndex = c.ch1;
        form.CH2ComboBox.ItemIndex = c.ch2;
        EXPECT_EQ(frame(15), c.frame) << c.ch1 << "," << c.ch2;
    }
}

TEST_F(Vocabulary, FactoryValues) {
    form.EncPprEdit.Text = "2500";
    form.Enc_PolesEdit.Text = "4";
    form.Held.Enc_Poles = 2; // the drive's before the write: not used
    form.Enc_Offset_tempEdit.Text = "90";
    EXPECT_EQ(frame(32), "20 09 C4 ED");
    EXPECT_EQ(frame(33), "21 02 71 94"); // 625 counts
    EXPECT_EQ(form.Held.Enc_OffsetDegrees, 90);

    form.current_scaleEdit.Text = "2";
    EXPECT_EQ(frame(85), "55 00 14 69");
    EXPECT_EQ(form.current_scaleEdit.Text, "2.0"); // the user sees the completed text
    form.current_scaleEdit.Text = "2.5";
    EXPECT_EQ(frame(85), "55 00 19 6E");
    form.current_scaleEdit.Text = "2.";
    EXPECT_EQ(frame(85), "55 00 14 69"); // 2.0 A, not 0.2 A
    EXPECT_EQ(form.current_scaleEdit.Text, "2.0");
    form.current_scaleEdit.Text = "2.55"; // not 25.5 A: refused with the range
    try {
        frame(85);
        ADD_FAILURE() << "2.55 was not refused";
    } catch (const form::ERangeError& e) {
        EXPECT_STREQ(e.what(), "参数超出范围：\n额定输出电流 \"2.55\" （0.0~3276.7）");
    }

    // The second current-limit frame carries the first copy.
    form.IqLimitEdit.Text = "7";
    form.Held.IqLimit = 5;
    EXPECT_EQ(frame(21), "15 00 05 1A");
    EXPECT_EQ(form.Held.IqLimit2, 7);

    form.Enc_PolesEdit.Text = "0"; // the pole pairs about to be written, not the held ones
    EXPECT_THROW(frame(33), form::ERangeError);
    form.Enc_Offset_tempEdit.Text = "9.5";
    EXPECT_THROW(frame(33), form::EConvertError); // the text fails before the division
}

} // namespace
} // namespace pellam::testing
