#include "gui/form_view.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <map>

#include "gui/dock_layout.h"
#include "gui/label_binder.h"
#include "gui/look.h"
#include "gui/menu_binder.h"
#include "gui/mnemonics.h"
#include "gui/tab_binders.h"

namespace pellam::gui {

namespace {

DockLayout& layoutOf(QWidget* container) {
    if (auto* existing = dynamic_cast<DockLayout*>(container->layout())) {
        return *existing;
    }
    return *new DockLayout(container);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The caption of the nearest container that has one.
std::string groupCaption(const form::Control& control) {
    for (const form::Control* c = control.Parent; c != nullptr; c = c->Parent) {
        switch (c->kind()) {
        case form::ControlKind::GroupBox:
            if (auto& g = static_cast<const form::GroupBox&>(*c); !g.Caption.empty()) {
                return g.Caption;
            }
            break;
        case form::ControlKind::Panel:
            if (auto& p = static_cast<const form::Panel&>(*c); !p.Caption.empty()) {
                return p.Caption;
            }
            break;
        case form::ControlKind::TabSheet:
            return static_cast<const form::TabSheet&>(*c).Caption;
        default:
            break;
        }
    }
    return {};
}

} // namespace

FormView::FormView(form::Form& form, Dispatcher& dispatcher, QWidget* central,
                   const std::function<QMenuBar*()>& menuBar)
    : form_(form), guard_(std::make_unique<QObject>()) {
    for (form::Control* c : form.controls()) {
        std::unique_ptr<Binder> binder = makeBinder(*c, dispatcher, guard_.get());
        byControl_[c] = binder.get();
        binders_.push_back(std::move(binder));
    }
    place(central);
    buildMenu(menuBar);
    connectBuddies();
    collectAccessibleNames();
    refresh();
}

FormView::~FormView() {
    guard_.reset();
}

Binder* FormView::binderOf(const form::Control& control) const {
    const auto found = byControl_.find(&control);
    return found == byControl_.end() ? nullptr : found->second;
}

// Every widget goes into its parent's container in the form's order, each container already
// in the window, so the keyboard's Tab order is the form's order: region by region. A tab
// control takes its pages as soon as it is placed.
void FormView::place(QWidget* central) {
    for (form::Control* c : form_.controls()) {
        QWidget* widget = byControl_[c]->widget();
        if (widget == nullptr || c->kind() == form::ControlKind::TabSheet) {
            continue;
        }
        Binder* parent = c->Parent != nullptr ? binderOf(*c->Parent) : nullptr;
        QWidget* container = parent != nullptr ? parent->container() : central;
        layoutOf(container).addControl(widget, c);
        if (c->kind() == form::ControlKind::PageControl) {
            static_cast<PageControlBinder*>(byControl_[c])
                ->attachPages([this](const form::TabSheet* sheet) {
                    return static_cast<TabSheetBinder*>(binderOf(*sheet));
                });
        }
    }
}

void FormView::buildMenu(const std::function<QMenuBar*()>& menuBar) {
    std::vector<MenuItemBinder*> entries;
    for (form::Control* c : form_.controls()) {
        if (c->kind() == form::ControlKind::MenuItem) {
            entries.push_back(static_cast<MenuItemBinder*>(byControl_[c]));
        }
    }
    if (entries.empty()) {
        return;
    }
    QMenuBar* bar = menuBar();
    std::map<const form::MenuItem*, QMenu*> menus;
    const auto hasEntries = [&](const form::MenuItem& item) {
        for (MenuItemBinder* e : entries) {
            if (e->item().ParentMenu == &item) {
                return true;
            }
        }
        return false;
    };
    // Parents first: an entry is built once the menu it hangs from exists.
    std::vector<MenuItemBinder*> pending = entries;
    while (!pending.empty()) {
        std::vector<MenuItemBinder*> later;
        for (MenuItemBinder* e : pending) {
            const form::MenuItem* parent = e->item().ParentMenu;
            if (parent != nullptr && menus.count(parent) == 0) {
                later.push_back(e);
                continue;
            }
            QWidget* host = parent == nullptr ? static_cast<QWidget*>(bar) : menus[parent];
            if (QMenu* menu = e->build(host, hasEntries(e->item()))) {
                menus[&e->item()] = menu;
            }
            if (parent == nullptr) {
                menuBarEntries_.push_back(e);
            }
        }
        if (later.size() == pending.size()) {
            break; // entries under a parent that is not an entry of this form
        }
        pending.swap(later);
    }
}

void FormView::connectBuddies() {
    for (form::Control* c : form_.controls()) {
        if (c->kind() != form::ControlKind::Label) {
            continue;
        }
        const auto* label = static_cast<const form::Label*>(c);
        if (label->FocusControl == nullptr) {
            continue;
        }
        auto* binder = static_cast<LabelBinder*>(byControl_[c]);
        if (Binder* target = binderOf(*label->FocusControl); target && target->widget()) {
            static_cast<QLabel*>(binder->widget())->setBuddy(target->widget());
        }
        buddyLabels_.push_back(binder);
        namedBy_[label->FocusControl] = label;
    }
}

// Menu titles first, then the labels in form order, so the menus keep their letters.
void FormView::assignMnemonics() {
    std::vector<std::string> captions;
    captions.reserve(menuBarEntries_.size() + buddyLabels_.size());
    for (MenuItemBinder* e : menuBarEntries_) {
        captions.push_back(e->item().Caption);
    }
    for (LabelBinder* l : buddyLabels_) {
        captions.push_back(l->label().Caption);
    }
    // The letters change only with the captions (the language switch); the view refreshes
    // after every tick of the line.
    if (captions == mnemonicCaptions_) {
        return;
    }
    mnemonicCaptions_ = captions;
    const std::vector<int> letters = gui::assignMnemonics(captions);
    std::size_t i = 0;
    for (MenuItemBinder* e : menuBarEntries_) {
        e->mnemonic = letters[i++];
    }
    for (LabelBinder* l : buddyLabels_) {
        l->mnemonic = letters[i++];
    }
}

void FormView::collectAccessibleNames() {
    using K = form::ControlKind;
    for (form::Control* c : form_.controls()) {
        const K kind = c->kind();
        if (kind != K::Edit && kind != K::ComboBox && kind != K::CheckBox && kind != K::UpDown) {
            continue;
        }
        const auto named = namedBy_.find(c);
        accessibleNames_.push_back(
            {c, named != namedBy_.end() ? named->second : nullptr, byControl_[c]->widget(), {}});
    }
}

// Compared with the name last set, so that an unchanged caption costs no conversion.
void FormView::refreshAccessibleNames() {
    for (AccessibleName& a : accessibleNames_) {
        std::string name =
            trimmed(a.label != nullptr ? a.label->Caption : groupCaption(*a.control));
        if (a.shown && *a.shown == name) {
            continue;
        }
        if (a.widget->accessibleName().toStdString() != name) {
            a.widget->setAccessibleName(qs(name));
        }
        a.shown = std::move(name);
    }
}

void FormView::refresh() {
    assignMnemonics();
    for (const std::unique_ptr<Binder>& b : binders_) {
        b->refresh();
    }
    refreshAccessibleNames();
}

} // namespace pellam::gui
