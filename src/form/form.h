#pragma once
// A window of the form model: it owns nothing but the list of its controls, which register
// themselves on construction, so the view can enumerate and bind them by name.

#include <string>
#include <vector>

#include "form/controls.h"

namespace pellam::form {

class Form {
public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(const std::string& name) const; // nullptr when there is none

    // Window properties.
    std::string Caption;
    int Width = 0;
    int Height = 0;
    int MinWidth = 0;
    int MinHeight = 0;
    bool Visible = false;

private:
    friend class Control;
    void registerControl(Control* control) { controls_.push_back(control); }
    std::vector<Control*> controls_;
};

} // namespace pellam::form
