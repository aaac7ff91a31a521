#pragma once
// What the window model asks of its surroundings that is not a control: plain message
// boxes, the file dialogs, the list of serial devices, and (in the shell) window-manager
// requests. The Qt shell implements it with real dialogs; tests record the calls.
//
// Called on the user-interface thread only. A message box or file dialog never blocks the
// caller: the shell shows it and returns, so ticks and replies go on while it is open.

#include <functional>
#include <string>
#include <vector>

#include "files/parameter_compare.h"

namespace pellam::ui {

// The picture formats the chart can be saved in.
enum class PictureFormat { Png, Svg };

class UiServices {
public:
    // Runs on the user-interface thread with the file the person chose, after the dialog
    // closed; never runs when the dialog was cancelled.
    using FileChosen = std::function<void(const std::string& path)>;

    virtual ~UiServices() = default;
    // A plain message box ("Input data Error!", "Parameter is saved!").
    virtual void showMessage(const std::string& text) = 0;
    // A question with Yes and No, asked before something the person may not expect (a
    // write-all onto a running drive): `onYes` runs on the user-interface thread after the
    // person chose Yes, never otherwise.
    virtual void askToConfirm(const std::string& text, std::function<void()> onYes) = 0;
    // A message that leaves the window usable while it is shown (no box in front of STOP):
    // a drive alarm that came on. `details`, when not empty, is shown behind a button of the
    // message (the alarm guide's full entry). The window's shell shows it; a user without a
    // window may leave it out, as the event log keeps what it says.
    virtual void showNotice(const std::string& text, const std::string& details) {
        (void)text;
        (void)details;
    }
    // A notice as above with a button of its own: `onButton` runs on the user-interface
    // thread when the person presses it (the notice stays usable while it is shown).
    virtual void showNoticeWithButton(const std::string& text, const std::string& button,
                                      std::function<void()> onButton) {
        (void)button;
        (void)onButton;
        showNotice(text, {});
    }
    // The serial devices present, in list order.
    virtual std::vector<std::string> serialPorts() = 0;
    // The file dialogs, with one filter written "description|pattern". The save dialog hands
    // over the name with the pattern's extension in place of the chosen one (the name the save
    // writes) and asks before that file is replaced.
    virtual void chooseFileToOpen(const std::string& filter, FileChosen onChosen) = 0;
    virtual void chooseFileToSave(const std::string& filter, FileChosen onChosen) = 0;
    // The compare window, listing `rows` with the window's, the drive's and the file's values
    // (`fileName` names the file), differing rows highlighted; it does not block and sends
    // nothing. `english`: the language of its captions.
    virtual void showComparison(const std::vector<files::ComparisonRow>& rows,
                                const std::string& fileName, bool english) = 0;
    // The file content of a picture of the chart control of that name as the view draws it
    // now. Throws form::EInOutError when the picture cannot be made.
    virtual std::string chartPicture(const std::string& chartName, PictureFormat format) = 0;
};

} // namespace pellam::ui
