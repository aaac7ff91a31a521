// The main window as laid out at its start size, page by page, with its start captions and
// in either language: every control inside its container, no two controls of a container
// on top of each other (the on/off picture pairs share a place, one of them hidden), and
// every caption fitting its control.
// Screenshots of each page and of the About window go to the build directory.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <map>
#include <set>

#include "form/texts.h"
#include "view_fixture.h"

namespace pellam::testing {
namespace {

// Widths are measured on the text as drawn: marks not followed by another "&" are dropped, so
// "&Save" is measured as "Save".
QString plain(QString text) {
    return text.remove(QRegularExpression("&(?!&)"));
}

class LayoutTest : public ViewFixture {
protected:
    // Setting the model's page and visibility and then calling refresh() pushes them to the
    // widgets. processEvents lets the show and layout events run, so isVisible() and geometry()
    // are current when checked.
    void showPage(int index) {
        frm.PageControl1.ActivePageIndex = index;
        frm.Visible = true;
        refresh();
        QApplication::processEvents();
    }

    // The widgets of the form's controls that are on screen now.
    static std::vector<std::pair<const form::Control*, QWidget*>> shown(const form::Form& form,
                                                                        const QWidget& window) {
        std::vector<std::pair<const form::Control*, QWidget*>> out;
        for (const form::Control* c : form.controls()) {
            // Menu entries and tab pages are left out, and so is any control whose widget is
            // absent or hidden. That is how the hidden half of an on/off picture pair escapes the
            // overlap check.
            if (c->kind() == form::ControlKind::MenuItem ||
                c->kind() == form::ControlKind::TabSheet) {
                continue;
            }
            auto* w = window.findChild<QWidget*>(QString::fromStdString(c->name()));
            if (w != nullptr && w->isVisible()) {
                out.emplace_back(c, w);
            }
        }
        return out;
    }

    // What a caption needs beside its text: a button's frame, a box's indicator.
    static int textRoom(QWidget* w, QString& text) {
        const QStyle* style = w->style();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            return 0;
        }
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            text = box->title();
            return 16;
        }
        if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
            text = static_cast<QAbstractButton*>(w)->text();
            return style->pixelMetric(QStyle::PM_IndicatorWidth) +
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            text = button->text();
            return 12;
        }
        return -1;
    }

    // Every entry of a list fits the field that shows the selected one.
    static void expectEntriesFit(const form::Control& c, QComboBox& list) {
        // The field's rectangle comes from the widget's style, so entries are measured against the
        // width the selected entry is drawn in, not the whole box with its arrow.
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.editable = list.isEditable();
        const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, &list);
        for (int i = 0; i < list.count(); ++i) {
            EXPECT_LE(list.fontMetrics().horizontalAdvance(list.itemText(i)), field.width())
                << c.name() << " cuts \"" << list.itemText(i).toStdString() << "\"";
        }
    }

    // atLeast keeps a window that shows too few controls from passing with nothing to check.
    // Geometry is in parent coordinates, so widgets are grouped by parent: two widgets at (10,10)
    // in different containers are never compared, while siblings must not intersect.
    static void checkWindow(const form::Form& form, const QWidget& window, std::size_t atLeast) {
        const auto widgets = shown(form, window);
        ASSERT_GE(widgets.size(), atLeast);
        std::map<QWidget*, std::vector<std::pair<const form::Control*, QWidget*>>> byContainer;
        for (const auto& [c, w] : widgets) {
            byContainer[w->parentWidget()].emplace_back(c, w);
            const QRect inside = w->parentWidget()->rect();
            EXPECT_TRUE(inside.contains(w->geometry())) << c->name() << " is cut by its container";
            QString text;
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                expectEntriesFit(*c, *list);
            }
            const int room = textRoom(w, text);
            if (room >= 0 && !text.isEmpty()) {
                // For example, a push button whose text is 80 pixels wide needs 80 + 12 = 92, so
                // it fails if it is narrower than 92 pixels.
                const int needed = w->fontMetrics().horizontalAdvance(plain(text)) + room;
                EXPECT_LE(needed, w->width())
                    << c->name() << " cuts \"" << text.toStdString() << "\"";
                EXPECT_LE(w->fontMetrics().height(), w->height()) << c->name();
            }
        }
        for (const auto& [container, children] : byContainer) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                for (std::size_t j = i + 1; j < children.size(); ++j) {
                    EXPECT_FALSE(
                        children[i].second->geometry().intersects(children[j].second->geometry()))
                        << children[i].first->name() << " overlaps " << children[j].first->name();
                }
            }
        }
    }
};

TEST_F(LayoutTest, EveryPageFitsAtTheStartSize) {
    // Each of the four pages must show at least 60 controls besides passing every check.
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        showPage(page);
        checkWindow(frm, *window, 60);
    }
}

TEST_F(LayoutTest, EveryPageFitsInEitherLanguage) {
    // The language buttons are clicked on the model, BitBtn3 first and then BitBtn2, and all four
    // pages are checked after each.
    for (form::Button* language : {&frm.BitBtn3, &frm.BitBtn2}) {
        language->click();
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(language->Caption + " page " + std::to_string(page));
            showPage(page);
            checkWindow(frm, *window, 60);
        }
    }
}

