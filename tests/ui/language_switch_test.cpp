// The two language buttons over the caption table: every captioned control is in the
// table once, the window starts with the table's start captions, a switch in either
// direction (once or repeatedly) gives every control its caption in the new language and
// leaves the fixed ones alone, and the state texts, the lists and the chart title follow
// their rules whatever state the window is in.
#include <map>
#include <string>
#include <vector>

#include "form/caption.h"
#include "form/texts.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

using form::kCaptions;
using form::kCaptionsByState;
using form::kListEntries;
using form::kSameInBothLanguages;

// Adds helpers to the shared window fixture that press a language button and read captions by
// control name, so each test can compare the window against the caption tables.
class LanguageSwitch : public WindowTest {
protected:
    // BitBtn3 switches to English and BitBtn2 to Chinese, so press(true) and press(false) pick the
    // language rather than a button.
    void press(bool english) { (english ? window.BitBtn3 : window.BitBtn2).click(); }

    // Returns a visible placeholder naming the control when it does not exist or has no caption,
    // so a bad table entry fails the comparison with its name instead of dereferencing null.
    std::string captionOf(std::string_view name) const {
        const form::Control* c = window.find(std::string(name));
        const std::string* caption = c != nullptr ? form::captionOf(*c) : nullptr;
        return caption != nullptr ? *caption : "<no caption: " + std::string(name) + ">";
    }

    // Takes a snapshot, keyed by control name, of every control that has a caption; controls
    // without one are skipped. Tests take it before any press, so the fixed captions can be
    // checked against it later.
    std::map<std::string, std::string> captionsNow() const {
        std::map<std::string, std::string> out;
        for (const form::Control* c : window.controls()) {
            if (const std::string* caption = form::captionOf(*c)) {
                out[c->name()] = *caption;
            }
        }
        return out;
    }

    // Every caption the switch sets, and every fixed caption as the window started.
    void expectCaptionsIn(bool english, const std::map<std::string, std::string>& atStart) {
        EXPECT_EQ(window.EnglishUi, english);
        // Table rows must read exactly the text for the chosen language. The fixed captions are
        // compared with the snapshot, because they have no table text to compare against.
        for (const form::CaptionRow& row : kCaptions) {
            EXPECT_EQ(captionOf(row.control), row.text.in(english)) << row.control;
        }
        for (std::string_view name : kSameInBothLanguages) {
            EXPECT_EQ(captionOf(name), atStart.at(std::string(name))) << name;
        }
        EXPECT_EQ(window.ControlComboBox.Items, form::listEntries("ControlComboBox", english));
        EXPECT_EQ(window.ControlModeComboBox.Items,
                  form::listEntries("ControlModeComboBox", english));
        EXPECT_EQ(window.Chart1.BottomAxisTitle, form::texts::ChartBottomAxisTitle.in(english));
    }
};

// Cross-checks three tables against the window. Every name in them is a captioned control and
// appears once across all three. Every control with a non-empty caption appears in one of them.
// The list entries are numbered without gaps.
TEST_F(LanguageSwitch, EveryCaptionedControlIsInTheTableOnceWithBothForms) {
    std::map<std::string, int> listed;
    for (const form::CaptionRow& row : kCaptions) {
        ++listed[std::string(row.control)];
        EXPECT_STRNE(row.text.chinese, "") << row.control;
        EXPECT_STRNE(row.text.english, "") << row.control;
        // The forms are compared by content, so a caption that reads the same in both languages
        // fails here. Such a caption belongs in kSameInBothLanguages instead.
        EXPECT_STRNE(row.text.chinese, row.text.english) << row.control;
    }
    for (std::string_view name : kSameInBothLanguages) {
        ++listed[std::string(name)];
    }
    for (std::string_view name : kCaptionsByState) {
        ++listed[std::string(name)];
    }
    for (const auto& [name, count] : listed) {
        const form::Control* c = window.find(name);
        EXPECT_TRUE(c != nullptr && form::captionOf(*c) != nullptr)
            << name << " is not a captioned control of the window";
        EXPECT_EQ(count, 1) << name << " is listed " << count << " times";
    }
    for (const form::Control* c : window.controls()) {
        const std::string* caption = form::captionOf(*c);
        // Empty captions are exempt, so a control whose caption is blank does not need a table
        // row.
        if (caption != nullptr && !caption->empty()) {
            EXPECT_EQ(listed.count(c->name()), 1u)
                << c->name() << " \"" << *caption << "\" is in no language table";
        }
    }
    // List entries: in index order from 0, both forms present.
    std::map<std::string_view, int> next;
    for (const form::ListEntryRow& row : kListEntries) {
        // next[row.list] starts at 0 through the map's default, so a list's rows must come as 0,
        // 1, 2 and so on. A skipped or repeated index breaks the count from there on.
        EXPECT_EQ(row.index, next[row.list]++) << row.list;
        EXPECT_STRNE(row.text.chinese, "") << row.list << row.index;
        EXPECT_STRNE(row.text.english, "") << row.list << row.index;
    }
    // Totals per list: ControlComboBox has 2 entries and ControlModeComboBox has 7.
    EXPECT_EQ(next["ControlComboBox"], 2);
    EXPECT_EQ(next["ControlModeComboBox"], 7);
}

