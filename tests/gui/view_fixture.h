#pragma once
// The main window model after start-up, with a fake serial line, shown by the Qt view, and a
// dispatcher that records what the error report would show and repaints after every call.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "form/errors.h"
#include "gui/form_window.h"
#include "qt_app.h"
#include "support/fake_comm_port.h"
#include "support/fake_ui_services.h"
#include "ui/frm_main.h"

namespace pellam::testing {

class RecordingDispatcher : public gui::Dispatcher {
public:
    void dispatch(const std::function<void()>& handler) override {
        ++calls;
        try {
            handler();
        } catch (const std::exception& e) {
            errors.push_back(form::errorReportText(e.what()));
        }
        for (gui::FormWindow* w : windows) {
            w->refresh();
        }
    }
    std::vector<gui::FormWindow*> windows;
    std::vector<std::string> errors;
    int calls = 0;
};

class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() : ViewFixture(true) {}
    // Most tests reach the widgets of every page at once; those of pages made when first
    // shown start with the first page's alone, as the program does.
    explicit ViewFixture(bool everyPage) {
        qtApp();
        frm.FormCreate();
        window = std::make_unique<gui::FormWindow>(frm, dispatcher);
        if (everyPage) {
            window->view().buildEveryPage();
        }
        dispatcher.windows.push_back(window.get());
    }
    ~ViewFixture() override { window.reset(); }

    template <class W = QWidget> W* widget(const std::string& name) const {
        return window->findChild<W*>(QString::fromStdString(name));
    }
    void refresh() { window->refresh(); }

    FakeCommPort port;
    FakeUiServices services;
    ui::TFrmMain frm{port, services};
    RecordingDispatcher dispatcher;
    std::unique_ptr<gui::FormWindow> window;
};

} // namespace pellam::testing
