#include "transport/comm_texts.h"

#include <windows.h>

#include "form/texts.h"

namespace pellam::transport {

namespace {

// The system's text for an error code, in the system's language as the system words it,
// without the line end Windows puts after it; the number when it has no text.
std::string systemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length != 0 && text != nullptr ? std::string(text, length) : "";
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "System error " + std::to_string(error) : message + ".";
}

} // namespace

form::ErrorDetail systemReason(int error) {
    const auto code = static_cast<DWORD>(error);
    const std::string reason = systemMessage(code);
    form::ErrorDetail detail{reason, reason};
    if (code == ERROR_ACCESS_DENIED) {
        detail.chinese += "\n" + std::string(form::texts::DeviceInUse.chinese);
        detail.english += "\n" + std::string(form::texts::DeviceInUse.english);
    }
    return detail;
}

} // namespace pellam::transport
