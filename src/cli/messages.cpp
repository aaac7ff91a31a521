/*
 * Builds pellam's message texts. fill swaps numbered marks for values in a single pass, and
 * wordList joins words with blanks or falls back to the none text of form/texts.h.
 */
#include "cli/messages.h"

namespace pellam::cli {

std::string fill(const std::string& text, std::initializer_list<std::string> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A mark is exactly "{1}" to "{9}"; "{0}", "{10}", or a brace too close to the end is
        // copied as plain text.
        const bool mark = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' &&
                          text[i + 1] >= '1' && text[i + 1] <= '9';
        const auto index = mark ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
        // A mark past the given values stays as written: fill("{1} and {3}", {"a", "b"}) gives "a
        // and {3}".
        if (index < values.size()) {
            out += *(values.begin() + index); // a value is never scanned for marks itself
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string wordList(const std::vector<std::string>& words, bool english) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text.empty() ? form::texts::CliNone.in(english) : text;
}

} // namespace pellam::cli