// Checks the state the fixture's window is in before any press. The start captions can differ from
// both table forms. For example, the control list starts as "PC控制", while after a switch to
// Chinese it reads "PC 控制".
TEST_F(LanguageSwitch, TheWindowStartsWithTheTablesStartCaptions) {
    for (const form::CaptionRow& row : kCaptions) {
        EXPECT_EQ(captionOf(row.control), row.startCaption()) << row.control;
    }
    EXPECT_EQ(window.ControlComboBox.Items, (std::vector<std::string>{"PC控制", "外部控制"}));
    EXPECT_EQ(window.ControlModeComboBox.Items, form::listEntriesAtStart("ControlModeComboBox"));
    EXPECT_FALSE(window.EnglishUi);
    EXPECT_EQ(window.StatusLabel.Caption, "失败");
    EXPECT_EQ(window.Chart1.BottomAxisTitle, "Timer=N*采样周期");
}

// Each sequence gets its own window, built with FormCreate, so earlier presses cannot carry over.
// Only the last press decides the language. A repeat such as {false, false} must still leave the
// table's Chinese text, not the start captions.
TEST_F(LanguageSwitch, AnySequenceOfPressesEndsInTheLastLanguage) {
    const std::vector<std::vector<bool>> sequences = {
        {true}, {true, true}, {false}, {false, false}, {true, false}, {false, true, true}};
    for (const std::vector<bool>& presses : sequences) {
        SCOPED_TRACE(::testing::PrintToString(presses));
        ui::TFrmMain fresh{comm, services};
        fresh.FormCreate();
        std::map<std::string, std::string> atStart;
        for (const form::Control* c : fresh.controls()) {
            if (const std::string* caption = form::captionOf(*c)) {
                atStart[c->name()] = *caption;
            }
        }
        for (bool english : presses) {
            (english ? fresh.BitBtn3 : fresh.BitBtn2).click();
        }
        const bool english = presses.back();
        EXPECT_EQ(fresh.EnglishUi, english);
        for (const form::CaptionRow& row : kCaptions) {
            // Dereferenced without a null check; the first test already proves that each table row
            // names a captioned control.
            const std::string* caption = form::captionOf(*fresh.find(std::string(row.control)));
            EXPECT_EQ(*caption, row.text.in(english)) << row.control;
        }
        for (std::string_view name : kSameInBothLanguages) {
            EXPECT_EQ(*form::captionOf(*fresh.find(std::string(name))),
                      atStart.at(std::string(name)))
                << name;
        }
    }
}

// Pins stored texts exactly as they stand, including leading spaces, full-width colons and
// captions that stay the same in both languages. English is pressed first, so the Chinese check
// runs after a real switch back.
TEST_F(LanguageSwitch, CaptionsByteForByte) {
    const struct {
        const char* control;
        const char* chinese;
        const char* english;
    } samples[] = {
        {"Label3", "控制来源:", "Control:"},
        {"Label49", "编码器类型", "Encoder type："},
        {"Label35", "方向取反", "nverse"},
        {"Label31", "加速度：", "   Acc:"},
        {"Label13", " 过压", "OverV"},
        {"GroupBox21", "转矩到达(0~ILimit)", "Torque reaches(0~ILimit)"},
        {"GroupBox11", "速度环调节参数(0~32767)", "Speed loop parameters"},
        {"SpeedSetButton", "速度给定", "Speed given"},
        {"N8", "关于", "About"},
        {"TabSheet3", "厂家参数", "Factory Parameter"},
        {"BitBtn2", "中文", "中文"},
        {"BitBtn3", "English", "English"},
        {"KpPLabel", "KpP：", "KpP："},
        {"Label96", "×80us", "×80us"},
    };
    // Taken before the first press, so the fixed captions are compared against the window's start
    // and not against a switched state.
    const auto atStart = captionsNow();
    for (bool english : {true, false}) {
        press(english);
        for (const auto& s : samples) {
            EXPECT_EQ(captionOf(s.control), english ? s.english : s.chinese) << s.control;
        }
        expectCaptionsIn(english, atStart);
    }
    // After the switch back, the control list holds the table's Chinese entries. These differ from
    // the start list by the space in "PC 控制".
    EXPECT_EQ(window.ControlComboBox.Items, (std::vector<std::string>{"PC 控制", "外部控制"}));
    press(true);
    // Index 3 of the mode list is mode 4, as the set-up test below also relies on.
    EXPECT_EQ(window.ControlModeComboBox.Items[3], "4.Speed figures given");
}

