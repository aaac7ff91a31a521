#include "transport/comm.h"

#include <windows.h>

#include <exception>
#include <new>
#include <system_error>
#include <vector>

#include "form/errors.h"
#include "transport/comm_session_win32.h"
#include "transport/comm_texts.h"
#include "transport/dcb_settings_win32.h"
#include "transport/device_name_win32.h"
#include "transport/read_thread_win32.h"
#include "transport/write_thread_win32.h"

namespace pellam::transport {

namespace {

// The driver's queues, each way.
constexpr DWORD kDriverQueueBytes = 4096;

// A thread that could not be created: the system's reason when it gave one.
form::ErrorDetail failureReason(const std::exception& e) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
        const std::string reason = system->code().message();
        return {reason, reason};
    }
    return systemReason(ERROR_NOT_ENOUGH_MEMORY); // std::bad_alloc
}

} // namespace

TComm::TComm(NotifySink& notifyWindow)
    : notifyWindow_(notifyWindow), target_(std::make_shared<NotifyTarget>()) {
    target_->comm = this;
}

TComm::~TComm() {
    ClosePort();
    target_->comm = nullptr;
}

bool TComm::isOpen() const {
    return session_ != nullptr;
}

CommSessionNumber TComm::session() const {
    return session_ ? session_->number : 0;
}

void TComm::OpenPort() {
    if (session_) {
        throw form::ECommsError("This serial port already opened");
    }
    // No sharing: while the port is open the system refuses it to every other program (and
    // refuses it to us while another has it: "access denied").
    UniqueHandle device(CreateFileW(win32DeviceName(commName_).c_str(),
                                    GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
    if (!device.valid()) {
        throw form::ECommsError("Error opening serial port", systemReason(GetLastError()));
    }
    // Not a serial port (a file, a printer): it has no comm queues to size.
    if (!SetupComm(device.get(), kDriverQueueBytes, kDriverQueueBytes)) {
        throw form::ECommsError("Cannot setup comm buffer", systemReason(GetLastError()));
    }
    // Bytes that were waiting before the port was configured are stale.
    PurgeComm(device.get(), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);

    UniqueHandle closeEvent = manualResetEvent();
    if (!closeEvent.valid()) {
        throw form::ECommsError("Unable to create event", systemReason(GetLastError()));
    }
    auto session = std::make_unique<CommSession>(++lastSession_, std::move(device),
                                                 std::move(closeEvent), notifyWindow_, target_);
    ApplyTimeouts(*session);
    ApplyLineSettings(*session);
    startThreads(*session);
    session_ = std::move(session);
}

void TComm::startThreads(CommSession& session) {
    std::unique_ptr<TReadThread> reader;
    try {
        reader = std::make_unique<TReadThread>(session);
        reader->start();
    } catch (const std::exception& e) {
        throw form::ECommsError("Unable to create read thread", failureReason(e));
    }
    std::unique_ptr<TWriteThread> writer;
    try {
        writer = std::make_unique<TWriteThread>(session);
        writer->start();
    } catch (const std::exception& e) {
        session.signalClose();
        reader->join();
        throw form::ECommsError("Unable to create write thread", failureReason(e));
    }
    ReadThread_ = std::move(reader);
    WriteThread_ = std::move(writer);
}

void TComm::ClosePort() {
    if (!session_) {
        return;
    }
    session_->signalClose();
    ReadThread_.reset(); // joins; every wait of both threads watches the close event
    WriteThread_.reset();
    session_.reset(); // closes the port
}

bool TComm::SendData(const std::uint8_t* buffer, std::uint16_t length) {
    if (!WriteThread_ || length == 0) {
        return false;
    }
    try {
        return WriteThread_->post(std::vector<std::uint8_t>(buffer, buffer + length));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void TComm::setTimeout(std::uint32_t Timeouts::*field, std::uint32_t value) {
    if (timeouts_.*field == value) {
        return;
    }
    timeouts_.*field = value;
    if (session_) {
        ApplyTimeouts(*session_);
    }
}

// The receive thread ends the blocks itself from the read time-outs (block_timing.h), as on
// Linux, so the driver gets no read time-outs at all: a read completes when its bytes are
// there, and the thread asks only for one byte or for what the driver holds. The write
// time-outs go to the driver as they are. Refusals are not reported.
void TComm::ApplyTimeouts(CommSession& session) {
    session.setReadTimeouts({timeouts_.ReadIntervalTimeout, timeouts_.ReadTotalTimeoutMultiplier,
                             timeouts_.ReadTotalTimeoutConstant});
    COMMTIMEOUTS driver{};
    if (!GetCommTimeouts(session.port.get(), &driver)) {
        return;
    }
    driver.ReadIntervalTimeout = 0;
    driver.ReadTotalTimeoutMultiplier = 0;
    driver.ReadTotalTimeoutConstant = 0;
    driver.WriteTotalTimeoutMultiplier = timeouts_.WriteTotalTimeoutMultiplier;
    driver.WriteTotalTimeoutConstant = timeouts_.WriteTotalTimeoutConstant;
    static_cast<void>(SetCommTimeouts(session.port.get(), &driver));
}

// A setting the driver refuses is not reported: the port stays open with what it kept.
void TComm::ApplyLineSettings(CommSession& session) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(session.port.get(), &dcb)) {
        return;
    }
    toDcb(line_, dcb);
    static_cast<void>(SetCommState(session.port.get(), &dcb));
}

} // namespace pellam::transport
