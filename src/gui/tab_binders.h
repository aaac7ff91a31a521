#pragma once
// The tab control and its pages. A page's caption, visibility and enabled state are those
// of its tab; the active page follows the model and the user's choice sets the model.
// Whoever shows a page, beforeShowing hears of it first, so that the page's widgets can be
// made when it is first needed (for the user's choice: as the page comes up, before it is
// painted).

#include <QSignalBlocker>
#include <QTabWidget>
#include <functional>

#include "gui/binder.h"
#include "gui/look.h"
#include "gui/mnemonics.h"

namespace pellam::gui {

class TabSheetBinder : public Binder {
public:
    explicit TabSheetBinder(form::TabSheet& model) : model_(model), page_(new QWidget) {
        page_->setObjectName(qs(model.name()));
    }
    const form::Control& control() const override { return model_; }
    QWidget* widget() const override { return page_; }
    void attachTo(QTabWidget* tabs) { tabs_ = tabs; }

    void refresh() override {
        if (tabs_ == nullptr) {
            return;
        }
        const int index = tabs_->indexOf(page_);
        const QString text = withMnemonic(qs(model_.Caption));
        if (tabs_->tabText(index) != text) {
            tabs_->setTabText(index, text);
        }
        if (tabs_->isTabVisible(index) != model_.Visible) {
            tabs_->setTabVisible(index, model_.Visible);
        }
        if (tabs_->isTabEnabled(index) != model_.Enabled) {
            tabs_->setTabEnabled(index, model_.Enabled);
        }
    }

private:
    form::TabSheet& model_;
    QWidget* page_;
    QTabWidget* tabs_ = nullptr;
};

class PageControlBinder : public WidgetBinder<form::PageControl, QTabWidget> {
public:
    PageControlBinder(form::PageControl& model, Dispatcher& d, QObject* guard)
        : WidgetBinder(model, new QTabWidget, d) {
        QObject::connect(widget_, &QTabWidget::currentChanged, guard, [this](int index) {
            announce(index);
            model_.ActivePageIndex = index;
        });
    }
    std::function<void(const form::TabSheet&)> beforeShowing;
    // Adds the pages in the model's order.
    void attachPages(const std::function<TabSheetBinder*(const form::TabSheet*)>& binderOf) {
        const QSignalBlocker quiet(widget_);
        for (const form::TabSheet* sheet : model_.Pages) {
            if (TabSheetBinder* page = binderOf(sheet)) {
                widget_->addTab(page->widget(), qs(sheet->Caption));
                page->attachTo(widget_);
            }
        }
    }

private:
    void announce(int index) {
        if (beforeShowing && index >= 0 && index < static_cast<int>(model_.Pages.size())) {
            beforeShowing(*model_.Pages[static_cast<std::size_t>(index)]);
        }
    }
    void refreshOwn() override {
        if (widget_->currentIndex() != model_.ActivePageIndex) {
            announce(model_.ActivePageIndex);
            const QSignalBlocker quiet(widget_);
            widget_->setCurrentIndex(model_.ActivePageIndex);
        }
    }
};

} // namespace pellam::gui
