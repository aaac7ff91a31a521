#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs' buttons and labels, the
// edit menus) in the window's language. Qt's built-in texts are English; for Chinese its
// translation qtbase_zh_CN from Qt's translations folder is installed, and removed again
// for English. Installing or removing it makes Qt retranslate what is open.
//
// User-interface thread only; one instance, owned by the shell, alive while the
// application object is.

#include <QString>
#include <QTranslator>
#include <optional>

namespace pellam::app {

class QtLanguage {
public:
    QtLanguage();
    ~QtLanguage();
    QtLanguage(const QtLanguage&) = delete;
    QtLanguage& operator=(const QtLanguage&) = delete;

    // Follows the window's language; nothing happens while it stays the same.
    void follow(bool english);
    // Whether Qt's Chinese texts could be loaded (the translations package is installed).
    bool chineseAvailable() const { return loaded_; }

    // Where Qt's translations are looked for.
    static QString translationsFolder();

private:
    QTranslator chinese_;
    bool loaded_ = false;
    bool installed_ = false;
    std::optional<bool> english_;
};

} // namespace pellam::app
