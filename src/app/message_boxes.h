#pragma once
// The program's message and error boxes. They never block the caller (no nested event
// loop: the box is opened and the call returns, so ticks and serial data go on) and never
// pile up: while a box with a text is open, showing the same text again only raises it.
//
// Their texts often hold what a file or a drive said (a value, a version line, a path): they
// are shown as plain text, never as markup, and a NUL character shows as "\0" instead of
// ending the text.
//
// User-interface thread only.

#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace pellam::app {

// The application title; also the title of every box.
inline constexpr const char* kApplicationTitle = "Pellam Servo";

class MessageBoxes {
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    // Boxes are modal to the parent's window (or free-standing without one).
    void setParent(QWidget* parent) { parent_ = parent; }
    // A plain message with an OK button.
    void showMessage(const std::string& text);
    // A warning that leaves the window usable: not modal, so the person can still press
    // STOP while it is shown. `details`, when not empty, opens under the box's "Show
    // Details..." button.
    void showNotice(const std::string& text, const std::string& details = {});
    // A notice with a button of its own besides OK; `onButton` is handed to the runner when
    // the person presses it.
    void showNoticeWithButton(const std::string& text, const std::string& button,
                              std::function<void()> onButton);
    // The top-level error report: error icon, OK; the detail (why), when there is one,
    // shown under the text.
    void showError(const std::string& text, const std::string& detail = {});
    // A question with Yes and No; `onYes` is handed to the runner (the shell's dispatcher)
    // when the person chooses Yes.
    void askToConfirm(const std::string& text, std::function<void()> onYes);
    void setRunner(Runner runner) { runner_ = std::move(runner); }
    // The boxes open at this moment.
    int openCount() const;
    // A text from the program as the box shows it: NUL characters as "\0".
    static QString boxText(const std::string& text);

private:
    struct BoxKey {
        int icon;
        QString text;
        QString detail;
        bool operator<(const BoxKey& other) const {
            return std::tie(icon, text, detail) < std::tie(other.icon, other.text, other.detail);
        }
    };
    QMessageBox* show(QMessageBox::Icon icon, const QString& text, const QString& detail = {},
                      QMessageBox::StandardButtons buttons = QMessageBox::Ok, bool modal = true);

    QPointer<QWidget> parent_;
    Runner runner_;
    std::map<BoxKey, QPointer<QMessageBox>> open_;
};

} // namespace pellam::app
