// The Qt view against the main window model: a widget per control, user input reaching the
// model, the key filter, and repainting what the model changed.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "gui/key_filter.h"
#include "view_fixture.h"

namespace pellam::testing {
namespace {

using form::ControlKind;

// Each control the model lists must have a widget found by its name. Menu items may be a QAction
// or a QMenu. Any other kind must be a QWidget, and its class is checked only when classOf has an
// entry for that kind.
TEST_F(ViewFixture, EveryControlHasAWidgetOfItsKindNamedAfterIt) {
    // inherits() also accepts subclasses, so a widget class derived from the named Qt class still
    // passes.
    const std::map<ControlKind, const char*> classOf = {
        {ControlKind::Label, "QLabel"},        {ControlKind::Edit, "QLineEdit"},
        {ControlKind::Button, "QPushButton"},  {ControlKind::SpeedButton, "QToolButton"},
        {ControlKind::CheckBox, "QCheckBox"},  {ControlKind::RadioButton, "QRadioButton"},
        {ControlKind::ComboBox, "QComboBox"},  {ControlKind::GroupBox, "QGroupBox"},
        {ControlKind::Panel, "QFrame"},        {ControlKind::ProgressBar, "QProgressBar"},
        {ControlKind::Memo, "QPlainTextEdit"}, {ControlKind::PageControl, "QTabWidget"},
        {ControlKind::Chart, "QCustomPlot"},
    };
    for (const form::Control* c : frm.controls()) {
        const QString name = QString::fromStdString(c->name());
        // Menu items are checked here and then skipped with continue, because an action is not a
        // QWidget and the lookup below would miss it.
        if (c->kind() == ControlKind::MenuItem) {
            EXPECT_TRUE(window->findChild<QAction*>(name) || window->findChild<QMenu*>(name))
                << c->name();
            continue;
        }
        QWidget* w = window->findChild<QWidget*>(name);
        // ASSERT ends the test at the first missing widget, since w is dereferenced right after.
        ASSERT_NE(w, nullptr) << c->name();
        if (const auto expected = classOf.find(c->kind()); expected != classOf.end()) {
            EXPECT_TRUE(w->inherits(expected->second))
                << c->name() << " is " << w->metaObject()->className();
        }
    }
}

TEST_F(ViewFixture, MenuFollowsTheModel) {
    // N1 is the first menu; its actions are read in order, with separators written as "-" so that
    // their position is checked too.
    auto* file = widget<QMenu>("N1");
    ASSERT_NE(file, nullptr);
    QStringList entries;
    for (QAction* a : file->actions()) {
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(entries, (QStringList{"打开", "保存", "比较...", "导出报告", "-", "退出"}));
    // N7 must exist as a menu of its own.
    EXPECT_NE(widget<QMenu>("N7"), nullptr);
}

TEST_F(ViewFixture, UserInputReachesTheModel) {
    int clicks = 0;
    frm.RunSwitch.OnClick = [&] { ++clicks; };
    widget<QPushButton>("RunSwitch")->click();
    EXPECT_EQ(clicks, 1);

    // A disabled button cannot be clicked.
    frm.RunSwitch.Enabled = false;
    // Without this refresh the widget would still be enabled, its click would reach OnClick, and
    // clicks would become 2.
    refresh();
    widget<QPushButton>("RunSwitch")->click();
    EXPECT_EQ(clicks, 1);

    int menuClicks = 0;
    frm.N8.OnClick = [&] { ++menuClicks; };
    // Menu items live as QActions, so trigger() stands in for the user picking the entry.
    window->findChild<QAction*>("N8")->trigger();
    EXPECT_EQ(menuClicks, 1);

    int pins = 0;
    frm.SpeedButton1.OnClick = [&] { ++pins; };
    widget<QToolButton>("SpeedButton1")->click();
    EXPECT_EQ(pins, 1);

    // Check box: the model toggles and reports the click.
    int slopeClicks = 0;
    frm.Pos_Slope_ONCheckBox.OnClick = [&] { ++slopeClicks; };
    widget<QCheckBox>("Pos_Slope_ONCheckBox")->click();
    // The click goes to the model, which flips the checked state itself and then calls OnClick
    // exactly once.
    EXPECT_TRUE(frm.Pos_Slope_ONCheckBox.checked());
    EXPECT_EQ(slopeClicks, 1);

    // Radio buttons: the model's group decides, the widgets show it.
    frm.CH1_AutRadioButton.setChecked(true);
    // The refresh first shows Aut as checked, so the next assertions see the model clear Aut and
    // the view follow the model.
    refresh();
    widget<QRadioButton>("CH1_FixedRadioButton")->click();
    EXPECT_TRUE(frm.CH1_FixedRadioButton.checked());
    EXPECT_FALSE(frm.CH1_AutRadioButton.checked());
    EXPECT_FALSE(widget<QRadioButton>("CH1_AutRadioButton")->isChecked());
    // Clicking the checked one leaves it checked.
    widget<QRadioButton>("CH1_FixedRadioButton")->click();
    // A second click on the already checked button must not uncheck it in the widget.
    EXPECT_TRUE(widget<QRadioButton>("CH1_FixedRadioButton")->isChecked());

    // A pick in a list.
    frm.ComboBox1.Items = {"/dev/ttyS0", "/dev/ttyUSB0"};
    frm.ComboBox1.ItemIndex = 0;
    std::string picked;
    frm.ComboBox1.OnChange = [&] { picked = frm.ComboBox1.text(); };
    refresh();
    // activated is the signal a user pick sends, and setCurrentIndex would not emit it, so the
    // test emits it directly with the second entry.
    emit widget<QComboBox>("ComboBox1")->activated(1);
    EXPECT_EQ(frm.ComboBox1.ItemIndex, 1);
    EXPECT_EQ(picked, "/dev/ttyUSB0");

    // The user's choice of tab.
    widget<QTabWidget>("PageControl1")->setCurrentIndex(2);
    // Changing the tab reaches the model at once, with no refresh in between.
    EXPECT_EQ(frm.PageControl1.ActivePageIndex, 2);
}

TEST_F(ViewFixture, TypingUpdatesTheModelWithoutResettingTheEdit) {
    auto* edit = widget<QLineEdit>("KpVEdit");
    int changes = 0;
    frm.KpVEdit.OnChange = [&] { ++changes; };
    // setText does not emit textEdited, so the test emits it itself below, as typing would.
    edit->setText("12");
    // A cursor at 1 inside "12" shows whether the view writes the text back: QLineEdit::setText
    // moves the cursor to the end, which would make it 2.
    edit->setCursorPosition(1);
    emit edit->textEdited("12"); // what typing reports
    EXPECT_EQ(frm.KpVEdit.Text, "12");
    EXPECT_EQ(changes, 1);
    refresh();
    EXPECT_EQ(edit->cursorPosition(), 1) << "the text was set again while the user typed";
    // A write from the model side, by contrast, does reach the widget on the next refresh.
    frm.KpVEdit.Text = "300"; // the program writes the edit
    refresh();
    EXPECT_EQ(edit->text(), "300");
}

// Sends one key press, with no release, straight to the edit; text is what the key types, and it
// is empty for keys that type nothing.
void typeKey(QLineEdit* edit, int key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(edit, &press);
}

// Traced: '5' is kept, 'a', backspace, Ctrl+V and Return map to 0 and are dropped, '+' is replaced
// by '-', and 'x' throws and inserts nothing. This leaves "05-" in both the widget and the model.
TEST_F(ViewFixture, TheKeyFilterDecidesWhatTypingDoes) {
    auto* edit = widget<QLineEdit>("KpPEdit");
    std::vector<char> seen;
    // The filter returns the character to insert, or 0 to drop the key.
    frm.KpPEdit.OnKeyPress = [&](char c) -> char {
        seen.push_back(c);
        if (c == 'x') {
            throw form::EConvertError("'x' is not a valid integer value");
        }
        if (c == '+') {
            return '-'; // a filter may replace the character
        }
        return (c >= '0' && c <= '9') ? c : 0;
    };
    edit->setCursorPosition(1);
    typeKey(edit, Qt::Key_5, "5");
    typeKey(edit, Qt::Key_A, "a");
    typeKey(edit, Qt::Key_Backspace, "\b");
    typeKey(edit, Qt::Key_V, "\x16", Qt::ControlModifier);
    typeKey(edit, Qt::Key_Return, "\r");
    typeKey(edit, Qt::Key_Plus, "+");
    typeKey(edit, Qt::Key_X, "x");
    typeKey(edit, Qt::Key_Left, ""); // types nothing: not shown to the filter
    EXPECT_EQ(edit->text(), "05-");
    EXPECT_EQ(frm.KpPEdit.Text, "05-");
    EXPECT_EQ(seen, (std::vector<char>{'5', 'a', '\b', '\x16', '\r', '+', 'x'}));
    // The dispatcher caught the exception and stored errorReportText of its message, which adds
    // the final period the thrown text lacks.
    EXPECT_EQ(dispatcher.errors, (std::vector<std::string>{"'x' is not a valid integer value."}));

    // Without a filter every key works as usual.
    auto* free = widget<QLineEdit>("Factory_OpenEdit");
    // Cursor 5 is the end of the edit's text, so 'a' is appended as typed and the model receives
    // "CLOSEa".
    free->setCursorPosition(5);
    typeKey(free, Qt::Key_A, "a");
    EXPECT_EQ(frm.Factory_OpenEdit.Text, "CLOSEa");
    // The program's own filters are in place.
    auto* signedEdit = widget<QLineEdit>("Pos_SetEdit");
    // With the program's filter, '-' typed at position 1 is inserted, while Return and ',' are
    // dropped, giving "0-".
    signedEdit->setCursorPosition(1);
    typeKey(signedEdit, Qt::Key_Minus, "-");
    typeKey(signedEdit, Qt::Key_Return, "\r");
    typeKey(signedEdit, Qt::Key_Comma, ",");
    EXPECT_EQ(frm.Pos_SetEdit.Text, "0-");
}

// Backspace, Escape and Ctrl+letter give their control codes even when the event carries no text.
// Tab, Delete and Home give nothing. A character beyond ASCII gives the first byte of its UTF-8
// form.
TEST(TypedCharacter, ControlKeysTypeTheirCodesAndOtherKeysNothing) {
    // This test has no fixture, so it starts the application itself before building key events.
    qtApp();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::optional<char> expected;
    } cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, "", '\b'},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", '\r'},
        {Qt::Key_Escape, Qt::NoModifier, "", '\x1b'},
        {Qt::Key_C, Qt::ControlModifier, "", '\x03'},
        {Qt::Key_V, Qt::ControlModifier, "", '\x16'},
        {Qt::Key_Minus, Qt::NoModifier, "-", '-'},
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("中"), '\xe4'},
        {Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt},
        {Qt::Key_Delete, Qt::NoModifier, "", std::nullopt},
        {Qt::Key_Home, Qt::NoModifier, "", std::nullopt},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        // Streaming c.key names the case that failed.
        EXPECT_EQ(gui::typedCharacter(event), c.expected) << c.key;
    }
}

