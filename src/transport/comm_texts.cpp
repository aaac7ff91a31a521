/*
 * Builds the lock and in-use details from the text table's paired Chinese and English texts,
 * filling the {pid} and {file} fields of the lock texts in each language.
 */
#include "transport/comm_texts.h"

#include "form/texts.h"

namespace pellam::transport {

namespace {

std::string replaced(std::string text, const std::string& field, const std::string& value) {
    if (const auto at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), value);
    }
    return text;
}

form::ErrorDetail both(const form::TextPair& text) {
    return {text.chinese, text.english};
}

} // namespace

form::ErrorDetail lockedDetail(pid_t owner, const std::string& lockFile) {
    // Owner 0 selects the unknown-holder text; the replacement still runs and changes only the
    // fields that text contains.
    form::ErrorDetail detail =
        both(owner == 0 ? form::texts::LockedUnknown : form::texts::LockedByProcess);
    for (std::string* text : {&detail.chinese, &detail.english}) {
        *text = replaced(replaced(*text, "{pid}", std::to_string(owner)), "{file}", lockFile);
    }
    return detail;
}

form::ErrorDetail inUseDetail() {
    return both(form::texts::DeviceInUse);
}

} // namespace pellam::transport
