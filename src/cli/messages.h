#pragma once
// pellam's messages in the language the command runs in: a text of form/texts.h with its
// "{1}", "{2}" ... replaced by the values, in order.

#include <initializer_list>
#include <string>
#include <vector>

#include "form/texts.h"

namespace pellam::cli {

std::string fill(const std::string& text, std::initializer_list<std::string> values);

inline std::string say(bool english, const form::TextPair& text,
                       std::initializer_list<std::string> values = {}) {
    return fill(text.in(english), values);
}

// The words separated by blanks, or the word for none.
std::string wordList(const std::vector<std::string>& words, bool english);

} // namespace pellam::cli