// Two clicks on up from 32766: the first reaches 32767 and the second is held at the maximum.
// OnChanging still runs on both clicks, so changing is 2, and on the second click it sees 32767.
TEST_F(ViewFixture, UpDownArrowsStepTheEditFromItsTypedValue) {
    int changing = 0;
    std::string textWhenChanging;
    frm.UpDown1.OnChanging = [&] {
        ++changing;
        textWhenChanging = frm.CH1_MaximamEdit.Text;
    };
    frm.CH1_MaximamEdit.Text = "32766";
    refresh();
    // The arrows are child tool buttons named "up" and "down" inside the UpDown1 widget.
    auto* up = widget<QWidget>("UpDown1")->findChild<QToolButton*>("up");
    up->click();
    up->click();
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(textWhenChanging, "32767") << "the handler sees the edit before the step";
    EXPECT_EQ(frm.CH1_MaximamEdit.Text, "32767") << "the step stops at the maximum";
    EXPECT_EQ(widget<QLineEdit>("CH1_MaximamEdit")->text(), "32767");

    // A handler that throws runs inside dispatch, so the down click records one error and the text
    // stays at 32767.
    frm.UpDown1.OnChanging = [] {
        throw form::ChartError("Axis Maximum Value must be >= Minimum");
    };
    widget<QWidget>("UpDown1")->findChild<QToolButton*>("down")->click();
    EXPECT_EQ(frm.CH1_MaximamEdit.Text, "32767") << "a failing handler stops the step";
    EXPECT_EQ(dispatcher.errors.size(), 1u);
}

