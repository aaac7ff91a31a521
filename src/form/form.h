#pragma once
// A window of the form model: it owns nothing but the list of its controls, which register
// themselves on construction, so the view can enumerate and bind them by name.

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // The control of that name as the kind the caller names it by. A table that names a
    // control the window lacks, or names it as another kind, is a fault in the program:
    // std::logic_error.
    template <typename Kind> Kind& control(const std::string& name) const {
        auto* found = dynamic_cast<Kind*>(find(name));
        if (found == nullptr) {
            throw std::logic_error("the window has no control " + name + " of that kind");
        }
        return *found;
    }

    // Window properties.
    std::string Caption;
    int Width = 0;
    int Height = 0;
    int MinWidth = 0;
    int MinHeight = 0;
    bool Visible = false;

private:
    friend class Control;
    void registerControl(Control* control);
    std::vector<Control*> controls_;
    // By name, for find(): the parameter table's rows look up their controls for every
    // block the drive sends. The first control of a name wins, as a walk of the list would.
    std::unordered_map<std::string_view, Control*> byName_;
};

} // namespace pellam::form
