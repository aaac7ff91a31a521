#pragma once
// The serial ports the system lists on Windows: the string values of a registry key, by
// default HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, where each port's driver enters its name
// ("\Device\Serial0" = "COM1"). Tests read a key of their own under HKCU.

#include <windows.h>

#include <string>
#include <vector>

namespace pellam::transport {

inline constexpr const wchar_t* kSerialCommKey = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";

// The port names among the key's values (values that are not strings are skipped), sorted
// by sortPortNames; empty when the key is missing or unreadable.
std::vector<std::string> portsInRegistry(HKEY root = HKEY_LOCAL_MACHINE,
                                         const wchar_t* key = kSerialCommKey);

} // namespace pellam::transport
