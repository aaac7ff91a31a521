// A tab page's widgets are made when the page is first shown, so that start-up builds the
// first page alone. Once shown, a page must look and behave as in a window built whole: the
// model's state of that moment, the same places, captions and Alt+letters, the form's Tab
// order, and its controls in the accessibility tree.
#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <set>

#include "view_fixture.h"

namespace pellam::testing {
namespace {

class LazyPages : public ViewFixture {
protected:
    LazyPages() : ViewFixture(false) {}

    // What a person (or a screen reader) gets from a widget.
    static std::string describe(const QWidget* w) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            text = edit->text();
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            text = box->title();
        }
        const QRect g = w->geometry();
        return QStringLiteral("%1 [%2,%3 %4x%5] %6%7 \"%8\"")
            .arg(text)
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(w->isVisible() ? "shown" : "hidden")
            .arg(w->isEnabled() ? "" : " disabled")
            .arg(w->accessibleName())
            .toStdString();
    }

    static bool isOnPage(const form::Control& c, const form::TabSheet& sheet) {
        for (const form::Control* p = c.Parent; p != nullptr; p = p->Parent) {
            if (p == &sheet) {
                return true;
            }
        }
        return false;
    }

    // The focusable widgets in the order Tab visits them, from the first one on.
    static std::vector<std::string> tabOrder(const form::Form& form, QWidget& window) {
        std::set<QString> focusable;
        QWidget* first = nullptr;
        for (const form::Control* c : form.controls()) {
            auto* w = window.findChild<QWidget*>(QString::fromStdString(c->name()));
            if (w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0 &&
                w->focusProxy() == nullptr) {
                focusable.insert(w->objectName());
                first = first != nullptr ? first : w;
            }
        }
        std::vector<std::string> order;
        QWidget* w = first;
        do {
            if (focusable.count(w->objectName()) != 0) {
                order.push_back(w->objectName().toStdString());
            }
            w = w->nextInFocusChain();
        } while (w != first && order.size() < 1000);
        return order;
    }

    static std::vector<std::string> focusableInFormOrder(const form::Form& form, QWidget& window) {
        std::vector<std::string> names;
        for (const form::Control* c : form.controls()) {
            auto* w = window.findChild<QWidget*>(QString::fromStdString(c->name()));
            if (w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0 &&
                w->focusProxy() == nullptr) {
                names.push_back(c->name());
            }
        }
        return names;
    }

    static bool inAccessibilityTree(QAccessibleInterface* node, const QObject* target,
                                    int depth = 0) {
        if (node == nullptr || depth > 30) {
            return false;
        }
        if (node->object() == target) {
            return true;
        }
        for (int i = 0; i < node->childCount(); ++i) {
            if (inAccessibilityTree(node->child(i), target, depth + 1)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(LazyPages, OnlyTheShownPageHasWidgetsUntilAnotherIsShown) {
    EXPECT_NE(widget("KpPEdit"), nullptr);
    EXPECT_NE(widget("InStatus"), nullptr);
    for (const char* name : {"Chart1", "CycleEdit", "Factory_OpenEdit", "Memo1"}) {
        EXPECT_EQ(widget(name), nullptr) << name;
    }

    showPage(*window, 1); // the user's click on the tab
    EXPECT_NE(widget("Chart1"), nullptr);
    EXPECT_FALSE(widget("CycleEdit")->isHidden());
    EXPECT_EQ(widget("Factory_OpenEdit"), nullptr);

    frm.PageControl1.ActivePageIndex = 2; // the program's choice of page
    refresh();
    EXPECT_EQ(widget<QTabWidget>("PageControl1")->currentIndex(), 2);
    EXPECT_FALSE(widget("Factory_OpenEdit")->isHidden());
}

TEST_F(LazyPages, APageShownLateLooksAsInAWindowBuiltWhole) {
    // The model changes while the pages have no widgets: a text, the language.
    frm.CycleEdit.Text = "7";
    dispatcher.dispatch([this] { frm.BitBtn3.click(); });
    gui::FormWindow whole(frm, dispatcher);
    whole.view().buildEveryPage();
    dispatcher.windows.push_back(&whole);
    frm.Visible = true;
    dispatcher.dispatch([] {});

    for (int page : {3, 2, 1, 0}) {
        SCOPED_TRACE(page);
        showPage(*window, page);
        dispatcher.dispatch([] {});
        QApplication::processEvents();
        const form::TabSheet& sheet = *frm.PageControl1.Pages[static_cast<std::size_t>(page)];
        int compared = 0;
        for (const form::Control* c : frm.controls()) {
            if (!isOnPage(*c, sheet) && page != 0) {
                continue;
            }
            const QString name = QString::fromStdString(c->name());
            auto* late = window->findChild<QWidget*>(name);
            auto* early = whole.findChild<QWidget*>(name);
            if (early == nullptr) {
                continue; // a menu entry
            }
            ASSERT_NE(late, nullptr) << c->name();
            EXPECT_EQ(describe(late), describe(early)) << c->name();
            ++compared;
        }
        EXPECT_GT(compared, 20);
    }
    EXPECT_EQ(widget<QLineEdit>("CycleEdit")->text(), "7");
    dispatcher.windows.pop_back();
}

TEST_F(LazyPages, TabFollowsTheFormWhicheverPageIsShownFirst) {
    for (const std::vector<int>& shown : {std::vector<int>{3, 2, 1, 0}, {1, 3, 2, 0}}) {
        FakeCommPort otherPort;
        FakeUiServices otherServices;
        ui::TFrmMain model{otherPort, otherServices};
        model.FormCreate();
        RecordingDispatcher recorder;
        gui::FormWindow lazy(model, recorder);
        recorder.windows.push_back(&lazy);
        for (int page : shown) {
            showPage(lazy, page);
        }
        EXPECT_EQ(tabOrder(model, lazy), focusableInFormOrder(model, lazy));
    }
}

TEST_F(LazyPages, APageJoinsTheAccessibilityTreeWhenShown) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(inAccessibilityTree(root, widget("KpPEdit")));
    showPage(*window, 1);
    QWidget* cycle = widget("CycleEdit");
    EXPECT_TRUE(inAccessibilityTree(root, cycle));
    EXPECT_FALSE(cycle->accessibleName().isEmpty());
    // The check boxes on the page itself, in no group, are called by their own captions.
    EXPECT_EQ(widget("MsAxisCheckBox")->accessibleName(), "毫秒");
    EXPECT_EQ(widget("CursorsCheckBox")->accessibleName(), "光标");
}

} // namespace
} // namespace pellam::testing
