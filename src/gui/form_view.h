#pragma once
// The widgets of one window of the form model: a widget per control, bound by the control's
// name (each widget's objectName), placed in its container as the model says, with the menu
// in the window's menu bar. refresh() repaints whatever the model changed.
//
// Screen readers and keyboard users find an edit or list by its caption: a label that names
// it becomes its buddy (with an Alt+letter where the caption has a free letter) and gives
// it its accessible name; a control no label names takes the caption of its group.
//
// User-interface thread only. The form outlives the view.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "form/form.h"
#include "gui/binder.h"

class QMenuBar;

namespace pellam::gui {

class LabelBinder;
class MenuItemBinder;

class FormView {
public:
    // Controls without a parent go into `central`; menu entries into the bar menuBar()
    // returns (asked for only when the form has a menu).
    FormView(form::Form& form, Dispatcher& dispatcher, QWidget* central,
             const std::function<QMenuBar*()>& menuBar);
    ~FormView();
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    void refresh();
    Binder* binderOf(const form::Control& control) const;

private:
    void place(QWidget* central);
    void buildMenu(const std::function<QMenuBar*()>& menuBar);
    void connectBuddies();
    void assignMnemonics();
    void collectAccessibleNames();
    void refreshAccessibleNames();

    // An edit, list, check box or spin box, the label that names it (or none: its group's
    // caption does), and the accessible name last set.
    struct AccessibleName {
        const form::Control* control;
        const form::Label* label;
        QWidget* widget;
        std::optional<std::string> shown;
    };

    form::Form& form_;
    std::vector<std::unique_ptr<Binder>> binders_;
    std::unordered_map<const form::Control*, Binder*> byControl_;
    std::vector<LabelBinder*> buddyLabels_;
    std::vector<MenuItemBinder*> menuBarEntries_;
    std::unordered_map<const form::Control*, const form::Label*> namedBy_;
    std::vector<AccessibleName> accessibleNames_;
    std::vector<std::string> mnemonicCaptions_; // the captions the letters were picked for
    // Context of every signal connection of the binders; destroyed first, so no signal
    // reaches a binder that is gone.
    std::unique_ptr<QObject> guard_;
};

} // namespace pellam::gui
