#pragma once
// Splitting a text into lines the way the window's multi-line text control does.

#include <string>
#include <string_view>
#include <vector>

namespace pellam {

// The lines of a text: CR LF, a lone CR and a lone LF each end a line. An empty last line
// after the final line end is not a line of its own, so "a\r\nb\r\n" has two lines.
std::vector<std::string> splitLines(std::string_view text);

} // namespace pellam
