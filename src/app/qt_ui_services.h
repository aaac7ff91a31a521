#pragma once
// The window model's services in the program: message boxes and file dialogs that do not
// block, and the system's serial devices, with the device the command line names added when
// the system does not list it (a pseudo-terminal, a /dev/serial/by-id link).

#include <functional>
#include <string>
#include <vector>

#include "app/compare_window.h"
#include "app/file_dialogs.h"
#include "app/message_boxes.h"
#include "ui/ui_services.h"

namespace pellam::app {

class QtUiServices : public ui::UiServices {
public:
    using PortLister = std::function<std::vector<std::string>()>;
    QtUiServices(MessageBoxes& boxes, PortLister listPorts)
        : boxes_(boxes), listPorts_(std::move(listPorts)) {}

    // The device to list even when the system does not (empty: none).
    void setExtraPort(std::string device) { extraPort_ = std::move(device); }

    void showMessage(const std::string& text) override { boxes_.showMessage(text); }
    void askToConfirm(const std::string& text, std::function<void()> onYes) override {
        if (answerYes_) {
            answerYes_(std::move(onYes));
            return;
        }
        boxes_.askToConfirm(text, std::move(onYes));
    }
    // Questions are answered Yes without a box, `run` running the answer later (--measure).
    void answerQuestionsYes(std::function<void(std::function<void()>)> run) {
        answerYes_ = std::move(run);
    }
    void showNotice(const std::string& text, const std::string& details) override {
        boxes_.showNotice(text, details);
    }
    void showNoticeWithButton(const std::string& text, const std::string& button,
                              std::function<void()> onButton) override {
        boxes_.showNoticeWithButton(text, button, std::move(onButton));
    }
    std::vector<std::string> serialPorts() override;
    void chooseFileToOpen(const std::string& filter, FileChosen onChosen) override {
        fileDialogs_.chooseFileToOpen(filter, std::move(onChosen));
    }
    void chooseFileToSave(const std::string& filter, FileChosen onChosen) override {
        fileDialogs_.chooseFileToSave(filter, std::move(onChosen));
    }
    void showComparison(const std::vector<files::ComparisonRow>& rows, const std::string& fileName,
                        bool english) override;
    // Draws the chart widget of that name (the view names each widget after its control),
    // once the view has been brought up to date with the model: a handler may ask for the
    // chart it has just changed.
    std::string chartPicture(const std::string& chartName, ui::PictureFormat format) override;
    void setViewRefresher(std::function<void()> refresh) { refreshView_ = std::move(refresh); }
    // What the compare window's "采用文件值" calls (the shell runs the model's handler).
    void setFileValueTaker(TakeFileValue take) { takeFileValue_ = std::move(take); }
    FileDialogs& fileDialogs() { return fileDialogs_; }

private:
    MessageBoxes& boxes_;
    PortLister listPorts_;
    std::string extraPort_;
    FileDialogs fileDialogs_;
    std::function<void()> refreshView_;
    std::function<void(std::function<void()>)> answerYes_;
    TakeFileValue takeFileValue_;
};

} // namespace pellam::app
