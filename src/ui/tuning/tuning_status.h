#pragma once
// Small helpers of the workbench's status texts: a heading joined to its reason in both
// languages, and the local time a history row is stamped with.

#include <string>

#include "form/texts.h"

namespace pellam::ui {

// "heading" + "reason", each language with its own.
form::Message tuningMessage(const form::TextPair& heading, const form::TextPair& reason);

// The local time now, "2026-12-14 06:01:02".
std::string tuningTimeNow();

} // namespace pellam::ui
