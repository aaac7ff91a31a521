#include "gui/chart_module.h"

#include <QCoreApplication>
#include <QDir>
#include <dlfcn.h>

namespace pellam::gui {
namespace {

using Entry = const ChartModule* (*)();

struct Loaded {
    const ChartModule* module = nullptr;
    std::string error;
};

Entry entryOf(void* handle) {
    return reinterpret_cast<Entry>(dlsym(handle, kChartModuleEntry));
}

// Only the module beside the program is loaded: a fixed path from the program's own folder,
// never one from the environment or the working folder.
Loaded load() {
    if (const Entry linked = entryOf(RTLD_DEFAULT)) {
        return {linked(), {}};
    }
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QString::fromLatin1(kChartModulePath));
    void* handle = dlopen(QDir::cleanPath(path).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return {nullptr, dlerror()};
    }
    if (const Entry entry = entryOf(handle)) {
        return {entry(), {}};
    }
    return {nullptr, path.toStdString() + ": no " + kChartModuleEntry};
}

} // namespace

const ChartModule* chartModule(std::string* error) {
    static const Loaded loaded = load();
    if (error != nullptr) {
        *error = loaded.error;
    }
    return loaded.module;
}

} // namespace pellam::gui
