#pragma once
// The widgets of one window of the form model: a widget per control, bound by the control's
// name (each widget's objectName), placed in its container as the model says, with the menu
// in the window's menu bar. refresh() repaints whatever the model changed.
//
// Screen readers and keyboard users find an edit or list by its caption: a label that names
// it becomes its buddy (with an Alt+letter where the caption has a free letter) and gives
// it its accessible name; a control no label names takes the caption of its group.
//
// The widgets of a tab page that is not shown when the window is built are made when the
// page is first shown (by the user or by the model), or before when asked (buildNextPage),
// so that start-up builds only what the first look at the window needs. Until then the page's
// controls live in the model alone; their widgets show the model's state from the moment they
// exist, keep the form's Tab order and the Alt+letters they would have had, and join the
// accessibility tree with the page.
//
// User-interface thread only. The form outlives the view.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
    // The binder of a control; nullptr while its page has not been shown.
    Binder* binderOf(const form::Control& control) const;

    // Makes the widgets of a page not shown yet (nothing when they exist).
    void buildPage(const form::TabSheet& sheet);
    // Makes the widgets of every page, as if each had been shown once.
    void buildEveryPage();
    // Makes the widgets of the first page (in the form's order) that has none yet; false
    // when every page has its widgets.
    bool buildNextPage();
    bool isBuilt(const form::TabSheet& sheet) const { return unbuiltPages_.count(&sheet) == 0; }

private:
    std::vector<Binder*> createReadyWidgets();
    bool waitsForAPage(const form::Control& control) const;
    void place(const std::vector<Binder*>& created);
    void buildMenu(const std::function<QMenuBar*()>& menuBar);
    void findNamingLabels();
    void connectBuddies();
    void restoreTabOrder(const form::TabSheet& sheet);
    void assignMnemonics();
    bool mnemonicCaptionsUnchanged() const;
    void collectAccessibleNames();
    void refreshAccessibleNames();

    // An edit, list, check box or spin box, the label that names it (or none: its group's
    // caption does), and the caption its accessible name was last made from.
    struct AccessibleName {
        const form::Control* control;
        const form::Label* label;
        QWidget* widget;
        std::optional<std::string> shownFrom;
    };

    form::Form& form_;
    Dispatcher& dispatcher_;
    QWidget* central_;
    std::vector<std::unique_ptr<Binder>> binders_;
    std::unordered_map<const form::Control*, Binder*> byControl_;
    std::unordered_set<const form::TabSheet*> unbuiltPages_;
    // Labels that name an edit or list, in the form's order, built or not: their Alt+letters
    // are chosen over all of them, so a page shown later changes no letter.
    std::vector<const form::Label*> namingLabels_;
    std::vector<MenuItemBinder*> menuBarEntries_;
    std::unordered_map<const form::Control*, const form::Label*> namedBy_;
    std::vector<AccessibleName> accessibleNames_;
    std::unordered_set<const form::Control*> accessibleCollected_;
    std::vector<std::string> mnemonicCaptions_; // the captions the letters were picked for
    // Context of every signal connection of the binders; destroyed first, so no signal
    // reaches a binder that is gone.
    std::unique_ptr<QObject> guard_;
};

} // namespace pellam::gui
