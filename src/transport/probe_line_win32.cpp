#include "transport/probe_line.h"

#include <windows.h>

#include "transport/comm_texts.h"
#include "transport/dcb_settings_win32.h"
#include "transport/device_name_win32.h"
#include "transport/line_settings.h"
#include "transport/line_timing.h"
#include "transport/unique_handle_win32.h"

namespace pellam::transport {
namespace {

using Clock = std::chrono::steady_clock;

// What of the line the port did not take, "" when all of it.
std::string lineNotTaken(const DCB& wanted, const DCB& got) {
    std::string missing;
    const auto note = [&missing](bool differs, const char* what) {
        if (differs) {
            missing += (missing.empty() ? "" : ", ") + std::string(what);
        }
    };
    note(wanted.BaudRate != got.BaudRate, "57600 bit/s");
    note(wanted.ByteSize != got.ByteSize, "8 data bits");
    note(wanted.Parity != got.Parity, "no parity");
    note(wanted.StopBits != got.StopBits, "1 stop bit");
    note(wanted.fOutxCtsFlow != got.fOutxCtsFlow || wanted.fOutX != got.fOutX ||
             wanted.fInX != got.fInX,
         "no flow control");
    return missing;
}

// A read that returns what has come, or waits up to `wait` for the first byte.
void readWithin(HANDLE port, Clock::duration wait) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(ms < 1 ? 1 : ms);
    SetCommTimeouts(port, &timeouts);
}

} // namespace

struct ProbeLine::Device {
    UniqueHandle port;
};

ProbeLine::ProbeLine() : device_(std::make_unique<Device>()) {}
ProbeLine::~ProbeLine() = default;

bool ProbeLine::deviceExists(const std::string& device) {
    // A name the system knows as a device: COM1, or \\.\COM10 by its bare name.
    const std::string bare = device.rfind("\\\\.\\", 0) == 0 ? device.substr(4) : device;
    char target[512];
    return QueryDosDeviceA(bare.c_str(), target, sizeof target) != 0;
}

DeviceHolder ProbeLine::holder(long long pid) {
    return {pid, "?"};
}

ProbeLine::Opened ProbeLine::open(const std::string& device, int& error) {
    name_ = device;
    // No sharing, as the serial component opens it; another program's open of the port makes
    // this one fail with "access denied".
    device_->port.reset(CreateFileW(win32DeviceName(device).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (device_->port.valid()) {
        return Opened::Yes;
    }
    error = static_cast<int>(GetLastError());
    return error == ERROR_ACCESS_DENIED ? Opened::Busy : Opened::Refused;
}

std::vector<DeviceHolder> ProbeLine::holders() const {
    return {}; // Windows does not say which program has a port
}

std::optional<HoldRefusal> ProbeLine::holdAlone(const std::string&) {
    return std::nullopt; // the open without sharing already holds it alone
}

std::optional<form::ErrorDetail> ProbeLine::setProgramLine(std::string& notKept) {
    HANDLE port = device_->port.get();
    DCB wanted{};
    wanted.DCBlength = sizeof wanted;
    if (!GetCommState(port, &wanted)) {
        return systemReason(static_cast<int>(GetLastError()));
    }
    LineSettings line;
    line.BaudRate = LineBitsPerSecond;
    line.Outx_XonXoffFlow = false;
    line.Inx_XonXoffFlow = false;
    toDcb(line, wanted);
    if (!SetCommState(port, &wanted)) {
        return systemReason(static_cast<int>(GetLastError()));
    }
    DCB got{};
    got.DCBlength = sizeof got;
    GetCommState(port, &got);
    PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
    notKept = lineNotTaken(wanted, got);
    return std::nullopt;
}

void ProbeLine::send(const std::string& frame) {
    DWORD written = 0;
    WriteFile(device_->port.get(), frame.data(), static_cast<DWORD>(frame.size()), &written,
              nullptr);
}

HeardBytes ProbeLine::listen(Clock::time_point sent, Clock::duration firstByteWithin,
                             Clock::duration pause) {
    HeardBytes heard{{}, sent};
    Clock::time_point until = sent + firstByteWithin;
    for (;;) {
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) {
            return heard;
        }
        readWithin(device_->port.get(), left);
        char buffer[512];
        DWORD got = 0;
        if (!ReadFile(device_->port.get(), buffer, sizeof buffer, &got, nullptr)) {
            return heard;
        }
        if (got > 0) {
            heard.bytes.append(buffer, got);
            heard.lastByte = Clock::now();
            until = heard.lastByte + pause;
        }
    }
}

} // namespace pellam::transport
