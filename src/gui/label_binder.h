#pragma once
// A label. When it names an edit or list (its FocusControl), the view gives it that widget
// as buddy and picks an Alt+letter for it. A label that shortens to fit shows a caption wider
// than itself (a message with a long path in it) shortened in the middle with "…", so that
// its start and its end (the reason) both show.

#include <QLabel>
#include <optional>
#include <string>

#include "gui/binder.h"
#include "gui/look.h"
#include "gui/mnemonics.h"

namespace pellam::gui {

class LabelBinder : public WidgetBinder<form::Label, QLabel> {
public:
    LabelBinder(form::Label& model, Dispatcher& d) : WidgetBinder(model, new QLabel, d) {
        widget_->setTextFormat(Qt::PlainText);
        widget_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (model.WordWrap) {
            widget_->setWordWrap(true);
            widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
    const form::Label& label() const { return model_; }
    // Index of the Alt+letter in the caption, -1 for none; the view sets it before refresh.
    int mnemonic = -1;

private:
    // The view refreshes after every tick of the line: the caption is compared with the
    // one last shown, and only a change is converted and set.
    void refreshOwn() override {
        const int letter = model_.FocusControl != nullptr ? mnemonic : -1;
        if (shown_ && *shown_ == model_.Caption && letterShown_ == letter) {
            return;
        }
        const QString text = model_.FocusControl != nullptr
                                 ? withMnemonic(qs(model_.Caption), letter)
                                 : fitted(qs(model_.Caption));
        if (widget_->text() != text) {
            widget_->setText(text);
        }
        shown_ = model_.Caption;
        letterShown_ = letter;
    }
    QString fitted(const QString& caption) const {
        const int width = widget_->width();
        if (!model_.ShortenToFit || width <= 0 ||
            widget_->fontMetrics().horizontalAdvance(caption) <= width) {
            return caption;
        }
        return widget_->fontMetrics().elidedText(caption, Qt::ElideMiddle, width);
    }
    std::optional<std::string> shown_;
    int letterShown_ = -1;
};

} // namespace pellam::gui
