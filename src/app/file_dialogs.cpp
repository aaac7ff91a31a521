#include "app/file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace pellam::app {

QString FileDialogs::nameFilter(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        return text;
    }
    return text.left(bar) + QStringLiteral(" (") + text.mid(bar + 1) + QLatin1Char(')');
}

QString FileDialogs::defaultSuffix(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    const qsizetype dot = text.lastIndexOf(QStringLiteral("*."));
    return dot < 0 ? QString() : text.mid(dot + 2);
}

void FileDialogs::chooseFileToOpen(const std::string& filter, ui::UiServices::FileChosen onChosen) {
    show(false, filter, std::move(onChosen));
}

void FileDialogs::chooseFileToSave(const std::string& filter, ui::UiServices::FileChosen onChosen) {
    show(true, filter, std::move(onChosen));
}

QFileDialog* FileDialogs::openDialog() const {
    return dialog_ && dialog_->isVisible() ? dialog_.data() : nullptr;
}

void FileDialogs::show(bool save, const std::string& filter, ui::UiServices::FileChosen onChosen) {
    // The window is blocked while a dialog is open; a second request only raises it. A closed
    // dialog may still exist until its deletion comes round.
    if (dialog_ && dialog_->isVisible()) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    auto* dialog = new QFileDialog(parent_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name may be chosen for opening too: a name that does not exist is reported by the
    // open itself ("File not found").
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilter(nameFilter(filter));
    if (save) {
        // A name typed without an extension gets the filter's own before the dialog checks
        // for an existing file, so saving "trace" over an existing "trace.osc" is asked about.
        dialog->setDefaultSuffix(defaultSuffix(filter));
    }
    if (!lastFolder_.isEmpty()) {
        dialog->setDirectory(lastFolder_); // the next dialog starts where the last one ended
    }
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [this, runner = runner_, onChosen = std::move(onChosen)](const QString& file) {
                         lastFolder_ = QFileInfo(file).absolutePath();
                         const std::string path = QFile::encodeName(file).toStdString();
                         if (runner) {
                             runner([&] { onChosen(path); });
                         } else {
                             onChosen(path);
                         }
                     });
    dialog_ = dialog;
    dialog->open();
}

} // namespace pellam::app
