#pragma once
// Records the message boxes and file dialogs the window asks for and serves a fixed port
// list. A file dialog stays open until the test chooses a file in it or cancels it.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/ui_services.h"

namespace pellam::testing {

class FakeUiServices : public ui::UiServices {
public:
    struct FileDialog {
        bool save = false;
        std::string filter;
        FileChosen onChosen;
    };

    void showMessage(const std::string& text) override { messages.push_back(text); }
    // A question stays open until the test answers it.
    void askToConfirm(const std::string& text, std::function<void()> onYes) override {
        questions.push_back(text);
        openQuestion = std::move(onYes);
    }
    // The person answers the open question; Yes runs its callback.
    void answer(bool yes) {
        if (!openQuestion) {
            throw std::logic_error("no question is open");
        }
        const std::function<void()> onYes = std::move(openQuestion);
        openQuestion = nullptr;
        if (yes) {
            onYes();
        }
    }
    void showNotice(const std::string& text, const std::string& details) override {
        notices.push_back(text);
        noticeDetails.push_back(details);
    }
    void showNoticeWithButton(const std::string& text, const std::string& button,
                              std::function<void()> onButton) override {
        notices.push_back(text);
        noticeDetails.push_back(button);
        noticeButton = std::move(onButton);
    }
    std::vector<std::string> serialPorts() override { return ports; }
    void chooseFileToOpen(const std::string& filter, FileChosen onChosen) override {
        dialogs.push_back({false, filter, std::move(onChosen)});
        openDialog = dialogs.back();
    }
    void chooseFileToSave(const std::string& filter, FileChosen onChosen) override {
        dialogs.push_back({true, filter, std::move(onChosen)});
        openDialog = dialogs.back();
    }

    void showComparison(const std::vector<files::ComparisonRow>& rows, const std::string& fileName,
                        bool) override {
        comparisons.push_back({rows, fileName});
    }
    struct Comparison {
        std::vector<files::ComparisonRow> rows;
        std::string fileName;
    };
    std::vector<Comparison> comparisons;

    std::string chartPicture(const std::string& chartName, ui::PictureFormat format) override {
        pictures.push_back({chartName, format});
        return format == ui::PictureFormat::Png ? "PNG of " + chartName : "SVG of " + chartName;
    }
    struct PictureRequest {
        std::string chartName;
        ui::PictureFormat format;
    };
    std::vector<PictureRequest> pictures;

    // The person picks a file in the open dialog: its callback runs (and may throw, as the
    // window's handlers do).
    void choose(const std::string& path) {
        if (!openDialog) {
            throw std::logic_error("no file dialog is open");
        }
        const FileChosen onChosen = openDialog->onChosen;
        openDialog.reset();
        onChosen(path);
    }
    void cancel() { openDialog.reset(); }

    std::vector<std::string> messages;
    std::vector<std::string> questions; // every question asked, in order
    std::function<void()> openQuestion;
    std::vector<std::string> notices;       // shown without blocking the window
    std::vector<std::string> noticeDetails; // what each notice's button shows, or its caption
    std::function<void()> noticeButton;     // the last notice's button, when it has one
    std::vector<std::string> ports;
    std::vector<FileDialog> dialogs; // every dialog shown, in order
    std::optional<FileDialog> openDialog;
};

} // namespace pellam::testing
