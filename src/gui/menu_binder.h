#pragma once
// A menu entry: a submenu when other entries hang from it, a separator for the caption
// "-", otherwise a command whose choice clicks the model's entry.

#include <QAction>
#include <QMenu>
#include <optional>
#include <string>

#include "gui/binder.h"

namespace pellam::gui {

class MenuItemBinder : public Binder {
public:
    MenuItemBinder(form::MenuItem& model, Dispatcher& d, QObject* guard)
        : model_(model), dispatcher_(d), guard_(guard) {}
    const form::Control& control() const override { return model_; }
    QWidget* widget() const override { return nullptr; }
    const form::MenuItem& item() const { return model_; }

    // Creates the entry inside `parent` (the menu bar or a menu); a submenu gets a menu of
    // its own, which build() of its entries receives.
    QMenu* build(QWidget* parent, bool submenu);
    int mnemonic = -1; // set by the view before refresh
    void refresh() override;

private:
    form::MenuItem& model_;
    Dispatcher& dispatcher_;
    QObject* guard_;
    QAction* action_ = nullptr;
    std::optional<std::string> shown_; // the caption last set, with its letter
    int letterShown_ = -1;
};

} // namespace pellam::gui
