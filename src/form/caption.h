#pragma once
// The caption of a control of any kind that has one (labels, buttons, check and radio
// boxes, group boxes, panels, tab pages, menu entries), for code that handles controls by
// name rather than by type.

#include <string>

#include "form/controls.h"

namespace pellam::form {

// The control's caption field; nullptr for a kind without a caption (edits, lists, ...).
std::string* captionOf(Control& control);
const std::string* captionOf(const Control& control);

} // namespace pellam::form
