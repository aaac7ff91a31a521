/*
 * At the end of main(), returns the status unchanged when a sanitizer build or clipboard ownership
 * needs Qt's ordinary teardown. Otherwise it ends the process at once.
 */
#include "app/quick_end.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace pellam::app {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

bool qtTeardownKeepsSomething() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return kSanitizerBuild || (clipboard != nullptr && clipboard->ownsClipboard());
}

} // namespace

int endProcess(int status) {
    if (qtTeardownKeepsSomething()) {
        return status;
    }
    // std::_Exit does not flush C streams, so every open output stream is written out first.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace pellam::app
