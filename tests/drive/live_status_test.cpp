#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "protocol/frame_codec.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

using LiveStatus = WindowTest;

std::int16_t word(int bits) {
    return static_cast<std::int16_t>(bits);
}

TEST_F(LiveStatus, StatusWordsDriveLabelAndAlarmLamps) {
    const std::array<const form::Image*, 6> lamps{
        &window.OvervoltageImage,  &window.OvercurrentImage, &window.OvertemperatureImage,
        &window.UndervoltageImage, &window.OverloadImage,    &window.EncoderfaultImage};
    const auto lit = [&] {
        std::set<std::string> names;
        for (const form::Image* lamp : lamps) {
            if (lamp->Visible) {
                names.insert(lamp->name());
            }
        }
        return names;
    };
    using Names = std::set<std::string>;
    const struct {
        int word;
        const char* label;
        Names lit;
    } steps[] = {
        {0x0014, "停止", {"OvertemperatureImage", "OvervoltageImage"}},
        {0x0004, "停止", {"OvertemperatureImage", "OvervoltageImage"}}, // one clears, both stay
        {0x0001, "运行", {"OvertemperatureImage", "OvervoltageImage"}}, // running keeps lamps
        {0x0081, "运行", {"OvertemperatureImage", "OvervoltageImage"}},
        {0x0000, "停止", {}},
        {0x0005, "停止", {"OvervoltageImage"}}, // running bit with an alarm
        {0x0080, "停止", {}},
        {0x007E,
         "停止",
         {"OvervoltageImage", "OvercurrentImage", "OvertemperatureImage", "UndervoltageImage",
          "OverloadImage", "EncoderfaultImage"}},
        {0xFF00, "停止", {}}, // the high byte means nothing
    };
    for (const auto& s : steps) {
        window.StatusONImage.Visible = false;
        window.ShowStatusValue(0x80, word(s.word));
        EXPECT_EQ(window.Live.StatusWord, static_cast<std::uint16_t>(s.word));
        EXPECT_EQ(window.StatusLabel.Caption, s.label) << s.word;
        EXPECT_EQ(lit(), s.lit) << s.word;
        // Only a word with an alarm leaves the link lamp alone.
        EXPECT_EQ(window.StatusONImage.Visible, (s.word & 0x7E) == 0) << s.word;
    }
    for (const form::Image* off :
         {&window.OvervoltageOFFImage, &window.OvercurrentOFFImage, &window.EncoderfaultOFFImage}) {
        EXPECT_TRUE(off->Visible);
    }
    window.EnglishUi = true;
    window.ShowStatusValue(0x80, 1);
    EXPECT_EQ(window.StatusLabel.Caption, "Run");
    window.ShowStatusValue(0x80, 0x40);
    EXPECT_EQ(window.StatusLabel.Caption, "Stop");
}

TEST_F(LiveStatus, CurrentHasTwoDecimalsAndKeepsItsSign) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0.00"},   {5, "0.05"},    {7, "0.07"},     {42, "0.42"},
                 {100, "1.00"}, {123, "1.23"},  {2500, "25.00"}, {32767, "327.67"},
                 {-5, "-0.05"}, {-42, "-0.42"}, {-123, "-1.23"}, {-32768, "-327.68"}};
    for (const auto& c : cases) {
        window.ShowStatusValue(0xE2, word(c.value));
        EXPECT_EQ(window.CurrentEdit.Text, c.text) << c.value;
    }
}

TEST_F(LiveStatus, SpeedIsTheMeanOfTheLastFiveReadings) {
    for (const char* expected : {"600", "1200", "1800", "2400", "3000", "3000"}) {
        window.ShowStatusValue(0xE4, 16384);
        EXPECT_EQ(window.Vfb_tempEdit.Text, expected);
    }
    EXPECT_EQ(window.Live.SpeedHistoryIndex, 1);
}

