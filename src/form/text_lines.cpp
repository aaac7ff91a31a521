/*
 * Walks the text once, cutting a line at each CR or LF and taking CR LF as one end; only a
 * non-empty remainder becomes a final line.
 */
#include "form/text_lines.h"

namespace pellam {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // "a\r\r\nb" gives "a", "", "b": the first CR stands alone, the second pairs with LF.
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

} // namespace pellam
