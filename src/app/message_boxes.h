#pragma once
// The program's message and error boxes. They never block the caller (no nested event
// loop: the box is opened and the call returns, so ticks and serial data go on) and never
// pile up: while a box with a text is open, showing the same text again only raises it.
//
// User-interface thread only.

#include <QMessageBox>
#include <QPointer>
#include <map>
#include <string>
#include <tuple>

namespace pellam::app {

// The application title; also the title of every box.
inline constexpr const char* kApplicationTitle = "Pellam Servo";

class MessageBoxes {
public:
    // Boxes are modal to the parent's window (or free-standing without one).
    void setParent(QWidget* parent) { parent_ = parent; }
    // A plain message with an OK button.
    void showMessage(const std::string& text);
    // A warning that leaves the window usable: not modal, so the person can still press
    // STOP while it is shown.
    void showNotice(const std::string& text);
    // The top-level error report: error icon, OK; the detail (why), when there is one,
    // shown under the text.
    void showError(const std::string& text, const std::string& detail = {});
    // The boxes open at this moment.
    int openCount() const;

private:
    struct BoxKey {
        int icon;
        QString text;
        QString detail;
        bool operator<(const BoxKey& other) const {
            return std::tie(icon, text, detail) < std::tie(other.icon, other.text, other.detail);
        }
    };
    void show(QMessageBox::Icon icon, const QString& text, const QString& detail = {},
              bool modal = true);

    QPointer<QWidget> parent_;
    std::map<BoxKey, QPointer<QMessageBox>> open_;
};

} // namespace pellam::app
