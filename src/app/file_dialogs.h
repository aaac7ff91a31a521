#pragma once
// The program's open and save dialogs. Like the message boxes they never block the caller:
// the dialog opens modal to the window and the call returns, so ticks and serial data go on
// while the person looks for a file. The choice is handed to the runner (the shell's
// dispatcher), which reports an error the way every handler's errors are reported.
//
// A save writes the chosen name with the filter's extension in place of its own ("setup.txt"
// is saved as "setup.par"). The dialog hands over that name, and when it differs from the
// name chosen and is an existing file, asks before replacing it (the dialog's own question
// was about the name as chosen); "No" opens the dialog again on that name.
//
// User-interface thread only.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/ui_services.h"

class QFileDialog;

namespace pellam::app {

class FileDialogs {
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    void setParent(QWidget* parent) { parent_ = parent; }
    QWidget* parent() const { return parent_; }
    void setRunner(Runner runner) { runner_ = std::move(runner); }
    // The language of the question before a file is replaced: true for English.
    void setLanguage(std::function<bool()> english) { english_ = std::move(english); }

    void chooseFileToOpen(const std::string& filter, ui::UiServices::FileChosen onChosen);
    void chooseFileToSave(const std::string& filter, ui::UiServices::FileChosen onChosen);

    // The dialog open at this moment; nullptr when none is.
    QFileDialog* openDialog() const;

    // The toolkit's filter for one "description|pattern" filter: the description, then the
    // patterns in parentheses, which the dialog hides so only the description shows. (The
    // toolkit trims the description, so a leading blank does not show.)
    static QString nameFilter(const std::string& filter);
    // The extension the filter's pattern gives ("osc" for "*.osc"); empty when it gives none.
    static QString defaultSuffix(const std::string& filter);
    // The name a save writes for the name chosen: the filter's extension forced.
    static std::string savedName(const std::string& chosen, const std::string& filter);

private:
    void show(bool save, const std::string& filter, ui::UiServices::FileChosen onChosen,
              const QString& preselected = {});
    void chosen(bool save, const std::string& filter, const ui::UiServices::FileChosen& onChosen,
                const QString& file);
    void askBeforeReplacing(const std::string& filter, ui::UiServices::FileChosen onChosen,
                            const std::string& saved);
    void run(const ui::UiServices::FileChosen& onChosen, const std::string& path);

    QPointer<QWidget> parent_;
    Runner runner_;
    std::function<bool()> english_;
    QPointer<QFileDialog> dialog_;
    QString lastFolder_;
};

} // namespace pellam::app
