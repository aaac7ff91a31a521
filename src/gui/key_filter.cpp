#include "gui/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace pellam::gui {

std::optional<char> typedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace:
        return '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Escape:
        return '\x1b';
    default:
        break;
    }
    if (event.modifiers().testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<char>(key - Qt::Key_A + 1);
    }
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) {
        return std::nullopt; // types nothing (or a control code we do not know as a key)
    }
    return text.toUtf8().at(0);
}

KeyFilter::KeyFilter(form::Edit& model, QLineEdit& edit, Dispatcher& dispatcher, QObject* parent)
    : QObject(parent), model_(model), edit_(edit), dispatcher_(dispatcher) {
    edit_.installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &edit_ || !model_.OnKeyPress) {
        return false;
    }
    if (event->type() == QEvent::InputMethod) {
        return true; // composed text would bypass the filter
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const std::optional<char> typed = typedCharacter(*static_cast<QKeyEvent*>(event));
    if (!typed) {
        return false;
    }
    // An exception in the filter ends the key's handling: the key has no effect.
    char result = 0;
    dispatcher_.dispatch([&] { result = model_.OnKeyPress(*typed); });
    if (result == *typed) {
        return false; // the edit handles the key itself
    }
    if (result != 0) {
        if (result == '\b') {
            edit_.backspace();
        } else {
            edit_.insert(QString::fromLatin1(&result, 1));
        }
        model_.Text = edit_.text().toStdString();
    }
    return true;
}

} // namespace pellam::gui
