// The language switch as the user sees it: clicking "English" or "中文" repaints every
// widget with the model's caption, list entries and chart title; Qt's own dialog buttons
// follow the language; --lang starts the window as if the button had been pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <qcustomplot.h>

#include "app/options.h"
#include "app/shell.h"
#include "form/caption.h"
#include "qt_app.h"
#include "support/fake_comm_port.h"

namespace pellam::testing {
namespace {

// The lookahead drops each "&" that is not followed by another one, so "&Open" gives "Open". In "A
// && B" the first "&" stays and the second goes, leaving "A & B"; the replace then folds any "&&"
// still left into one.
QString withoutMnemonic(QString text) {
    return text.remove(QRegularExpression("&(?!&)"))
        .replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Each test builds its own Shell through start(). qtApp() runs in the constructor, so the
// application object exists before any widget is made.
class LanguageView : public ::testing::Test {
protected:
    LanguageView() { qtApp(); }
    // Message boxes a test leaves open, such as the one QtDialogButtonsFollowTheLanguage opens,
    // are accepted here. Delivering the posted DeferredDelete events then runs any deletions still
    // queued before the next test starts.
    ~LanguageView() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->accept();
            }
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Options are parsed as a command line would be, and a parse error fails the test. The Shell
    // gets a FakeCommPort factory and a port lister that always offers "/dev/ttyS0", so no real
    // serial device is touched.
    void start(const std::vector<std::string>& args = {}) {
        const app::ParsedOptions parsed = app::parseOptions(args);
        ASSERT_EQ(parsed.error, "");
        shell = std::make_unique<app::Shell>(
            parsed.options, [](transport::NotifySink&) { return std::make_unique<FakeCommPort>(); },
            [] { return std::vector<std::string>{"/dev/ttyS0"}; });
        shell->start();
    }

    // Valid only after start(); before it the shell pointer is empty.
    QWidget& window() { return shell->mainWindow(); }

    // What the widget of a captioned control shows, the Alt+letter marks taken out.
    QString shownCaption(const form::Control& c) {
        const QString name = QString::fromStdString(c.name());
        // Menu entries and tab pages have no widget of their own that carries their text, so they
        // are read through a QAction or the tab bar. Every other captioned kind is looked up as a
        // QAbstractButton of the control's name.
        switch (c.kind()) {
        case form::ControlKind::MenuItem: {
            // A menu of the bar is a QMenu by that name; an entry of a menu a QAction.
            auto* menu = window().findChild<QMenu*>(name);
            QAction* action =
                menu != nullptr ? menu->menuAction() : window().findChild<QAction*>(name);
            return withoutMnemonic(action->text());
        }
        case form::ControlKind::TabSheet: {
            // The tab's text is found by the page widget's index in "PageControl1", the page
            // widget having the control's name.
            auto* tabs = window().findChild<QTabWidget*>("PageControl1");
            return withoutMnemonic(
                tabs->tabText(tabs->indexOf(window().findChild<QWidget*>(name))));
        }
        case form::ControlKind::GroupBox:
            return withoutMnemonic(window().findChild<QGroupBox*>(name)->title());
        case form::ControlKind::Label:
            return withoutMnemonic(window().findChild<QLabel*>(name)->text());
        default:
            return withoutMnemonic(window().findChild<QAbstractButton*>(name)->text());
        }
    }

    void expectViewShowsModel() {
        // Every page is visited first, since a tab page gets its widgets only when it is first
        // shown. Without this, findChild would find nothing for controls on pages never opened.
        lookAtEveryPage(window());
        const ui::TFrmMain& frm = shell->form();
        int compared = 0;
        for (const form::Control* c : frm.controls()) {
            const std::string* caption = form::captionOf(*c);
            // Controls with no caption, an empty one or "-" are skipped, and so are panels, whose
            // caption is not compared.
            if (caption == nullptr || caption->empty() || *caption == "-" ||
                c->kind() == form::ControlKind::Panel) {
                continue;
            }
            EXPECT_EQ(shownCaption(*c).toStdString(), *caption) << c->name();
            ++compared;
        }
        // This keeps the loop from passing by comparing nothing. More than 150 captioned controls
        // must have been checked.
        EXPECT_GT(compared, 150);
        // For both lists, the entries are compared one by one with the model's Items, and the
        // selected index with ItemIndex. The count is asserted first so the loop never reads past
        // either list.
        for (const form::ComboBox* list : {&frm.ControlComboBox, &frm.ControlModeComboBox}) {
            auto* combo = window().findChild<QComboBox*>(QString::fromStdString(list->name()));
            ASSERT_EQ(combo->count(), static_cast<int>(list->Items.size()));
            for (int i = 0; i < combo->count(); ++i) {
                EXPECT_EQ(combo->itemText(i).toStdString(), list->Items[static_cast<size_t>(i)]);
            }
            EXPECT_EQ(combo->currentIndex(), list->ItemIndex) << list->name();
        }
        auto* plot = window().findChild<QCustomPlot*>("Chart1");
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->xAxis->label().toStdString(), frm.Chart1.BottomAxisTitle);
    }

