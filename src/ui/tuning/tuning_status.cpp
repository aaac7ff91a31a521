#include "ui/tuning/tuning_status.h"

#include <ctime>

namespace pellam::ui {

form::Message tuningMessage(const form::TextPair& heading, const form::TextPair& reason) {
    return {std::string(heading.chinese) + reason.chinese,
            std::string(heading.english) + reason.english};
}

std::string tuningTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace pellam::ui
