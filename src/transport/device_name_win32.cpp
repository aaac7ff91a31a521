/*
 * Widens the name byte by byte and adds the device-namespace prefix unless the name already starts
 * with two backslashes.
 */
#include "transport/device_name_win32.h"

namespace pellam::transport {

std::wstring win32DeviceName(const std::string& commName) {
    std::wstring wide(commName.begin(), commName.end());
    if (commName.rfind("\\\\", 0) == 0) {
        return wide;
    }
    return L"\\\\.\\" + wide;
}

} // namespace pellam::transport
