/*
 * Loads Qt's Chinese translation once, at construction, and installs it on the application or
 * removes it as the window's language changes. installed_ records whether it is in place, so the
 * destructor removes only what was added.
 */
#include "app/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstdio>

namespace pellam::app {

QtLanguage::QtLanguage()
    : loaded_(chinese_.load(QStringLiteral("qtbase_zh_CN"), translationsFolder())) {
    if (!loaded_) {
        std::fprintf(stderr,
                     "pellam-servo: Qt's Chinese texts (qtbase_zh_CN.qm) are not in %s; "
                     "dialog buttons stay English\n",
                     translationsFolder().toLocal8Bit().constData());
    }
}

QtLanguage::~QtLanguage() {
    if (installed_) {
        QCoreApplication::removeTranslator(&chinese_);
    }
}

QString QtLanguage::translationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void QtLanguage::follow(bool english) {
    // english_ starts empty, so the first call always goes on. Later calls with the same language
    // stop here, and when loading failed only the language is recorded.
    if (english_ == english) {
        return;
    }
    english_ = english;
    if (!loaded_) {
        return;
    }
    if (english && installed_) {
        QCoreApplication::removeTranslator(&chinese_);
        installed_ = false;
    } else if (!english && !installed_) {
        installed_ = QCoreApplication::installTranslator(&chinese_);
    }
}

} // namespace pellam::app
