#pragma once
// Text made safe for an HTML page: every character that HTML gives a meaning (& < > " ')
// written as its entity, so a file name or a typed value is shown as text and never read as
// markup; and bytes as base64, for pictures carried inside the page as data: addresses.

#include <string>
#include <string_view>

namespace pellam::record {

std::string escapeHtml(std::string_view text);

// Standard base64 with "=" padding, no line breaks.
std::string base64(std::string_view bytes);

} // namespace pellam::record