// The port button's caption tracks the port's state in the chosen language. A language press only
// relabels it and never opens or closes the port.
TEST_F(LanguageSwitch, PortButtonKeepsThePortStateAndStillTogglesIt) {
    const struct {
        bool open;
        std::vector<bool> presses;
        const char* expected;
    } cases[] = {
        {false, {true}, "Open COM"},  {false, {true, true}, "Open COM"},
        {false, {false}, "打开串口"}, {false, {true, false, false}, "打开串口"},
        {true, {true}, "Close COM"},  {true, {true, true}, "Close COM"},
        {true, {false}, "关闭串口"},  {true, {true, false, false}, "关闭串口"},
    };
    // All cases run on the fixture's one window, so each case first brings the port back to
    // closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + (c.open ? " open" : " closed"));
        // A caption equal to the close caption in the current language means the port is open, so
        // one click closes it.
        if (window.InSwitch.Caption == form::texts::ClosePortCaption.in(window.EnglishUi)) {
            window.InSwitch.click(); // start each case closed
        }
        ASSERT_FALSE(comm.isOpen());
        if (c.open) {
            window.InSwitch.click();
            ASSERT_TRUE(comm.isOpen());
        }
        for (bool english : c.presses) {
            press(english);
        }
        EXPECT_EQ(window.InSwitch.Caption, c.expected);
        EXPECT_EQ(comm.isOpen(), c.open);
        window.InSwitch.click();
        EXPECT_EQ(comm.isOpen(), !c.open) << "the next click toggles the port";
    }
}

// Only the known state pairs translate, in either direction. A text outside the pairs stays as it
// is, for example "PC 控制" (with its space) or the running text in either language. A text already
// in the target language also stays.
TEST_F(LanguageSwitch, StateTextsTranslateOnlyTheirPairs) {
    const struct {
        form::Label ui::TFrmMain::*label;
        const char* before;
        bool english;
        const char* after;
    } cases[] = {
        {&ui::TFrmMain::ControlLabel, "外部控制", true, "External"},
        {&ui::TFrmMain::ControlLabel, "External", false, "外部控制"},
        {&ui::TFrmMain::ControlLabel, "PC控制", true, "PC Control"},
        {&ui::TFrmMain::ControlLabel, "PC Control", false, "PC控制"},
        {&ui::TFrmMain::ControlLabel, "PC Control", true, "PC Control"},
        {&ui::TFrmMain::ControlLabel, "PC 控制", true, "PC 控制"},
        {&ui::TFrmMain::StatusLabel, "失败", true, "Fail"},
        {&ui::TFrmMain::StatusLabel, "Fail", false, "失败"},
        {&ui::TFrmMain::StatusLabel, "停止", true, "Stop"},
        {&ui::TFrmMain::StatusLabel, "Stop", false, "停止"},
        {&ui::TFrmMain::StatusLabel, "通讯故障", true, "COM Error"},
        {&ui::TFrmMain::StatusLabel, "COM Error", false, "通讯故障"},
        {&ui::TFrmMain::StatusLabel, "未连接", true, "NO Connection"},
        {&ui::TFrmMain::StatusLabel, "NO Connection", false, "未连接"},
        {&ui::TFrmMain::StatusLabel, "运行", true, "运行"},
        {&ui::TFrmMain::StatusLabel, "Run", false, "Run"},
        {&ui::TFrmMain::StatusLabel, "Stop", true, "Stop"},
    };
    for (const auto& c : cases) {
        form::Label& label = window.*c.label;
        label.Caption = c.before;
        press(c.english);
        EXPECT_EQ(label.Caption, c.after) << label.name() << " " << c.before;
    }
}

// The running text is not translated by a press. ShowStatusValue(0x80, ...) rewrites the label in
// the language in force at the reply: 1 gives the running text and 0 gives the stop text.
TEST_F(LanguageSwitch, RunningStaysUntilTheNextStatusReply) {
    window.ShowStatusValue(0x80, 1);
    ASSERT_EQ(window.StatusLabel.Caption, "运行");
    press(true);
    EXPECT_EQ(window.StatusLabel.Caption, "运行");
    window.ShowStatusValue(0x80, 1);
    EXPECT_EQ(window.StatusLabel.Caption, "Run");
    press(false);
    EXPECT_EQ(window.StatusLabel.Caption, "Run");
    window.ShowStatusValue(0x80, 0);
    EXPECT_EQ(window.StatusLabel.Caption, "停止");
}