// The texts the port button, the two status-bar labels and the status message take with the
// state.
TEST_F(LayoutTest, StateTextsFitInEitherLanguage) {
    using namespace form::texts;
    // Each control is listed with a reference to its caption and every TextPair it can be given
    // with the state. The caption is set directly and the view refreshed for each text, so every
    // text is measured at the control's own width in both languages.
    const struct {
        form::Control& control;
        std::string& caption;
        std::vector<const form::TextPair*> texts;
    } states[] = {
        {frm.InSwitch, frm.InSwitch.Caption, {&OpenPortCaption, &ClosePortCaption}},
        {frm.ControlLabel, frm.ControlLabel.Caption, {&ControlExternal, &ControlPc}},
        {frm.StatusLabel,
         frm.StatusLabel.Caption,
         {&StatusFail, &StatusRun, &StatusStop, &StatusComError, &StatusNoConnection}},
        {frm.StatusMessageLabel,
         frm.StatusMessageLabel.Caption,
         {&DeviceDisconnected, &DeviceReconnected, &ParameterReadIncomplete}},
    };
    showPage(0);
    for (bool english : {false, true}) {
        for (const auto& s : states) {
            for (const form::TextPair* text : s.texts) {
                s.caption = text->in(english);
                refresh();
                QWidget* w = widget(s.control.name());
                QString shown;
                const int room = textRoom(w, shown);
                EXPECT_LE(w->fontMetrics().horizontalAdvance(plain(shown)) + room, w->width())
                    << s.control.name() << " cuts \"" << s.caption << "\"";
            }
        }
    }
}

// A backup failure names the folder and the system's reason: too long for the label, it is
// shortened in the middle so that both ends show, and its tool tip holds it whole.
TEST_F(LayoutTest, AMessageLongerThanItsLabelKeepsBothEndsAndIsWholeInItsTip) {
    // The same string is given for both languages. The label must show a shortened text that fits,
    // still begins with the failure prefix and ends with the system's reason, while the tool tip
    // keeps the message whole.
    showPage(0);
    const std::string message = "参数备份失败：cannot create /home/commissioning/.local/state/"
                                "pellam-servo/backups/2026-12-14: Not a directory";
    frm.ShowStatusMessage({message, message});
    refresh();
    auto* label = widget<QLabel>("StatusMessageLabel");
    const QString shown = label->text();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("参数备份失败"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("Not a directory")) << shown.toStdString();
    EXPECT_EQ(label->toolTip().toStdString(), message);
}

TEST_F(LayoutTest, RegionsDockAroundTheTabs) {
    showPage(0);
    const QRect top = widget("GroupBox1")->geometry();
    const QRect second = widget("GroupBox2")->geometry();
    const QRect left = widget("Panel5")->geometry();
    const QRect tabs = widget("PageControl1")->geometry();
    const QRect status = widget("Panel2")->geometry();
    const QRect client = window->centralWidget()->rect();
    // Worked through for an 800×600 client area: the two top group boxes are 49 high at y 0 and
    // 49, so the rest starts at 98. The status panel is 35 high at y 565. Panel5 is at (0,98) with
    // size 169×467, and the tabs fill (169,98) with size 631×467.
    EXPECT_EQ(top, QRect(0, 0, client.width(), 49));
    EXPECT_EQ(second, QRect(0, 49, client.width(), 49));
    EXPECT_EQ(status, QRect(0, client.height() - 35, client.width(), 35));
    EXPECT_EQ(left, QRect(0, 98, 169, client.height() - 98 - 35));
    EXPECT_EQ(tabs, QRect(169, 98, client.width() - 169, left.height()));
    // Growing the window grows the tab control only.
    window->resize(window->width() + 100, window->height() + 50);
    // Posted events are sent before processEvents, so the layout requests queued by resize() are
    // handled before the sizes are read.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(widget("Panel5")->width(), 169);
    EXPECT_EQ(widget("PageControl1")->width(), tabs.width() + 100);
    EXPECT_EQ(widget("PageControl1")->height(), tabs.height() + 50);
}

TEST_F(LayoutTest, ScreenshotsOfEveryPageAndTheAboutWindowWhichFitsToo) {
    // The window is brought to the model's own size. Each page is grabbed and saved as
    // gui-main-page1.png to gui-main-page4.png in the working directory, and save() must succeed.
    window->resize(frm.Width, frm.Height);
    for (int page = 0; page < 4; ++page) {
        showPage(page);
        const QPixmap shot = window->grab();
        EXPECT_EQ(shot.size(), window->size());
        EXPECT_TRUE(shot.save(QStringLiteral("gui-main-page%1.png").arg(page + 1)));
    }
    frm.About.show();
    // The About form is shown in the model and given its own FormWindow, with the main window as
    // parent. Passing the count of all its controls as atLeast requires every one of them to be
    // visible and to pass the checks.
    gui::FormWindow about(frm.About, dispatcher, window.get());
    about.refresh();
    QApplication::processEvents();
    EXPECT_TRUE(about.isVisible());
    checkWindow(frm.About, about, frm.About.controls().size());
    EXPECT_TRUE(about.grab().save(QStringLiteral("gui-about.png")));
}

} // namespace
} // namespace pellam::testing
