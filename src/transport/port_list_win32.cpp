#include "transport/port_list.h"

#include "transport/port_registry_win32.h"

namespace pellam::transport {

namespace {

// A value's data as text: REG_SZ as stored, without the terminating zero (which a driver may
// or may not have counted).
std::string valueText(const std::vector<wchar_t>& data, DWORD bytes) {
    std::wstring text(data.data(), bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') {
        text.pop_back();
    }
    // Port names are ASCII ("COM12"); anything else is kept byte by byte.
    return std::string(text.begin(), text.end());
}

} // namespace

std::vector<std::string> portsInRegistry(HKEY root, const wchar_t* key) {
    std::vector<std::string> ports;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return ports;
    }
    std::vector<wchar_t> name(16384);
    std::vector<wchar_t> data(1024);
    for (DWORD index = 0;; ++index) {
        auto nameLength = static_cast<DWORD>(name.size());
        auto dataBytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        DWORD type = 0;
        const LSTATUS status =
            RegEnumValueW(opened, index, name.data(), &nameLength, nullptr, &type,
                          reinterpret_cast<BYTE*>(data.data()), &dataBytes);
        if (status != ERROR_SUCCESS) {
            break; // ERROR_NO_MORE_ITEMS; a name or value of absurd length ends the list too
        }
        if (type == REG_SZ) {
            std::string port = valueText(data, dataBytes);
            if (!port.empty()) {
                ports.push_back(std::move(port));
            }
        }
    }
    RegCloseKey(opened);
    sortPortNames(ports);
    return ports;
}

std::vector<std::string> listSerialPorts(const std::string& /*ttyClassDir*/) {
    return portsInRegistry();
}

std::string portDescription(const std::string& /*devicePath*/, const std::string& /*ttyClassDir*/) {
    return {};
}

UsbPortInfo usbPortInfo(const std::string& /*devicePath*/, const std::string& /*ttyClassDir*/,
                        const std::string& /*byIdDir*/) {
    return {};
}

} // namespace pellam::transport