    // The language buttons are clicked on screen, as the user does.
    void click(const char* button) {
        window().findChild<QPushButton*>(button)->click();
        // Processing events lets the work queued by the click run before the view is read.
        QApplication::processEvents();
    }

    // A fresh button box takes its Cancel text from whichever Qt translation is installed at that
    // moment, so its text shows the language Qt's own dialogs now use.
    static QString cancelText() {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        return withoutMnemonic(box.button(QDialogButtonBox::Cancel)->text());
    }

    std::unique_ptr<app::Shell> shell;
};

// Entry 3 (zero-based) is chosen through the dispatcher before any switch. Pressing BitBtn3,
// BitBtn2, BitBtn3, BitBtn3 switches both ways and presses the same button twice. EnglishUi must
// be true exactly after BitBtn3. The last check shows the fourth entry still selected, in its
// English text, after all the repaints.
TEST_F(LanguageView, EveryWidgetShowsTheModelsCaptionAfterEachSwitch) {
    start();
    shell->dispatch([this] { shell->form().ControlModeComboBox.select(3); });
    expectViewShowsModel();
    for (const char* button : {"BitBtn3", "BitBtn2", "BitBtn3", "BitBtn3"}) {
        SCOPED_TRACE(button);
        click(button);
        EXPECT_EQ(shell->form().EnglishUi, std::string(button) == "BitBtn3");
        expectViewShowsModel();
    }
    EXPECT_EQ(window().findChild<QComboBox*>("ControlModeComboBox")->currentText(),
              "4.Speed figures given");
}

TEST_F(LanguageView, QtDialogButtonsFollowTheLanguage) {
    start();
    // The test needs Qt's Chinese translation file; without it the failure message names the
    // missing package instead of showing wrong texts.
    ASSERT_TRUE(QFile::exists(app::QtLanguage::translationsFolder() + "/qtbase_zh_CN.qm"))
        << "Qt's translations are not installed (qt6-translations-l10n)";
    EXPECT_EQ(cancelText(), "取消");
    // A box opened in Chinese follows the switch too.
    shell->form().Services.showMessage("输入数据有误！");
    QMessageBox* open = nullptr;
    // The open box is found as the visible QMessageBox among the top-level widgets. If several are
    // visible, the last one found is taken.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            open = box;
        }
    }
    ASSERT_NE(open, nullptr);
    const QString chineseOk = withoutMnemonic(open->button(QMessageBox::Ok)->text());
    // The Chinese OK text is recorded rather than spelled out; it only has to differ from "OK".
    // After the switch back it must come back to exactly this text.
    EXPECT_NE(chineseOk, "OK");
    click("BitBtn3");
    EXPECT_EQ(cancelText(), "Cancel");
    EXPECT_EQ(withoutMnemonic(open->button(QMessageBox::Ok)->text()), "OK");
    click("BitBtn2");
    EXPECT_EQ(cancelText(), "取消");
    EXPECT_EQ(withoutMnemonic(open->button(QMessageBox::Ok)->text()), chineseOk);
}

TEST_F(LanguageView, StartOptionPressesTheLanguageButtonAtStart) {
    // Without an option and with "--lang zh" the window is Chinese either way, but Label3 differs:
    // the start caption has a full-width colon, while the caption set by pressing the button has a
    // plain one.
    const struct {
        std::vector<std::string> args;
        bool english;
        const char* label3;
        const char* cancel;
    } cases[] = {
        {{}, false, "控制来源：", "取消"},
        {{"--lang", "zh"}, false, "控制来源:", "取消"},
        {{"--lang", "en"}, true, "Control:", "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label3);
        start(c.args);
        EXPECT_EQ(shell->form().EnglishUi, c.english);
        EXPECT_EQ(withoutMnemonic(window().findChild<QLabel*>("Label3")->text()), c.label3);
        EXPECT_EQ(cancelText(), c.cancel);
        // The shell is reset after each case, so each start builds a fresh Shell and window from
        // its own options.
        shell.reset();
    }
}

// Only the exact values "en" and "zh" are accepted; "EN", "fr" and a missing value are errors. On
// an error the language stays empty, and other options such as "--demo" may follow "--lang zh".
TEST(LanguageOption, CommandLines) {
    const struct {
        std::vector<std::string> args;
        std::string error;
        std::string lang;
    } cases[] = {
        {{}, "", ""},
        {{"--lang", "en"}, "", "en"},
        {{"--lang", "zh", "--demo"}, "", "zh"},
        {{"--lang"}, "--lang needs en or zh", ""},
        {{"--lang", "fr"}, "--lang needs en or zh", ""},
        {{"--lang", "EN"}, "--lang needs en or zh", ""},
    };
    for (const auto& c : cases) {
        const app::ParsedOptions parsed = app::parseOptions(c.args);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.options.lang, c.lang);
    }
}

} // namespace
} // namespace pellam::testing
