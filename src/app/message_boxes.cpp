#include "app/message_boxes.h"

namespace pellam::app {

void MessageBoxes::showMessage(const std::string& text) {
    show(QMessageBox::NoIcon, QString::fromStdString(text));
}

void MessageBoxes::showNotice(const std::string& text) {
    show(QMessageBox::Warning, QString::fromStdString(text), {}, false);
}

void MessageBoxes::showError(const std::string& text, const std::string& detail) {
    show(QMessageBox::Critical, QString::fromStdString(text), QString::fromStdString(detail));
}

int MessageBoxes::openCount() const {
    int count = 0;
    for (const auto& [key, box] : open_) {
        count += box.isNull() ? 0 : 1;
    }
    return count;
}

void MessageBoxes::show(QMessageBox::Icon icon, const QString& text, const QString& detail,
                        bool modal) {
    std::erase_if(open_, [](const auto& entry) { return entry.second.isNull(); });
    const BoxKey key{static_cast<int>(icon), text, detail};
    if (const auto found = open_.find(key); found != open_.end()) {
        found->second->raise();
        found->second->activateWindow();
        return;
    }
    auto* box = new QMessageBox(icon, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok,
                                parent_);
    box->setInformativeText(detail);
    box->setAttribute(Qt::WA_DeleteOnClose);
    open_[key] = box;
    if (modal) {
        box->open();
    } else {
        box->setWindowModality(Qt::NonModal);
        box->show();
    }
}

} // namespace pellam::app
