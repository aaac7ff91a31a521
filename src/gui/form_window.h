#pragma once
// A top-level window showing one form of the model: its caption, size, minimum size and
// whether it is shown come from the form; its controls from a FormView.
//
// User-interface thread only. The form outlives the window.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "form/form.h"
#include "gui/dispatcher.h"
#include "gui/form_view.h"

namespace pellam::gui {

class FormWindow : public QMainWindow {
public:
    FormWindow(form::Form& form, Dispatcher& dispatcher, QWidget* parent = nullptr);
    ~FormWindow() override;

    form::Form& form() const { return form_; }
    FormView& view() const { return *view_; }
    // Repaints the window and its controls from the model.
    void refresh();
    // Called after the user closed the window through its frame (the form is then hidden).
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    form::Form& form_;
    std::unique_ptr<FormView> view_;
};

} // namespace pellam::gui