TEST_F(LiveStatus, SpeedRoundsHalfToEvenAndTruncatesTheMean) {
    // 1024 is 187.5 rpm, stored as 188; the mean 37.6 shows as 37 (and -37 when negative).
    window.ShowStatusValue(0xE4, 1024);
    EXPECT_EQ(window.Live.SpeedHistory[1], 188.0);
    EXPECT_EQ(window.Vfb_tempEdit.Text, "37");

    ui::TFrmMain other(comm, services);
    other.ShowStatusValue(0xE4, -1024);
    EXPECT_EQ(other.Live.SpeedHistory[1], -188.0);
    EXPECT_EQ(other.Vfb_tempEdit.Text, "-37");
}

TEST_F(LiveStatus, PositionsJoinTheLastHighWordWithTheLowWord) {
    const struct {
        int highCode;
        int lowCode;
        form::Edit& edit;
    } channels[] = {{0xE6, 0xE7, window.PrefEdit}, {0xE8, 0xE9, window.PfdbEdit}};
    for (const auto& ch : channels) {
        window.ShowStatusValue(ch.highCode, 0x0001);
        EXPECT_EQ(ch.edit.Text, "0") << ch.edit.name(); // shown only with the low word
        window.ShowStatusValue(ch.lowCode, word(0x86A0));
        EXPECT_EQ(ch.edit.Text, "100000") << ch.edit.name();
        window.ShowStatusValue(ch.highCode, word(0xFFFF));
        window.ShowStatusValue(ch.lowCode, word(0xFFFF));
        EXPECT_EQ(ch.edit.Text, "-1") << ch.edit.name();
        window.ShowStatusValue(ch.lowCode, word(0x0000)); // the high word is kept
        EXPECT_EQ(ch.edit.Text, "-65536") << ch.edit.name();
    }
    EXPECT_EQ(window.Live.PrefHighWord, 0xFFFF);
}

TEST_F(LiveStatus, PlainValuesAndUnusedCodes) {
    window.ShowStatusValue(0xE1, 311);
    window.ShowStatusValue(0xE3, -7);
    window.ShowStatusValue(0xEA, -16384);
    EXPECT_EQ(window.VoltageEdit.Text, "311");
    EXPECT_EQ(window.TemperatureEdit.Text, "-7");
    EXPECT_EQ(window.AnalogEdit.Text, "-16384");
    for (const int unused : {0xE5, 0xEB, 0x81, 0x00}) {
        window.ShowStatusValue(unused, 99);
    }
    for (const form::Edit* e :
         {&window.VoltageEdit, &window.CurrentEdit, &window.TemperatureEdit, &window.Vfb_tempEdit,
          &window.PrefEdit, &window.PfdbEdit, &window.AnalogEdit}) {
        EXPECT_NE(e->Text, "99") << e->name();
    }
    EXPECT_EQ(window.StatusLabel.Caption, "失败");
}

// Values that are not current look it: greyed (disabled) while the port is closed or the
// drive silent, until the next status block.
TEST_F(LiveStatus, StaleValuesAndLampsAreGreyedUntilTheNextStatusBlock) {
    // Every live value and both images of every alarm lamp.
    const char* const live[] = {
        "VoltageEdit",
        "CurrentEdit",
        "TemperatureEdit",
        "Vfb_tempEdit",
        "PrefEdit",
        "PfdbEdit",
        "AnalogEdit",
        "OvervoltageImage",
        "OvervoltageOFFImage",
        "OvercurrentImage",
        "OvercurrentOFFImage",
        "OvertemperatureImage",
        "OvertemperatureOFFImage",
        "UndervoltageImage",
        "UndervoltageOFFImage",
        "OverloadImage",
        "OverloadOFFImage",
        "EncoderfaultImage",
        "EncoderfaultOFFImage",
    };
    const auto current = [&] {
        for (const char* name : live) {
            EXPECT_EQ(window.find(name)->Enabled, window.VoltageEdit.Enabled) << name;
        }
        return window.VoltageEdit.Enabled;
    };
    const std::string statusBlock =
        protocol::BuildCommandFrame(0x80, 0) + protocol::BuildCommandFrame(0xE1, 310);
    EXPECT_FALSE(current()); // nothing read yet
    window.InSwitch.click();
    EXPECT_FALSE(current());
    comm.receive(statusBlock);
    EXPECT_TRUE(current());
    EXPECT_EQ(window.VoltageEdit.Text, "310");

    for (int tick = 0; tick < 150; ++tick) { // the drive falls silent
        window.Timer1Timer();
    }
    EXPECT_EQ(window.StatusLabel.Caption, "通讯故障");
    EXPECT_FALSE(current());
    comm.receive(statusBlock);
    EXPECT_TRUE(current());

    window.InSwitch.click(); // closed
    EXPECT_FALSE(current());
    EXPECT_EQ(window.VoltageEdit.Text, "310"); // the last value stays, greyed
}

