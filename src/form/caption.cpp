/*
 * Gives access to a control's Caption field by switching on its kind and casting to the class that
 * kind stands for, so a caller holding only a base reference can read or change the caption.
 */
#include "form/caption.h"

namespace pellam::form {

std::string* captionOf(Control& control) {
    switch (control.kind()) {
    case ControlKind::Label:
        return &static_cast<Label&>(control).Caption;
    case ControlKind::Button:
    case ControlKind::SpeedButton:
        return &static_cast<Button&>(control).Caption;
    case ControlKind::CheckBox:
        return &static_cast<CheckBox&>(control).Caption;
    case ControlKind::RadioButton:
        return &static_cast<RadioButton&>(control).Caption;
    case ControlKind::GroupBox:
        return &static_cast<GroupBox&>(control).Caption;
    case ControlKind::Panel:
        return &static_cast<Panel&>(control).Caption;
    case ControlKind::TabSheet:
        return &static_cast<TabSheet&>(control).Caption;
    case ControlKind::MenuItem:
        return &static_cast<MenuItem&>(control).Caption;
    // Kinds without a caption, such as edits, give nullptr.
    default:
        return nullptr;
    }
}

// Reuses the writable overload; returning the pointer as const keeps the caption from being
// changed through it.
const std::string* captionOf(const Control& control) {
    return captionOf(const_cast<Control&>(control));
}

} // namespace pellam::form
