/*
 * Joins a status heading to its reason in each language, and formats the current local time as the
 * text that stamps history rows.
 */
#include "ui/tuning/tuning_status.h"

#include <ctime>

#include "form/local_time.h"

namespace pellam::ui {

form::Message tuningMessage(const form::TextPair& heading, const form::TextPair& reason) {
    return {std::string(heading.chinese) + reason.chinese,
            std::string(heading.english) + reason.english};
}

std::string tuningTimeNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = form::localTime(now);
    // The 19-character stamp and its terminator fit well within 32 bytes.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace pellam::ui
