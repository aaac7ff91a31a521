#pragma once
// A label. When it names an edit or list (its FocusControl), the view gives it that widget
// as buddy and picks an Alt+letter for it.

#include <QLabel>

#include "gui/binder.h"
#include "gui/look.h"
#include "gui/mnemonics.h"

namespace pellam::gui {

class LabelBinder : public WidgetBinder<form::Label, QLabel> {
public:
    LabelBinder(form::Label& model, Dispatcher& d) : WidgetBinder(model, new QLabel, d) {
        widget_->setTextFormat(Qt::PlainText);
        widget_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const form::Label& label() const { return model_; }
    // Index of the Alt+letter in the caption, -1 for none; the view sets it before refresh.
    int mnemonic = -1;

private:
    void refreshOwn() override {
        const QString text = model_.FocusControl != nullptr
                                 ? withMnemonic(qs(model_.Caption), mnemonic)
                                 : qs(model_.Caption);
        if (widget_->text() != text) {
            widget_->setText(text);
        }
    }
};

} // namespace pellam::gui
