/*
 * Checks how received blocks are sorted and decoded. `classifyReply` picks a `ReplyKind` from a
 * block's length, its header bytes and the code of the exchange in flight. The fixture tests then
 * pass blocks through the fake port's `receive` into the window. There they fill held values,
 * edits, check boxes, the status display, the version and the scope chart. When the matching reply
 * arrives, the sequencer's exchange state is cleared. `ScopeData` starts each test with a capture
 * in flight, and a scope block ends it.
 */
#include <gtest/gtest.h>

#include "form/errors.h"
#include "protocol/link_fixture.h"
#include "protocol/reply_decoder.h"

namespace pellam::testing {
namespace {

using protocol::classifyReply;
using protocol::ReplyKind;

// A 1004-byte scope block starting with the given bytes, the rest zero; or 1006 bytes.
std::string scopeBlock(const std::string& head, std::size_t length = 1004) {
    // If `head` is longer than `length`, `resize` cuts it to `length` bytes; otherwise the tail is
    // filled with zero bytes.
    std::string block = head;
    block.resize(length, '\0');
    return block;
}

// The pending code decides how the same bytes are read. For example, "49 49" acknowledges pending
// 73 (0x49) but is nothing when no exchange is pending. A parameter block, version reply or status
// block must be made of whole 4-byte groups, so a single extra byte turns each into None. A scope
// block is 1004 or 1006 bytes long.
TEST(ReplyKinds, ByLengthAndHeader) {
    const struct {
        std::string block;
        int pending;
        ReplyKind kind;
    } cases[] = {
        {bytes("1A 06"), 26, ReplyKind::Acknowledgement},
        {bytes("00 00"), 254, ReplyKind::Acknowledgement},
        {bytes("00 00"), 26, ReplyKind::Acknowledgement},
        {bytes("1B 00"), 26, ReplyKind::None},
        {bytes("49 49"), 73, ReplyKind::Acknowledgement}, // too short for a parameter block
        {bytes("49 49"), 0, ReplyKind::None},
        {bytes("49 49") + group(154, 300), 73, ReplyKind::ParameterBlock},
        {bytes("49 49") + group(154, 300) + bytes("00"), 73, ReplyKind::None},
        {bytes("4A 4A") + group(0x4A, 202), 74, ReplyKind::VersionReply},
        {bytes("4A 4A") + group(0x4A, 202) + group(0x4A, 202), 74, ReplyKind::None},
        {group(0x80, 1), 128, ReplyKind::StatusBlock},
        {group(0x80, 1) + group(0xE1, 48), 128, ReplyKind::StatusBlock},
        {group(0x80, 1) + bytes("00"), 128, ReplyKind::None},
        {group(0xE1, 48), 128, ReplyKind::None},
        {scopeBlock(""), 253, ReplyKind::ScopeBlock},
        {scopeBlock("", 1006), 253, ReplyKind::ScopeBlock},
        {scopeBlock("", 1005), 253, ReplyKind::None},
        {"", 0, ReplyKind::None},
        {bytes("80 00 80"), 128, ReplyKind::None},
        // Scope samples that happen to look like a status or a parameter block.
        {scopeBlock(group(0x80, 0) + group(0xE1, 48)), 253, ReplyKind::ScopeBlock},
        {scopeBlock(bytes("49 49") + group(154, 300), 1006), 253, ReplyKind::ScopeBlock},
    };
    // On a failure, the first 12 bytes are printed in hex to tell the case apart.
    for (const auto& c : cases) {
        EXPECT_EQ(classifyReply(c.block, c.pending), c.kind) << hex(c.block.substr(0, 12));
    }
}

// `LinkTest` already holds an open port with a known parameter set, and `receive` hands a block
// straight to the decoder.
class Decoder : public LinkTest {};

TEST_F(Decoder, AcknowledgementEndsOnlyItsExchange) {
    form.Sequencer.ActiveCommand = 26;
    form.Sequencer.ResendTicks = 7;
    form.Sequencer.SilentTicks = 40;
    // The code byte 0x1B does not match pending 26 (0x1A), so the exchange and its silence count
    // are left alone.
    receive(bytes("1B 00"));
    EXPECT_EQ(form.Sequencer.ActiveCommand, 26);
    EXPECT_EQ(form.Sequencer.SilentTicks, 40);
    // Only the first byte must match: the 06 after it is not checked.
    receive(bytes("1A 06"));
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
    EXPECT_EQ(form.Sequencer.ResendTicks, 0);
    EXPECT_EQ(form.Sequencer.SilentTicks, 0);
    form.Sequencer.ActiveCommand = 253;
    // "00 00" ends any pending exchange, here the scope request 253.
    receive(bytes("00 00"));
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
    receive(bytes("12 34 56"));
    EXPECT_EQ(form.RxCount, 2 + 2 + 2 + 3); // every block is counted
}

// Every group goes through a conversion before it is shown. Current-like values divide by 25
// (-7500 gives -300, 3750 gives 150, 2501 gives 100). The gear values are shown unsigned (-1 gives
// 65535). The current scale is shown in tenths (15 gives "1.5"). A time above 16384 shows the
// excess (16394 gives 10).
TEST_F(Decoder, ParameterBlockFillsHeldValuesAndControls) {
    form.Sequencer.ActiveCommand = 73;
    form.Sequencer.SilentTicks = 30;
    std::string block = bytes("49 49");
    const struct {
        int code;
        int value;
        form::Edit ui::TFrmMain::*edit;
        const char* shown;
    } rows[] = {
        {133, -5, &ui::TFrmMain::Pos_SetEdit, "-5"},
        {134, -5461, &ui::TFrmMain::Speed_SetEdit, "-1000"},
        {136, -7500, &ui::TFrmMain::Iq_SetEdit, "-300"},
        {144, -1000, &ui::TFrmMain::DataEdit, "-1000"},
        {145, 16394, &ui::TFrmMain::TimeEdit, "10"},
        {146, 7500, &ui::TFrmMain::ILimitEdit, "300"},
        {150, 11, &ui::TFrmMain::KpIqEdit, "11"},
        {151, 12, &ui::TFrmMain::KiIqEdit, "12"},
        {152, 32000, &ui::TFrmMain::IqLimitEdit, "32000"},
        {154, 300, &ui::TFrmMain::KpPEdit, "300"},
        {155, 13, &ui::TFrmMain::KdPEdit, "13"},
        {156, 14, &ui::TFrmMain::KfPEdit, "14"},
        {157, 8000, &ui::TFrmMain::VLimitEdit, "1464"},
        {160, 2500, &ui::TFrmMain::EncPprEdit, "2500"},
        {163, 2501, &ui::TFrmMain::T_ReEdit, "100"},
        {176, 3750, &ui::TFrmMain::Uart_IqNEdit, "150"},
        {177, -1, &ui::TFrmMain::Ele_gear_NumEdit, "65535"},
        {178, -32768, &ui::TFrmMain::Ele_gear_DenEdit, "32768"},
        {192, 15, &ui::TFrmMain::KpVEdit, "15"},
        {193, 16, &ui::TFrmMain::KiVEdit, "16"},
        {194, 17, &ui::TFrmMain::KdVEdit, "17"},
        {208, 18, &ui::TFrmMain::Pos_completeEdit, "18"},
        {211, 19, &ui::TFrmMain::AI_repairPEdit, "19"},
        {212, 20, &ui::TFrmMain::AI_repairNEdit, "20"},
        {213, 15, &ui::TFrmMain::current_scaleEdit, "1.5"},
        {214, 21, &ui::TFrmMain::AI_deadEdit, "21"},
    };
    for (const auto& r : rows) {
        block += group(r.code, r.value);
    }
    // Each ramp word packs two boxes, high byte then low byte. So 0x0A14 gives position ramps 10
    // and 20, and 556 (0x022C) gives speed ramps 2 and 44.
    block += group(137, 0x0A14) + group(138, 556);
    block += group(147, 99) + group(148, 99) + group(149, 99); // second copies: no effect
    block += group(0xF0, 5);                                   // unknown code: ignored
    std::string damaged = group(155, 77);
    damaged[3] = static_cast<char>(damaged[3] + 1); // wrong checksum: skipped
    block += damaged;
    receive(block);

    for (const auto& r : rows) {
        EXPECT_EQ((form.*r.edit).Text, r.shown) << r.code;
    }
    EXPECT_EQ(form.PosAccEdit.Text, "10");
    EXPECT_EQ(form.PosDecEdit.Text, "20");
    EXPECT_EQ(form.SpdAccEdit.Text, "2");
    EXPECT_EQ(form.SpdDecEdit.Text, "44");
    // Held values keep the raw register numbers (`Speed_Set` -5461, `VLimit` 8000), while the
    // edits show the converted ones. Only the gear values are held unsigned.
    const drive::HeldValues& held = form.Held;
    EXPECT_EQ(held.Speed_Set, -5461);
    EXPECT_EQ(held.VLimit, 8000);
    EXPECT_EQ(held.Ele_gear_Num, 65535);
    EXPECT_EQ(held.Ele_gear_Den, 32768);
    EXPECT_EQ(held.T_Re, 2501);
    EXPECT_EQ(held.SpdDec, 44);
    EXPECT_EQ(held.KdP, 13);
    EXPECT_EQ(held.KpIq2, 0);
    EXPECT_EQ(held.IqLimit2, 0);
    EXPECT_EQ(held.RatedCurrent, 15);
    // A parameter block ends the read exchange and fills the progress bar.
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
    EXPECT_EQ(form.Sequencer.SilentTicks, 0);
    EXPECT_EQ(form.ProgressBar1.Position, 100);

    // A time at or below 16384 leaves the edit alone; 5 shows as ".5".
    receive(bytes("49 49") + group(145, 100) + group(213, 5));
    EXPECT_EQ(form.TimeEdit.Text, "10");
    EXPECT_EQ(form.current_scaleEdit.Text, ".5");
}

// In the control word, bit 0x40 sets the position ramp box and bit 0x80 sets the speed ramp box.
// The combo index is the control mode minus one: 0x50 gives mode 2 and index 1, while 0x83 gives
// mode 7 and index 6. In the enable word, 0x60 checks pulse reversal and selects external control,
// and 0 clears both.
TEST_F(Decoder, WordsAndChoices) {
    form.Drive.DriveVersion = 203; // older drives have no pulse input mode to show
    int posClicks = 0;
    int spdClicks = 0;
    form.Pos_Slope_ONCheckBox.OnClick = [&] { ++posClicks; };
    form.Spd_Slope_ONCheckBox.OnClick = [&] { ++spdClicks; };

    receive(bytes("49 49") + group(130, 0x0050) + group(129, 0x0060) + group(179, 1) +
            group(164, 1));
    EXPECT_EQ(form.Held.Con_word, 0x50);
    EXPECT_EQ(form.ControlMode, 2);
    EXPECT_EQ(form.ControlModeComboBox.ItemIndex, 1);
    EXPECT_TRUE(form.Pos_Slope_ONCheckBox.checked());
    EXPECT_FALSE(form.Spd_Slope_ONCheckBox.checked());
    EXPECT_EQ(form.Held.Enb_word, 0x60);
    EXPECT_TRUE(form.Pulse_REVCheckBox.checked());
    EXPECT_EQ(form.ControlComboBox.ItemIndex, 1);
    EXPECT_EQ(form.ControlLabel.Caption, "外部控制");
    EXPECT_TRUE(form.Pos_Mode0RadioButton.checked());
    EXPECT_FALSE(form.Pos_Mode1RadioButton.checked());
    EXPECT_TRUE(form.EncoderN1RadioButton.checked());
    EXPECT_FALSE(form.EncoderN2RadioButton.checked());
    EXPECT_EQ(form.Held.EncoderN, 1);

    // The control caption follows the language chosen at the moment the block is decoded.
    form.EnglishUi = true;
    // A mode word of 0 selects the second radio button and 1 selects the first. The encoder choice
    // 2 selects the second encoder button.
    receive(bytes("49 49") + group(130, 0x0083) + group(129, 0) + group(179, 0) + group(164, 2));
    EXPECT_EQ(form.ControlMode, 7);
    EXPECT_EQ(form.ControlModeComboBox.ItemIndex, 6);
    EXPECT_FALSE(form.Pos_Slope_ONCheckBox.checked());
    EXPECT_TRUE(form.Spd_Slope_ONCheckBox.checked());
    EXPECT_FALSE(form.Pulse_REVCheckBox.checked());
    EXPECT_EQ(form.ControlComboBox.ItemIndex, 0);
    EXPECT_EQ(form.ControlLabel.Caption, "PC Control");
    EXPECT_TRUE(form.Pos_Mode1RadioButton.checked());
    EXPECT_TRUE(form.EncoderN2RadioButton.checked());
    // Each change of a ramp box counted as a click; a word that leaves them as they are
    // does not.
    EXPECT_EQ(posClicks, 2);
    EXPECT_EQ(spdClicks, 1);
    // 0x83 again leaves both ramp boxes unchanged, so no click fires, while the enable word 0x20
    // alone still selects external control.
    receive(bytes("49 49") + group(130, 0x0083) + group(129, 0x20));
    EXPECT_EQ(posClicks, 2);
    EXPECT_EQ(spdClicks, 1);
    EXPECT_EQ(form.ControlLabel.Caption, "External");
}

// `SlopeChanged` is marked with bit 0x40 only when a reply flips the position ramp box. 0x44 keeps
// the box checked, so nothing is marked.
TEST_F(Decoder, RampBoxChangedByAReplyMarksTheControlWord) {
    receive(bytes("49 49") + group(130, 0x40));
    EXPECT_EQ(form.Sequencer.SlopeChanged, 0x40);
    form.Sequencer.SlopeChanged = 0;
    receive(bytes("49 49") + group(130, 0x44));
    EXPECT_EQ(form.Sequencer.SlopeChanged, 0); // the box kept its state
}

// Value 1 always gives item 2. Value 0 gives item 0 from version 800 and item 1 below it. Value 2
// gives item 1 on version 202.
TEST_F(Decoder, RatedVoltageFollowsTheDriveVersion) {
    const struct {
        int value;
        int version;
        int item;
    } cases[] = {{0, 800, 0}, {0, 799, 1}, {1, 799, 2}, {1, 800, 2}, {2, 202, 1}};
    for (const auto& c : cases) {
        form.Drive.DriveVersion = c.version;
        receive(bytes("49 49") + group(209, c.value));
        EXPECT_EQ(form.RatedVoltageComboBox.ItemIndex, c.item) << c.value << "/" << c.version;
    }
}

// The degrees are worked out when the pole pairs arrive. The numbers fit counts × 360 × pole pairs
// / (4 × lines): 625 × 360 × 4 / 10000 = 90.
TEST_F(Decoder, EncoderOffsetShownInDegreesWhenThePolePairsArrive) {
    receive(bytes("49 49") + group(160, 2500) + group(161, 625) + group(162, 4));
    EXPECT_EQ(form.Held.Enc_Offset, 625);
    EXPECT_EQ(form.Enc_PolesEdit.Text, "4");
    EXPECT_EQ(form.Enc_Offset_tempEdit.Text, "90");
    // Pole pairs before the counts: converted with the counts held then; a zero value
    // leaves the held degrees as they were.
    receive(bytes("49 49") + group(162, 2) + group(161, 1250));
    EXPECT_EQ(form.Enc_Offset_tempEdit.Text, "45"); // 625 counts at 2 pole pairs
    receive(bytes("49 49") + group(161, 0) + group(162, 4));
    EXPECT_EQ(form.Enc_Offset_tempEdit.Text, "45");
}

// Version bytes 00 CA are 202, shown as "2.02". Their checksum 4A + 00 + CA = 0x114 keeps 0x14.
// The reply then moves the exchange from 74 to 73, the read of all parameters, with a fresh resend
// count and an empty progress bar.
TEST_F(Decoder, VersionReplyQueuesTheReadOfAllParameters) {
    form.Sequencer.ActiveCommand = 74;
    form.Sequencer.ResendTicks = 9;
    form.ProgressBar1.Position = 50;
    receive(bytes("4A 4A 4A 00 CA 14"));
    EXPECT_EQ(form.Drive.DriveVersion, 202);
    EXPECT_EQ(form.versionEdit.Text, "2.02");
    EXPECT_EQ(form.Sequencer.ActiveCommand, 73);
    EXPECT_EQ(form.Sequencer.ResendTicks, 0);
    EXPECT_EQ(form.ProgressBar1.Position, 0);
    receive(bytes("4A 4A") + group(0x4A, 800));
    EXPECT_EQ(form.versionEdit.Text, "8.00");
    // The checksum should be 4A + 03 + 20 = 0x6D, not 00, so the value is not taken. The version
    // reads as 0 and is shown as "0.".
    receive(bytes("4A 4A 4A 03 20 00")); // damaged: version 0
    EXPECT_EQ(form.Drive.DriveVersion, 0);
    EXPECT_EQ(form.versionEdit.Text, "0.");
}

// A status block answers the poll. A group that fails its check still writes 0 over the old text
// ("7" becomes "0"), while the state group 1 shows as running.
TEST_F(Decoder, StatusBlockCompletesThePoll) {
    form.Sequencer.ActiveCommand = 128;
    form.Sequencer.SilentTicks = 12;
    std::string damaged = group(0xE3, 40);
    damaged[3] = 0; // wrong checksum: shows 0
    form.TemperatureEdit.Text = "7";
    receive(group(0x80, 1) + group(0xE1, 48) + damaged);
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
    EXPECT_EQ(form.Sequencer.SilentTicks, 0);
    EXPECT_EQ(form.ProgressBar1.Position, 100);
    EXPECT_EQ(form.VoltageEdit.Text, "48");
    EXPECT_EQ(form.TemperatureEdit.Text, "0");
    EXPECT_EQ(form.StatusLabel.Caption, "运行");
}

// A capture in flight: the scope request is pending, a wait is counting down and the read interval
// is stretched to 250. A completed block must return the interval to 100.
class ScopeData : public LinkTest {
protected:
    ScopeData() {
        form.Sequencer.ActiveCommand = 253;
        form.Sequencer.ScopeWaitTicks = 12;
        form.Sequencer.SilentTicks = 5;
        comm.setReadIntervalTimeout(250);
    }
    void expectCaptureComplete() {
        EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
        EXPECT_EQ(form.Sequencer.ScopeWaitTicks, 0);
        EXPECT_EQ(form.Sequencer.SilentTicks, 0);
        EXPECT_EQ(form.ProgressBar1.Position, 100);
        EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
    }
};

// A 1004-byte block holds 502 signed 16-bit samples, low byte first: FF FF is -1, 00 80 is -32768
// and 34 12 is 0x1234. Channel 1 takes samples 0 to 250 and channel 2 takes 251 to 501, so channel
// 2 starts at byte 502.
TEST_F(ScopeData, SamplesAreSignedLowByteFirst) {
    std::string block = scopeBlock(bytes("FF FF 00 80 34 12"));
    block[2 * 251] = 0x05; // first sample of channel 2
    block[1003] = 0x7F;    // last sample: 0x7F00
    receive(block);
    EXPECT_EQ(form.Scope.ScopeSamples[0], -1);
    EXPECT_EQ(form.Scope.ScopeSamples[1], -32768);
    EXPECT_EQ(form.Scope.ScopeSamples[2], 0x1234);
    EXPECT_EQ(form.Scope.ScopeSamples[251], 5);
    EXPECT_EQ(form.Scope.ScopeSamples[501], 0x7F00);
    EXPECT_EQ(form.Chart1.Series1.Points.at(0).Y, -1.0);
    EXPECT_EQ(form.Chart1.Series2.Points.at(0).Y, 5.0);
    expectCaptureComplete();

    // Two leading bytes in a 1006-byte block are skipped.
    receive(scopeBlock(bytes("AA BB 02 00"), 1006));
    EXPECT_EQ(form.Scope.ScopeSamples[0], 2);
}

// The speed channels scale 16384 to 3000: 1024 × 3000 / 16384 = 187.5, which rounds to the even
// 188. Channel indices without scaling keep the raw value, as the second receive shows after the
// channels are swapped.
TEST_F(ScopeData, SpeedChannelsAreShownInRpm) {
    form.CH1ComboBox.ItemIndex = 6; // VREF
    form.CH2ComboBox.ItemIndex = 5; // PFDB
    std::string block = scopeBlock(bytes("00 40 00 04"));
    block[502] = 0x00;
    block[503] = 0x40; // channel 2, 16384
    receive(block);
    EXPECT_EQ(form.Scope.ScopeSamples[0], 3000);
    EXPECT_EQ(form.Scope.ScopeSamples[1], 188); // 1024 -> 187.5, to even
    EXPECT_EQ(form.Scope.ScopeSamples[251], 16384);
    form.CH1ComboBox.ItemIndex = 0;
    form.CH2ComboBox.ItemIndex = 7; // VFDB
    receive(block);
    EXPECT_EQ(form.Scope.ScopeSamples[0], 16384);
    EXPECT_EQ(form.Scope.ScopeSamples[251], 3000);
}

// A scope block is decoded as a scope block only, even when its first bytes look like a
// parameter or status block.
TEST_F(ScopeData, SamplesNeverReachParametersOrStatus) {
    int refreshes = 0;
    form.Pos_Slope_ONCheckBox.OnClick = [&] { ++refreshes; };
    // In a 1006-byte block the first two bytes are skipped, so sample 0 is read from bytes 2 and
    // 3.
    receive(scopeBlock(bytes("49 49") + group(154, 300) + group(130, 0x40), 1006));
    EXPECT_EQ(form.KpPEdit.Text, "0");
    EXPECT_EQ(form.Held.KpP, 0);
    EXPECT_FALSE(form.Pos_Slope_ONCheckBox.checked());
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(form.Scope.ScopeSamples[0], 0x019A); // bytes 2-3 of the block: 9A 01
    expectCaptureComplete();

    form.Sequencer.ActiveCommand = 253;
    // In a 1004-byte block sample 0 is read from bytes 0 and 1 (80 00), and the status display is
    // not touched by it.
    receive(scopeBlock(group(0x80, 1) + group(0xE1, 48)));
    EXPECT_EQ(form.Scope.ScopeSamples[0], 0x0080);
    EXPECT_EQ(form.VoltageEdit.Text, "0");
    EXPECT_EQ(form.StatusLabel.Caption, "失败");
    expectCaptureComplete();
}

// Each plotted block raises `Revision` by one and puts 251 points on each series. A fixed axis
// takes its limits from the edits, even when a sample (10000) lies outside them. An automatic axis
// is left unset.
TEST_F(ScopeData, PlotKeepsFixedAxesAtTheirLimits) {
    form.CH1_FixedRadioButton.setChecked(true);
    const auto before = form.Chart1.Revision;
    receive(scopeBlock(bytes("10 27")));
    EXPECT_EQ(form.Chart1.Revision, before + 1);
    ASSERT_EQ(form.Chart1.Series1.Points.size(), 251u);
    ASSERT_EQ(form.Chart1.Series2.Points.size(), 251u);
    EXPECT_EQ(form.Chart1.Series1.Points[0].Y, 10000.0);
    EXPECT_EQ(form.Chart1.LeftAxis.maximum(), 100.0);
    EXPECT_EQ(form.Chart1.LeftAxis.minimum(), -100.0);
    EXPECT_EQ(form.Chart1.RightAxis.maximum(), 0.0); // automatic: left to the chart

    // Limits refused by the axis leave it as it was.
    form.CH1_MaximamEdit.Text = "-200";
    // The points are replaced before the limits are applied, so the refused limits leave the old
    // axis but show the new zero samples.
    try {
        receive(scopeBlock(""));
        ADD_FAILURE() << "inverted limits accepted";
    } catch (const form::ChartError& e) {
        EXPECT_STREQ(e.what(), "Axis Maximum Value must be >= Minimum");
    }
    EXPECT_EQ(form.Chart1.LeftAxis.maximum(), 100.0);
    EXPECT_EQ(form.Chart1.Series1.Points[0].Y, 0.0);

    form.CH2_FixedRadioButton.setChecked(true);
    form.CH1_AutRadioButton.setChecked(true);
    form.CH2_MaximamEdit.Text = "5.5";
    // The limit text is read with its blanks around it.
    form.CH2_MinimamEdit.Text = " -2 ";
    receive(scopeBlock(""));
    EXPECT_EQ(form.Chart1.RightAxis.maximum(), 5.5);
    EXPECT_EQ(form.Chart1.RightAxis.minimum(), -2.0);
}

// A limit text that is no number throws out of `receive`, after the samples were plotted and the
// capture ended.
TEST_F(ScopeData, AxisLimitErrorStillCompletesTheCapture) {
    form.CH1_FixedRadioButton.setChecked(true);
    form.CH1_MaximamEdit.Text = "-";
    EXPECT_THROW(receive(scopeBlock(bytes("07 00"))), form::EConvertError);
    EXPECT_EQ(form.Chart1.Series1.Points.at(0).Y, 7.0); // plotted before the limits
    expectCaptureComplete();
}

} // namespace
} // namespace pellam::testing
