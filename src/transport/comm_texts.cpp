#include "transport/comm_texts.h"

#include <cerrno>
#include <system_error>

namespace pellam::transport {

namespace {

std::string replaced(std::string text, const std::string& field, const std::string& value) {
    if (const auto at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), value);
    }
    return text;
}

ErrorDetail both(const CommText& text) {
    return {text.chinese, text.english};
}

} // namespace

ErrorDetail systemReason(int error) {
    const std::string reason = std::generic_category().message(error);
    ErrorDetail detail{reason, reason};
    if (error == EACCES || error == EPERM) {
        detail.chinese += "\n" + std::string(comm_text::kJoinDialout.chinese);
        detail.english += "\n" + std::string(comm_text::kJoinDialout.english);
    }
    return detail;
}

ErrorDetail lockedDetail(pid_t owner, const std::string& lockFile) {
    ErrorDetail detail = both(owner == 0 ? comm_text::kLockedUnknown : comm_text::kLockedByProcess);
    for (std::string* text : {&detail.chinese, &detail.english}) {
        *text = replaced(replaced(*text, "{pid}", std::to_string(owner)), "{file}", lockFile);
    }
    return detail;
}

ErrorDetail inUseDetail() {
    return both(comm_text::kInUse);
}

} // namespace pellam::transport
