/*
 * Opens non-blocking message boxes and keeps at most one open for each icon, text and detail.
 * Every public call goes through show. show first drops entries whose box was deleted on close. It
 * then either raises an existing box with the same key and returns null, or creates a plain-text
 * box and records it. Callers that attach handlers check for that null first, and a handler the
 * person triggers runs through the runner when one is set, otherwise directly.
 */
#include "app/message_boxes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

namespace pellam::app {

QString MessageBoxes::boxText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // fromStdString keeps embedded NULs; here they are made visible as backslash-zero instead.
    shown.replace(QChar(u'\0'), QStringLiteral("\\0"));
    return shown;
}

void MessageBoxes::showMessage(const std::string& text) {
    show(QMessageBox::NoIcon, boxText(text));
}

void MessageBoxes::showNotice(const std::string& text, const std::string& details) {
    QMessageBox* box = show(QMessageBox::Warning, boxText(text), {}, QMessageBox::Ok, false);
    // Details attach only to a newly opened box, not to one that was just raised.
    if (box != nullptr && !details.empty()) {
        box->setDetailedText(boxText(details));
    }
}

void MessageBoxes::showNoticeWithButton(const std::string& text, const std::string& button,
                                        std::function<void()> onButton) {
    QMessageBox* box = show(QMessageBox::Information, boxText(text), {}, QMessageBox::Ok, false);
    if (box == nullptr) {
        return; // the same notice is open already
    }
    QPushButton* action = box->addButton(QString::fromStdString(button), QMessageBox::ActionRole);
    // An action button would close the box; the notice stays until OK.
    action->disconnect();
    QObject::connect(action, &QPushButton::clicked, box, [this, onButton = std::move(onButton)] {
        if (runner_) {
            runner_(onButton);
        } else {
            onButton();
        }
    });
}

void MessageBoxes::showError(const std::string& text, const std::string& detail) {
    show(QMessageBox::Critical, boxText(text), boxText(detail));
}

void MessageBoxes::askToConfirm(const std::string& text, std::function<void()> onYes) {
    QMessageBox* box =
        show(QMessageBox::Question, boxText(text), {}, QMessageBox::Yes | QMessageBox::No);
    if (box == nullptr) {
        return; // the same question is open already: its own answer counts
    }
    // No is the default, so pressing Enter does not confirm.
    box->setDefaultButton(QMessageBox::No);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [this, box, onYes = std::move(onYes)](QAbstractButton* button) {
                         // Any answer other than Yes runs nothing.
                         if (box->standardButton(button) != QMessageBox::Yes) {
                             return;
                         }
                         if (runner_) {
                             runner_(onYes);
                         } else {
                             onYes();
                         }
                     });
}

int MessageBoxes::openCount() const {
    int count = 0;
    for (const auto& [key, box] : open_) {
        // Entries whose box has been deleted are null and are not counted.
        count += box.isNull() ? 0 : 1;
    }
    return count;
}

QMessageBox* MessageBoxes::show(QMessageBox::Icon icon, const QString& text, const QString& detail,
                                QMessageBox::StandardButtons buttons, bool modal) {
    // Boxes deleted on close leave null pointers; dropping them first lets the same text open
    // again.
    std::erase_if(open_, [](const auto& entry) { return entry.second.isNull(); });
    const BoxKey key{static_cast<int>(icon), text, detail};
    // The same icon, text and detail count as the same box, e.g. two identical errors in a row
    // give one box, raised the second time.
    if (const auto found = open_.find(key); found != open_.end()) {
        found->second->raise();
        found->second->activateWindow();
        return nullptr;
    }
    auto* box =
        new QMessageBox(icon, QString::fromLatin1(kApplicationTitle), text, buttons, parent_);
    // What a file or a drive said is shown as it is, never taken for markup.
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(detail);
    // The informative label is found by its toolkit object name so the detail is plain text too;
    // when the lookup finds nothing, this step is skipped.
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setTextFormat(Qt::PlainText);
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    open_[key] = box;
    // open() makes the box window-modal yet returns at once; a non-modal box is shown so the
    // window still takes input.
    if (modal) {
        box->open();
    } else {
        box->setWindowModality(Qt::NonModal);
        box->show();
    }
    return box;
}

} // namespace pellam::app
