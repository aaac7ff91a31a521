#pragma once
// A binder ties one model control to the Qt object that shows it: it creates the widget,
// forwards the user's input on it to the model through the Dispatcher, and repaints what
// the model changed when refresh() is called (it compares with what it showed last, so an
// unchanged control costs a few comparisons and the user's typing is never overwritten).
//
// User-interface thread only. The model control outlives its binder; the widget belongs to
// the Qt parent chain and outlives it too.

#include <QWidget>
#include <memory>
#include <string>

#include "form/controls.h"
#include "gui/dispatcher.h"

namespace pellam::gui {

class Binder {
public:
    virtual ~Binder() = default;
    virtual const form::Control& control() const = 0;
    // The widget that shows the control (nullptr for a menu entry).
    virtual QWidget* widget() const = 0;
    // Where the control's children go.
    virtual QWidget* container() const { return widget(); }
    virtual void refresh() = 0;
};

// The properties every control has: shown, enabled, hint, colours.
class CommonState {
public:
    // background: the palette role the control's Color paints.
    void apply(const form::Control& control, QWidget& widget, QPalette::ColorRole background);

private:
    bool applied_ = false;
    bool visible_ = false;
    bool enabled_ = false;
    std::string hint_;
    form::TColor color_ = form::clDefault;
    form::TColor fontColor_ = form::clDefault;
};

template <class Model, class W> class WidgetBinder : public Binder {
public:
    const form::Control& control() const override { return model_; }
    QWidget* widget() const override { return widget_; }
    void refresh() override {
        common_.apply(model_, *widget_, backgroundRole_);
        refreshOwn();
    }

protected:
    WidgetBinder(Model& model, W* widget, Dispatcher& dispatcher,
                 QPalette::ColorRole backgroundRole = QPalette::Window)
        : model_(model), widget_(widget), dispatcher_(dispatcher), backgroundRole_(backgroundRole) {
        widget_->setObjectName(QString::fromStdString(model.name()));
    }
    virtual void refreshOwn() = 0;

    Model& model_;
    W* widget_;
    Dispatcher& dispatcher_;

private:
    QPalette::ColorRole backgroundRole_;
    CommonState common_;
};

// The binder for a control of the given kind. `guard` lives as long as the binders: every
// signal connection uses it as context, so none fires into a destroyed binder.
std::unique_ptr<Binder> makeBinder(form::Control& control, Dispatcher& dispatcher, QObject* guard);

} // namespace pellam::gui
