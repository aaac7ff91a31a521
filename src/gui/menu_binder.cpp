/*
 * Builds and refreshes the QAction behind one model menu entry: build makes the action (a
 * submenu's own action, or a command that dispatches the model's click) and adds it to the bar or
 * menu, then refresh copies separator state, caption, enabled and visible onto it.
 */
#include "gui/menu_binder.h"

#include <QMenuBar>

#include "gui/look.h"
#include "gui/mnemonics.h"

namespace pellam::gui {

QMenu* MenuItemBinder::build(QWidget* parent, bool submenu) {
    QMenu* menu = nullptr;
    if (submenu) {
        menu = new QMenu(parent);
        menu->setObjectName(qs(model_.name()));
        action_ = menu->menuAction();
    } else {
        action_ = new QAction(parent);
        action_->setObjectName(qs(model_.name()));
        // The click runs through the dispatcher rather than inside the signal; with guard_ as
        // context, the connection goes away when that object is destroyed.
        QObject::connect(action_, &QAction::triggered, guard_,
                         [this] { dispatcher_.dispatch([this] { model_.click(); }); });
    }
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) {
        bar->addAction(action_);
    } else {
        parent->addAction(action_);
    }
    refresh();
    return menu;
}

void MenuItemBinder::refresh() {
    // Before build there is no action, so refresh does nothing.
    if (action_ == nullptr) {
        return;
    }
    const bool separator = model_.Caption == "-";
    if (action_->isSeparator() != separator) {
        action_->setSeparator(separator);
    }
    if (!separator && (!shown_ || *shown_ != model_.Caption || letterShown_ != mnemonic)) {
        const QString text = withMnemonic(qs(model_.Caption), mnemonic);
        if (action_->text() != text) {
            action_->setText(text);
        }
        shown_ = model_.Caption;
        letterShown_ = mnemonic;
    }
    if (action_->isEnabled() != model_.Enabled) {
        action_->setEnabled(model_.Enabled);
    }
    if (action_->isVisible() != model_.Visible) {
        action_->setVisible(model_.Visible);
    }
}

} // namespace pellam::gui