// Every change is made to the model first, so the single refresh below must paint all of them at
// once.
TEST_F(ViewFixture, ModelChangesAreRepainted) {
    frm.StatusLabel.Caption = "运行";
    frm.Image1Off.Visible = false;
    frm.Image1On.Visible = true;
    frm.ComboBox1.Enabled = false;
    frm.ControlModeComboBox.Items = {"1、外部脉冲控制", "2、位置数字给定"};
    frm.ControlModeComboBox.ItemIndex = 1;
    frm.ProgressBar1.Position = 50;
    frm.EncoderN2RadioButton.setChecked(true);
    frm.GroupBox3.Color = form::clScrollBar;
    frm.GroupBox3.Enabled = false;
    frm.TabSheet2.Caption = "Oscilloscope";
    frm.PageControl1.ActivePageIndex = 1;
    frm.N1.Caption = "File";
    refresh();

    EXPECT_EQ(widget<QLabel>("StatusLabel")->text(), "运行");
    EXPECT_TRUE(widget("Image1Off")->isHidden());
    EXPECT_FALSE(widget("Image1On")->isHidden());
    EXPECT_FALSE(widget("ComboBox1")->isEnabled());
    EXPECT_EQ(widget<QComboBox>("ComboBox1")->count(), 0);
    EXPECT_EQ(widget<QComboBox>("ControlModeComboBox")->currentText(), "2、位置数字给定");
    EXPECT_EQ(widget<QProgressBar>("ProgressBar1")->value(), 50);
    EXPECT_TRUE(widget<QRadioButton>("EncoderN2RadioButton")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("EncoderN1RadioButton")->isChecked());
    // GroupBox3 holds KpPEdit, so disabling the group must reach the edit through Qt's parent
    // enabling.
    EXPECT_FALSE(widget("KpPEdit")->isEnabled()) << "a disabled group disables what it holds";
    EXPECT_TRUE(widget("GroupBox3")->autoFillBackground());
    // clScrollBar is painted with autofill as the 200,200,200 gray.
    EXPECT_EQ(widget("GroupBox3")->palette().color(QPalette::Window), QColor(200, 200, 200));
    auto* tabs = widget<QTabWidget>("PageControl1");
    EXPECT_EQ(tabs->tabText(1), "Oscilloscope");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(widget<QMenu>("N1")->title(), "&File");

    frm.GroupBox3.Enabled = true;
    // Switching to clGradientInactiveCaption and enabling the group must restore both: the edit
    // comes back enabled and the background matches the application palette's window color.
    frm.GroupBox3.Color = form::clGradientInactiveCaption;
    refresh();
    EXPECT_TRUE(widget("KpPEdit")->isEnabled());
    EXPECT_EQ(widget("GroupBox3")->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
}

// The window's file buffer is hidden: its widget holds no copy of a file's text and a refresh
// does not compare it, until the control is shown.
TEST_F(ViewFixture, TheHiddenFileBufferIsNotCopiedToItsWidget) {
    // Memo1 starts hidden, which the rest of this test relies on.
    ASSERT_FALSE(frm.Memo1.Visible);
    frm.Memo1.setText("Soft version:1.6\r\nDrive version:2.03\r\n");
    refresh();
    EXPECT_TRUE(widget<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    frm.Memo1.Visible = true;
    refresh();
    // Once shown, the widget gets the text with CRLF turned into line feeds and the trailing line
    // break removed.
    EXPECT_EQ(widget<QPlainTextEdit>("Memo1")->toPlainText(),
              "Soft version:1.6\nDrive version:2.03");
}

// A paint of part of a panel draws there what a paint of the whole panel draws: its frame
// where the part reaches the frame, its contents and children inside.
TEST_F(ViewFixture, APanelPaintsItsFrameWhereARepaintReachesIt) {
    // Showing the window and processing events gives the panel and its children real geometry
    // before rendering.
    window->show();
    QApplication::processEvents(); // lays the window out
    QWidget* panel = widget("Panel5");
    const auto rendered = [panel](const QRegion& region) {
        // The magenta fill makes any pixel that a partial paint fails to draw differ from the
        // whole render.
        QImage image(panel->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        // Offsetting by the region's top-left while clipping to the region puts each pixel at the
        // same coordinates as in the whole render.
        panel->render(&image, region.boundingRect().topLeft(), region); // in place
        return image;
    };
    const QImage whole = rendered(QRegion(panel->rect()));
    // The pixels at x 0 and x 4 on the middle row must differ, otherwise there is no frame and the
    // band case would prove nothing.
    ASSERT_NE(whole.pixel(0, panel->height() / 2), whole.pixel(4, panel->height() / 2))
        << "the panel has a frame to draw";

    const QRect edit = widget("VoltageEdit")->geometry();
    // The edit's geometry is in its parent's coordinates and is used here as the panel's. The band
    // runs from x 0 to the edit's right edge, so it crosses the frame.
    const std::vector<std::pair<const char*, QRect>> parts = {
        {"the whole panel", panel->rect()},
        {"a band across its left edge", QRect(0, edit.top(), edit.right(), edit.height())},
        {"a live value inside it", edit},
    };
    for (const auto& [what, part] : parts) {
        const QImage image = rendered(QRegion(part));
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                // ASSERT stops at the first differing pixel rather than reporting every pixel of
                // the part.
                ASSERT_EQ(image.pixel(x, y), whole.pixel(x, y)) << what << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(ViewFixture, TabGoesRegionByRegion) {
    // Top bar, second bar, live values, the parameter page, the status bar.
    const std::vector<std::string> order = {
        "ComboBox1",   "InSwitch",   "ControlComboBox",     "RunSwitch",
        "versionEdit", "AnalogEdit", "ControlModeComboBox", "KpPEdit",
        "KpVEdit",     "KpIqEdit",   "Pos_completeEdit",    "InStatus"};
    std::vector<std::string> seen;
    QWidget* start = widget("ComboBox1");
    // The walk follows the focus chain from ComboBox1 and stops when the chain comes back to the
    // start. The 1000 limit ends it if the chain never returns. Only names in order are recorded,
    // so unlisted widgets in between are ignored.
    for (QWidget* w = start; seen.size() < 1000; w = w->nextInFocusChain()) {
        if (std::find(order.begin(), order.end(), w->objectName().toStdString()) != order.end()) {
            seen.push_back(w->objectName().toStdString());
        }
        if (w->nextInFocusChain() == start) {
            break;
        }
    }
    EXPECT_EQ(seen, order);
}

TEST_F(ViewFixture, LabelsNameTheirEditsForKeyboardAndScreenReaders) {
    auto* label = widget<QLabel>("KpPLabel");
    EXPECT_EQ(label->buddy(), widget("KpPEdit"));
    EXPECT_EQ(widget("KpPEdit")->accessibleName(), "KpP：");
    EXPECT_EQ(label->text(), "&KpP：");
    EXPECT_EQ(widget<QLabel>("KdPLabel")->text(), "K&dP：") << "letters are not given twice";
    EXPECT_EQ(widget<QLabel>("Label4")->text(), "母线电压：") << "no letter, no marker";
    // A control no label names is called by its group.
    EXPECT_EQ(widget("Pos_completeEdit")->accessibleName(), "定位完成范围(0~32767)");
    // A new caption renames, the label's or the group's.
    frm.Label4.Caption = "Bus voltage:";
    frm.GroupBox6.Caption = " Pos OK range ";
    refresh();
    EXPECT_EQ(widget("VoltageEdit")->accessibleName(), "Bus voltage:");
    // The group caption's surrounding spaces are trimmed from the name.
    EXPECT_EQ(widget("Pos_completeEdit")->accessibleName(), "Pos OK range");
}

// A list without a hint shows its entry as its tip (long device names do not fit): the tip
// follows the pick, new entries at the same place, and a hint given and taken away.
TEST_F(ViewFixture, AListWithoutAHintShowsItsEntryAsItsTip) {
    // Each step changes the model, refreshes, and checks the tip. Replacing the items keeps index
    // 1, so the tip shows the new second entry. A hint overrides the entry, clearing the hint
    // brings the entry back, and index -1 leaves the tip empty.
    form::ComboBox& model = frm.ControlModeComboBox;
    const auto* list = widget<QComboBox>("ControlModeComboBox");
    model.Hint.clear();
    model.Items = {"1、外部脉冲控制", "2、位置数字给定"};
    const std::vector<std::pair<std::function<void()>, std::string>> steps{
        {[&] { model.ItemIndex = 0; }, "1、外部脉冲控制"},
        {[&] { model.ItemIndex = 1; }, "2、位置数字给定"},
        {[&] {
             model.Items = {"1、External pulses", "2、Position given digitally"};
         },
         "2、Position given digitally"},
        {[&] { model.Hint = "Control mode"; }, "Control mode"},
        {[&] { model.Hint.clear(); }, "2、Position given digitally"},
        {[&] { model.ItemIndex = -1; }, ""},
    };
    for (const auto& [change, tip] : steps) {
        change();
        refresh();
        EXPECT_EQ(list->toolTip().toStdString(), tip);
    }
}

} // namespace
} // namespace pellam::testing
