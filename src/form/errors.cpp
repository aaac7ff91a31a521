/*
 * Builds the texts the user sees for errors: the runtime's I/O-error wording, messages with NULs
 * made visible, and the error report's full-stop rule.
 */
#include "form/errors.h"

namespace pellam::form {

std::string EInOutError::textFor(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(code);
    }
}

std::string withVisibleNul(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

std::string errorReportText(const std::string& message) {
    // The last byte is compared unsigned. "Done" gains a stop, while "(x)" keeps its ending. A
    // digit sorts after "." too, so "42" also gains one.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

std::string errorReportText(const Exception& e, bool englishUi) {
    const std::string text = e.message(englishUi);
    // Only a text equal to what() gets the stop rule; a Chinese message differs from it and is
    // returned unchanged.
    return text == e.what() ? errorReportText(text) : text;
}

} // namespace pellam::form