// An alarm that comes on is said in a message that leaves the window usable, once per rise,
// with its meaning and first check (the guide's entry behind its button), and logged with
// the live values of the same status block; a lamp that stays lit says nothing more.
TEST_F(LiveStatus, AnAlarmsRiseIsSaidOnceInANoticeAndLoggedWithTheBlocksValues) {
    window.InSwitch.click();
    const auto block = [](int word, int volts) {
        return protocol::BuildCommandFrame(0x80, static_cast<std::int16_t>(word)) +
               protocol::BuildCommandFrame(0xE1, static_cast<std::int16_t>(volts));
    };
    comm.receive(block(0x0000, 310));
    comm.receive(block(0x0004, 412)); // overvoltage, the bus at 412 V in the same block
    comm.receive(block(0x0004, 400));
    comm.receive(block(0x0001, 300)); // running: the lamp stays lit
    ASSERT_EQ(services.notices.size(), 1u);
    EXPECT_EQ(services.notices[0], "驱动器报警：过压\n直流母线电压超过了驱动器的上限。\n"
                                   "先检查：在驱动器端子上测量供电电压，与额定电压比较");
    EXPECT_NE(services.noticeDetails[0].find("依次检查：\n1. 在驱动器端子上测量供电电压"),
              std::string::npos)
        << services.noticeDetails[0];
    EXPECT_TRUE(services.messages.empty()) << "a box that would stand in front of STOP";

    window.BitBtn3Click();            // English
    comm.receive(block(0x0044, 300)); // overload joins
    comm.receive(block(0x0000, 300)); // both clear
    comm.receive(block(0x0004, 300)); // overvoltage again
    ASSERT_EQ(services.notices.size(), 3u);
    EXPECT_EQ(services.notices[1].substr(0, services.notices[1].find('\n')),
              "Drive alarm: overload");
    EXPECT_EQ(services.notices[2].substr(0, services.notices[2].find('\n')),
              "Drive alarm: overvoltage");
    std::vector<std::string> raised;
    for (const auto& event : window.Record.Log.events()) {
        if (event.kind == record::EventKind::AlarmRaised) {
            raised.push_back(event.text.substr(0, event.text.find(',')));
        }
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"过压/OverV", "过载/OverL", "过压/OverV"}));
    const auto& first = window.Record.Log.events();
    const auto rise = std::find_if(first.begin(), first.end(), [](const auto& e) {
        return e.kind == record::EventKind::AlarmRaised;
    });
    ASSERT_NE(rise, first.end());
    EXPECT_NE(rise->text.find("母线电压 412 V DC"), std::string::npos) << rise->text;
}

// Each lamp's tool tip names its alarm, the meaning and the first check, in the window's
// language, lit or dark.
TEST_F(LiveStatus, AlarmLampToolTipsFollowTheLanguage) {
    const struct {
        const form::Image* lamp;
        const char* chinese;
        const char* english;
    } lamps[] = {
        {&window.OvervoltageOFFImage, "驱动器报警：过压\n", "Drive alarm: overvoltage\n"},
        {&window.EncoderfaultImage, "驱动器报警：编码器故障\n", "Drive alarm: encoder fault\n"},
        {&window.OverloadOFFImage, "驱动器报警：过载\n", "Drive alarm: overload\n"},
    };
    for (const auto& l : lamps) {
        EXPECT_EQ(l.lamp->Hint.rfind(l.chinese, 0), 0u) << l.lamp->Hint;
    }
    window.BitBtn3Click();
    for (const auto& l : lamps) {
        EXPECT_EQ(l.lamp->Hint.rfind(l.english, 0), 0u) << l.lamp->Hint;
        EXPECT_NE(l.lamp->Hint.find("Check first: "), std::string::npos) << l.lamp->Hint;
    }
}

} // namespace
} // namespace pellam::testing
