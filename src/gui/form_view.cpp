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
const std::string& groupCaption(const form::Control& control) {
    static const std::string none;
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
    return none;
}

// What a screen reader calls a control no label names: its group. A check box with a caption
// of its own that sits on the page itself, in no group, is called by that caption, not by
// the page's name, which would call every such box alike.
const std::string& accessibleSource(const form::Control& control) {
    const std::string& group = groupCaption(control);
    if (control.kind() != form::ControlKind::CheckBox) {
        return group;
    }
    const auto& box = static_cast<const form::CheckBox&>(control);
    const bool onPageItself =
        control.Parent != nullptr && control.Parent->kind() == form::ControlKind::TabSheet;
    return onPageItself && !box.Caption.empty() ? box.Caption : group;
}

bool isInside(const form::Control& control, const form::TabSheet& sheet) {
    for (const form::Control* c = control.Parent; c != nullptr; c = c->Parent) {
        if (c == &sheet) {
            return true;
        }
    }
    return false;
}

} // namespace

FormView::FormView(form::Form& form, Dispatcher& dispatcher, QWidget* central,
                   const std::function<QMenuBar*()>& menuBar)
    : form_(form), dispatcher_(dispatcher), central_(central), guard_(std::make_unique<QObject>()) {
    for (form::Control* c : form.controls()) {
        if (c->kind() == form::ControlKind::PageControl) {
            const auto& tabs = static_cast<const form::PageControl&>(*c);
            for (std::size_t i = 0; i < tabs.Pages.size(); ++i) {
                if (static_cast<int>(i) != tabs.ActivePageIndex) {
                    unbuiltPages_.insert(tabs.Pages[i]);
                }
            }
        }
    }
    createReadyWidgets();
    buildMenu(menuBar);
    findNamingLabels();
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

bool FormView::waitsForAPage(const form::Control& control) const {
    for (const form::Control* c = control.Parent; c != nullptr; c = c->Parent) {
        if (c->kind() == form::ControlKind::TabSheet &&
            unbuiltPages_.count(static_cast<const form::TabSheet*>(c)) != 0) {
            return true;
        }
    }
    return false;
}

// A binder, with its widget, for every control that has none and whose page is built; the
// new widgets go into their containers. Returns the new binders in the form's order.
std::vector<Binder*> FormView::createReadyWidgets() {
    std::vector<Binder*> created;
    for (form::Control* c : form_.controls()) {
        if (byControl_.count(c) != 0 || waitsForAPage(*c)) {
            continue;
        }
        std::unique_ptr<Binder> binder = makeBinder(*c, dispatcher_, guard_.get());
        byControl_[c] = binder.get();
        created.push_back(binder.get());
        binders_.push_back(std::move(binder));
    }
    place(created);
    return created;
}

void FormView::buildPage(const form::TabSheet& sheet) {
    if (unbuiltPages_.erase(&sheet) == 0) {
        return;
    }
    const std::vector<Binder*> created = createReadyWidgets();
    connectBuddies();
    restoreTabOrder(sheet);
    assignMnemonics();
    for (Binder* b : created) {
        b->refresh();
    }
    collectAccessibleNames();
    refreshAccessibleNames();
}

void FormView::buildEveryPage() {
    while (buildNextPage()) {
    }
}

bool FormView::buildNextPage() {
    for (form::Control* c : form_.controls()) {
        if (c->kind() == form::ControlKind::TabSheet &&
            unbuiltPages_.count(static_cast<const form::TabSheet*>(c)) != 0) {
            buildPage(static_cast<const form::TabSheet&>(*c));
            return true;
        }
    }
    return false;
}

// Every widget goes into its parent's container in the form's order, each container already
// in the window, so the keyboard's Tab order is the form's order: region by region. A tab
// control takes its pages as soon as it is placed, and makes a page's widgets before it
// shows the page.
void FormView::place(const std::vector<Binder*>& created) {
    for (Binder* binder : created) {
        const form::Control& c = binder->control();
        QWidget* widget = binder->widget();
        if (widget == nullptr || c.kind() == form::ControlKind::TabSheet) {
            continue;
        }
        Binder* parent = c.Parent != nullptr ? binderOf(*c.Parent) : nullptr;
        QWidget* container = parent != nullptr ? parent->container() : central_;
        layoutOf(container).addControl(widget, &c);
        if (c.kind() == form::ControlKind::PageControl) {
            auto* tabs = static_cast<PageControlBinder*>(binder);
            tabs->attachPages([this](const form::TabSheet* sheet) {
                return static_cast<TabSheetBinder*>(binderOf(*sheet));
            });
            tabs->beforeShowing = [this](const form::TabSheet& sheet) { buildPage(sheet); };
        }
    }
}

void FormView::buildMenu(const std::function<QMenuBar*()>& menuBar) {
    std::vector<MenuItemBinder*> entries;
    for (form::Control* c : form_.controls()) {
        if (c->kind() == form::ControlKind::MenuItem) {
            entries.push_back(static_cast<MenuItemBinder*>(binderOf(*c)));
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

void FormView::findNamingLabels() {
    for (form::Control* c : form_.controls()) {
        if (c->kind() != form::ControlKind::Label) {
            continue;
        }
        const auto* label = static_cast<const form::Label*>(c);
        if (label->FocusControl != nullptr) {
            namingLabels_.push_back(label);
            namedBy_[label->FocusControl] = label;
        }
    }
}

// Each label that names a control becomes its buddy once both have their widgets.
void FormView::connectBuddies() {
    for (const form::Label* label : namingLabels_) {
        Binder* binder = binderOf(*label);
        Binder* target = binderOf(*label->FocusControl);
        if (binder == nullptr || target == nullptr || target->widget() == nullptr) {
            continue;
        }
        auto* widget = static_cast<QLabel*>(binder->widget());
        if (widget->buddy() != target->widget()) {
            widget->setBuddy(target->widget());
        }
    }
}

// Widgets made for a page shown later join the window's focus chain at its end. From the
// page's first control on, every focusable widget is put back behind the one before it in
// the form, so that Tab still goes region by region. (A tab control, whose tab bar takes
// its focus, stays where it is, before its pages.)
void FormView::restoreTabOrder(const form::TabSheet& sheet) {
    QWidget* previous = nullptr;
    bool reached = false;
    for (form::Control* c : form_.controls()) {
        reached = reached || isInside(*c, sheet);
        const Binder* binder = binderOf(*c);
        QWidget* widget = binder != nullptr ? binder->widget() : nullptr;
        if (widget == nullptr || widget->focusPolicy() == Qt::NoFocus ||
            widget->focusProxy() != nullptr) {
            continue;
        }
        if (reached && previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

bool FormView::mnemonicCaptionsUnchanged() const {
    if (mnemonicCaptions_.size() != menuBarEntries_.size() + namingLabels_.size()) {
        return false;
    }
    auto shown = mnemonicCaptions_.begin();
    for (const MenuItemBinder* e : menuBarEntries_) {
        if (*shown++ != e->item().Caption) {
            return false;
        }
    }
    for (const form::Label* l : namingLabels_) {
        if (*shown++ != l->Caption) {
            return false;
        }
    }
    return true;
}

// Menu titles first, then the labels in form order, so the menus keep their letters.
void FormView::assignMnemonics() {
    // The letters change only with the captions (the language switch); the view refreshes
    // several times a second, so the captions are compared in place before any is copied.
    if (mnemonicCaptionsUnchanged()) {
        return;
    }
    std::vector<std::string> captions;
    captions.reserve(menuBarEntries_.size() + namingLabels_.size());
    for (MenuItemBinder* e : menuBarEntries_) {
        captions.push_back(e->item().Caption);
    }
    for (const form::Label* l : namingLabels_) {
        captions.push_back(l->Caption);
    }
    mnemonicCaptions_ = captions;
    const std::vector<int> letters = gui::assignMnemonics(captions);
    std::size_t i = 0;
    for (MenuItemBinder* e : menuBarEntries_) {
        e->mnemonic = letters[i++];
    }
    for (const form::Label* l : namingLabels_) {
        const int letter = letters[i++];
        if (Binder* binder = binderOf(*l)) {
            static_cast<LabelBinder*>(binder)->mnemonic = letter;
        }
    }
}

// The controls with widgets that take an accessible name; a page made later adds its own.
void FormView::collectAccessibleNames() {
    using K = form::ControlKind;
    for (form::Control* c : form_.controls()) {
        const K kind = c->kind();
        if (kind != K::Edit && kind != K::ComboBox && kind != K::CheckBox && kind != K::UpDown &&
            kind != K::Grid) {
            continue;
        }
        const Binder* binder = binderOf(*c);
        if (binder == nullptr || !accessibleCollected_.insert(c).second) {
            continue;
        }
        const auto named = namedBy_.find(c);
        accessibleNames_.push_back(
            {c, named != namedBy_.end() ? named->second : nullptr, binder->widget(), {}});
    }
}

// The caption a name comes from is compared with the one it came from last time, so that
// an unchanged caption costs neither a copy nor a conversion.
void FormView::refreshAccessibleNames() {
    for (AccessibleName& a : accessibleNames_) {
        const std::string& source =
            a.label != nullptr ? a.label->Caption : accessibleSource(*a.control);
        if (a.shownFrom && *a.shownFrom == source) {
            continue;
        }
        const std::string name = trimmed(source);
        if (a.widget->accessibleName().toStdString() != name) {
            a.widget->setAccessibleName(qs(name));
        }
        a.shownFrom = source;
    }
}

void FormView::refresh() {
    assignMnemonics();
    // By index: a tab control that shows a page for the first time adds its binders here.
    for (std::size_t i = 0; i < binders_.size(); ++i) {
        binders_[i]->refresh();
    }
    refreshAccessibleNames();
}

} // namespace pellam::gui
