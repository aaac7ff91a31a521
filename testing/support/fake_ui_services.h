#pragma once
// Records the message boxes the window asks for and serves a fixed port list.

#include <string>
#include <vector>

#include "ui/ui_services.h"

namespace pellam::testing {

class FakeUiServices : public ui::UiServices {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> serialPorts() override { return ports; }

    std::vector<std::string> messages;
    std::vector<std::string> ports;
};

} // namespace pellam::testing
