/*
 * Implements the form's controls: each one registers with its owning form when constructed, and
 * user actions such as typing, clicks, checks, selections and spin steps change the control's
 * state and then call its event handler. A control counts as enabled or visible only when every
 * ancestor along Parent is too. The form keeps its controls in creation order alongside a name
 * index.
 */
#include "form/controls.h"

#include <algorithm>

#include "form/conversions.h"
#include "form/form.h"
#include "form/text_lines.h"

namespace pellam::form {

// A control built without an owner is registered nowhere, so the form's find and controls never
// return it.
Control::Control(Form* owner, ControlKind kind, std::string name)
    : owner_(owner), kind_(kind), name_(std::move(name)) {
    if (owner != nullptr) {
        owner->registerControl(this);
    }
}

// Walks Parent up to the top: one disabled ancestor, such as a group box, disables every control
// inside it.
bool Control::effectivelyEnabled() const {
    for (const Control* c = this; c != nullptr; c = c->Parent) {
        if (!c->Enabled) {
            return false;
        }
    }
    return true;
}

bool Control::effectivelyVisible() const {
    for (const Control* c = this; c != nullptr; c = c->Parent) {
        if (!c->Visible) {
            return false;
        }
    }
    return true;
}

Label::Label(Form* owner, std::string name, std::string caption)
    : Control(owner, ControlKind::Label, std::move(name)), Caption(std::move(caption)) {}

Edit::Edit(Form* owner, std::string name, std::string text)
    : Control(owner, ControlKind::Edit, std::move(name)), Text(std::move(text)) {}

// OnKeyPress may replace the key or return 0 to swallow it; a swallowed key or a read-only edit
// changes nothing and fires no OnChange. A backspace on empty text still fires OnChange.
bool Edit::typeKey(char key) {
    if (OnKeyPress) {
        key = OnKeyPress(key);
    }
    if (key == 0 || ReadOnly) {
        return false;
    }
    if (key == '\b') {
        if (!Text.empty()) {
            Text.pop_back();
        }
    } else {
        Text.push_back(key);
    }
    if (OnChange) {
        OnChange();
    }
    return true;
}

Button::Button(Form* owner, std::string name, std::string caption)
    : Button(owner, ControlKind::Button, std::move(name), std::move(caption)) {}

Button::Button(Form* owner, ControlKind kind, std::string name, std::string caption)
    : Control(owner, kind, std::move(name)), Caption(std::move(caption)) {}

// Nothing happens unless the button and all its parents are enabled.
void Button::click() {
    if (effectivelyEnabled() && OnClick) {
        OnClick();
    }
}

SpeedButton::SpeedButton(Form* owner, std::string name)
    : Button(owner, ControlKind::SpeedButton, std::move(name), {}) {}

CheckBox::CheckBox(Form* owner, std::string name, std::string caption)
    : Control(owner, ControlKind::CheckBox, std::move(name)), Caption(std::move(caption)) {}

// Setting the current state again neither changes it nor fires OnClick; the handler runs after the
// new state is stored, so it sees that state.
void CheckBox::setChecked(bool value) {
    if (value == checked_) {
        return;
    }
    checked_ = value;
    if (OnClick) {
        OnClick();
    }
}

RadioButton::RadioButton(Form* owner, std::string name, std::string caption, std::string group)
    : Control(owner, ControlKind::RadioButton, std::move(name)), Caption(std::move(caption)),
      Group(std::move(group)) {}

void RadioButton::setChecked(bool value) {
    if (value == checked_) {
        return;
    }
    checked_ = value;
    // Unchecking clears only this button and fires no click.
    if (!value) {
        return;
    }
    // The others of the group go off; only the newly checked button reports a click.
    if (owner() != nullptr) {
        // Group names are compared across the whole form, not within a Parent, so buttons sharing
        // a group name in different panels exclude one another. The others are cleared through
        // checked_, so their OnClick never runs.
        for (Control* c : owner()->controls()) {
            if (c != this && c->kind() == ControlKind::RadioButton) {
                auto* other = static_cast<RadioButton*>(c);
                if (other->Group == Group) {
                    other->checked_ = false;
                }
            }
        }
    }
    if (OnClick) {
        OnClick();
    }
}

ComboBox::ComboBox(Form* owner, std::string name)
    : Control(owner, ControlKind::ComboBox, std::move(name)) {}

std::string ComboBox::text() const {
    // An ItemIndex of -1, or one past the end, gives empty text.
    if (ItemIndex < 0 || ItemIndex >= static_cast<int>(Items.size())) {
        return {};
    }
    return Items[static_cast<std::size_t>(ItemIndex)];
}

// The index is stored without a range check, and OnChange fires even when it is unchanged.
void ComboBox::select(int index) {
    ItemIndex = index;
    if (OnChange) {
        OnChange();
    }
}

GroupBox::GroupBox(Form* owner, std::string name, std::string caption)
    : Control(owner, ControlKind::GroupBox, std::move(name)), Caption(std::move(caption)) {}

Panel::Panel(Form* owner, std::string name, std::string caption)
    : Control(owner, ControlKind::Panel, std::move(name)), Caption(std::move(caption)) {}

Image::Image(Form* owner, std::string name, std::string picture)
    : Control(owner, ControlKind::Image, std::move(name)), Picture(std::move(picture)) {}

ProgressBar::ProgressBar(Form* owner, std::string name)
    : Control(owner, ControlKind::ProgressBar, std::move(name)) {}

UpDown::UpDown(Form* owner, std::string name)
    : Control(owner, ControlKind::UpDown, std::move(name)) {}

void UpDown::click(bool up) {
    if (!effectivelyEnabled()) {
        return;
    }
    // A number typed into the associated edit replaces Position before the step: with Min 0, Max
    // 100, Increment 5 and the text "98", a click up gives 98 and then 103, clamped to 100.
    std::int32_t typed = 0;
    if (Associate != nullptr && TryStrToInt(Associate->Text, typed)) {
        Position = std::clamp(typed, Min, Max);
    }
    if (OnChanging) {
        OnChanging();
    }
    Position = std::clamp(up ? Position + Increment : Position - Increment, Min, Max);
    if (Associate != nullptr) {
        // The edit is written back and its OnChange fired even when clamping left Position as it
        // was.
        Associate->Text = std::to_string(Position);
        if (Associate->OnChange) {
            Associate->OnChange();
        }
    }
}

Memo::Memo(Form* owner, std::string name) : Control(owner, ControlKind::Memo, std::move(name)) {}

// Every line, the last one included, ends in CR LF; a memo with no lines gives empty text.
std::string Memo::text() const {
    std::string out;
    for (const std::string& line : Lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void Memo::setText(const std::string& text) {
    Lines = splitLines(text);
}

TabSheet::TabSheet(Form* owner, std::string name, std::string caption)
    : Control(owner, ControlKind::TabSheet, std::move(name)), Caption(std::move(caption)) {}

PageControl::PageControl(Form* owner, std::string name)
    : Control(owner, ControlKind::PageControl, std::move(name)) {}

MenuItem::MenuItem(Form* owner, std::string name, std::string caption)
    : Control(owner, ControlKind::MenuItem, std::move(name)), Caption(std::move(caption)) {}

void MenuItem::click() {
    if (effectivelyEnabled() && OnClick) {
        OnClick();
    }
}

void Form::registerControl(Control* control) {
    controls_.push_back(control);
    byName_.emplace(control->name(), control); // keeps the first of a name
}

// An unknown name gives nullptr, and a repeated name gives the control registered first.
Control* Form::find(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

} // namespace pellam::form