// The lists keep showing the state in force: a switch never changes what the next
// "控制切换" or "设置" sends.
TEST_F(LanguageSwitch, ExternalControlInForceStaysShownAndInForce) {
    // Puts external control in force. Enb_word is recorded so the check can show that no press
    // changes it.
    window.ControlComboBox.select(1);
    window.ControlChangeButton.click();
    const std::int16_t enbWord = window.Held.Enb_word;
    ASSERT_FALSE(window.RunSwitch.Enabled);
    for (bool english : {true, false, true}) {
        press(english);
        EXPECT_EQ(window.ControlLabel.Caption, english ? "External" : "外部控制");
        EXPECT_EQ(window.ControlComboBox.ItemIndex, 1);
        EXPECT_EQ(window.ControlComboBox.text(), english ? "External" : "外部控制");
        EXPECT_FALSE(window.RunSwitch.Enabled);
        EXPECT_FALSE(window.StopSwitch.Enabled);
        EXPECT_EQ(window.Held.Enb_word, enbWord);
    }
    // Clears the pending action so the sequencer is idle before the second control-change click.
    // That click must still send external control, because the list still shows index 1.
    window.Sequencer.RequestedAction = 0;
    window.ControlChangeButton.click();
    EXPECT_EQ(window.Held.Enb_word, enbWord) << "control change after a switch keeps external";
    EXPECT_FALSE(window.RunSwitch.Enabled);
}

// Selecting index 3 and clicking 设置 puts mode 4 in force. The enabled state of each group is
// recorded at that moment, so the check can show that a language press leaves it alone.
TEST_F(LanguageSwitch, ModeFourInForceStaysShownAndSetUpSendsModeFour) {
    window.ControlModeComboBox.select(3);
    window.Button7.click();
    ASSERT_EQ(window.ControlMode, 4);
    const std::int16_t conWord = window.Held.Con_word;
    const struct {
        const form::Control* control;
        bool enabled;
    } groups[] = {{&window.GroupBox3, window.GroupBox3.Enabled},
                  {&window.GroupBox4, window.GroupBox4.Enabled},
                  {&window.Panel1, window.Panel1.Enabled},
                  {&window.Panel3, window.Panel3.Enabled},
                  {&window.Panel4, window.Panel4.Enabled}};
    // Each press must keep the list on index 3 and show that entry's text in the new language,
    // while ControlMode and Con_word stay unchanged.
    for (bool english : {true, false}) {
        press(english);
        EXPECT_EQ(window.ControlModeComboBox.ItemIndex, 3);
        EXPECT_EQ(window.ControlModeComboBox.text(),
                  english ? "4.Speed figures given" : "4、速度数字给定");
        EXPECT_EQ(window.ControlMode, 4);
        EXPECT_EQ(window.Held.Con_word, conWord);
        for (const auto& g : groups) {
            EXPECT_EQ(g.control->Enabled, g.enabled) << g.control->name();
        }
    }
    // With the sequencer idle again, 设置 must send the mode the list shows and raise
    // RequestedAction 6.
    window.Sequencer.RequestedAction = 0;
    window.Button7.click();
    EXPECT_EQ(window.ControlMode, 4) << "设置 after a switch sends the mode shown, not mode 1";
    EXPECT_EQ(window.Held.Con_word, conWord);
    EXPECT_EQ(window.Sequencer.RequestedAction, 6);
}

// Whatever title a capture left on the axis, such as one with its sample time in it, the press
// replaces it with the fixed title in the new language.
TEST_F(LanguageSwitch, ChartTitleOfACaptureGivesWayToTheFixedTitle) {
    window.Chart1.BottomAxisTitle = "Timer=N*80us";
    press(true);
    EXPECT_EQ(window.Chart1.BottomAxisTitle, "Timer=N * Sampling Cycle");
    window.Chart1.BottomAxisTitle = "Timer=N*187.5us";
    press(false);
    EXPECT_EQ(window.Chart1.BottomAxisTitle, "Timer=N*采样周期");
}

// Texts written after a switch follow the language in force at that moment. Closing the port gives
// the English no-connection text. Rejecting the position 40000 gives the English error message,
// then the Chinese one after switching back.
TEST_F(LanguageSwitch, TextsShownAfterASwitchAreInTheNewLanguage) {
    press(true);
    window.InSwitch.click();
    window.InSwitch.click();
    EXPECT_EQ(window.StatusLabel.Caption, "NO Connection");
    window.Pos_SetEdit.Text = "40000";
    window.LocationSetButton.click();
    press(false);
    window.LocationSetButton.click();
    EXPECT_EQ(services.messages, (std::vector<std::string>{"Input data Error!", "输入数据有误！"}));
}

} // namespace
} // namespace pellam::testing
