#include "app/file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <system_error>

#include "app/message_boxes.h"
#include "files/text_file.h"
#include "form/texts.h"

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

std::string FileDialogs::savedName(const std::string& chosen, const std::string& filter) {
    const QString suffix = defaultSuffix(filter);
    return suffix.isEmpty() ? chosen
                            : files::withForcedExtension(chosen, "." + suffix.toStdString());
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

void FileDialogs::show(bool save, const std::string& filter, ui::UiServices::FileChosen onChosen,
                       const QString& preselected) {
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
    if (!preselected.isEmpty()) {
        dialog->selectFile(preselected);
    }
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [this, save, filter, onChosen = std::move(onChosen)](const QString& file) {
                         chosen(save, filter, onChosen, file);
                     });
    dialog_ = dialog;
    dialog->open();
}

void FileDialogs::chosen(bool save, const std::string& filter,
                         const ui::UiServices::FileChosen& onChosen, const QString& file) {
    lastFolder_ = QFileInfo(file).absolutePath();
    const std::string path = QFile::encodeName(file).toStdString();
    if (!save) {
        run(onChosen, path);
        return;
    }
    const std::string saved = savedName(path, filter);
    // Anything of that name, a link to nothing included (its target would be written).
    std::error_code ignored;
    if (saved != path && std::filesystem::exists(std::filesystem::symlink_status(saved, ignored))) {
        askBeforeReplacing(filter, onChosen, saved);
        return;
    }
    run(onChosen, saved);
}

// The question about the file the save will really replace. It does not block either; "No"
// brings the dialog back with that name in it.
void FileDialogs::askBeforeReplacing(const std::string& filter, ui::UiServices::FileChosen onChosen,
                                     const std::string& saved) {
    const bool english = english_ && english_();
    const QString name = QFileInfo(QFile::decodeName(saved.c_str())).fileName();
    QString question = QString::fromUtf8(form::texts::ReplaceExistingFile.in(english));
    question.replace(QStringLiteral("{file}"), name);
    auto* box = new QMessageBox(QMessageBox::Question, QString::fromLatin1(kApplicationTitle),
                                question, QMessageBox::Yes | QMessageBox::No, parent_);
    box->setObjectName(QStringLiteral("ReplaceQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::No);
    QObject::connect(box, &QMessageBox::finished, box,
                     [this, box, filter, onChosen = std::move(onChosen), saved](int) {
                         if (box->clickedButton() == box->button(QMessageBox::Yes)) {
                             run(onChosen, saved);
                         } else {
                             show(true, filter, onChosen, QFile::decodeName(saved.c_str()));
                         }
                     });
    box->open();
}

void FileDialogs::run(const ui::UiServices::FileChosen& onChosen, const std::string& path) {
    if (runner_) {
        runner_([&] { onChosen(path); });
    } else {
        onChosen(path);
    }
}

} // namespace pellam::app
