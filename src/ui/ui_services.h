#pragma once
// What the window model asks of its surroundings that is not a control: plain message
// boxes, the list of serial devices, and (in the shell) window-manager requests. The Qt
// shell implements it with real dialogs; tests record the calls.
//
// Called on the user-interface thread only. A message box never blocks the caller: the
// shell shows it and returns, so ticks and replies go on while it is open.

#include <string>
#include <vector>

namespace pellam::ui {

class UiServices {
public:
    virtual ~UiServices() = default;
    // A plain message box ("Input data Error!", "Parameter is saved!").
    virtual void showMessage(const std::string& text) = 0;
    // The serial devices present, in list order.
    virtual std::vector<std::string> serialPorts() = 0;
};

} // namespace pellam::ui
