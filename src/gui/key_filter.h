#pragma once
// The model's key filter for a line edit: every key that types a character is first shown
// to the edit's OnKeyPress, which returns the character to insert or 0 to discard the key.
// Control characters count as typed characters (backspace 8, Enter 13, Escape 27, Ctrl+V
// 22 ...), so a filter that refuses them refuses the key; keys that type nothing (arrows,
// Home, Delete, Tab) pass untouched.

#include <QObject>
#include <optional>

#include "form/controls.h"
#include "gui/dispatcher.h"

class QKeyEvent;
class QLineEdit;

namespace pellam::gui {

// The character a key press types, or nothing. Characters outside ASCII are given by the
// first byte of their UTF-8 form, which no ASCII filter lets through.
std::optional<char> typedCharacter(const QKeyEvent& event);

class KeyFilter : public QObject {
public:
    KeyFilter(form::Edit& model, QLineEdit& edit, Dispatcher& dispatcher, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    form::Edit& model_;
    QLineEdit& edit_;
    Dispatcher& dispatcher_;
};

} // namespace pellam::gui
