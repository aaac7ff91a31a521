/*
 * Shows one form as a top-level window. The constructor hosts a FormView in the central widget and
 * takes its first size from the form. refresh() copies the caption, minimum size, controls and
 * visibility from the model. Closing through the frame marks the form hidden, then calls onClosed.
 */
#include "gui/form_window.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "gui/look.h"

namespace pellam::gui {

FormWindow::FormWindow(form::Form& form, Dispatcher& dispatcher, QWidget* parent)
    : QMainWindow(parent, parent != nullptr ? Qt::Window : Qt::WindowFlags()), form_(form) {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    view_ = std::make_unique<FormView>(form, dispatcher, central, [this] { return menuBar(); });
    if (form.Width > 0 && form.Height > 0) {
        resize(form.Width, form.Height);
    }
    refresh();
}

FormWindow::~FormWindow() {
    view_.reset();
}

void FormWindow::refresh() {
    const QString title = qs(form_.Caption);
    // Each setter runs only when the model differs, so repeated refreshes cost little.
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    const QSize minimum(form_.MinWidth, form_.MinHeight);
    if (minimumSize() != minimum) {
        setMinimumSize(minimum);
    }
    view_->refresh();
    // Visibility comes last, so a window being shown already holds current controls.
    if (isVisible() != form_.Visible) {
        setVisible(form_.Visible);
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // Clearing Visible first keeps the next refresh from showing the window again.
    form_.Visible = false;
    event->accept();
    if (onClosed) {
        onClosed();
    }
}

} // namespace pellam::gui
