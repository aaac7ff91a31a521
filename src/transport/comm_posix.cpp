#include "transport/comm.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <exception>
#include <new>
#include <system_error>
#include <vector>

#include "form/errors.h"
#include "transport/comm_session.h"
#include "transport/comm_texts.h"
#include "transport/read_thread.h"
#include "transport/received_bytes.h"
#include "transport/termios_settings.h"
#include "transport/write_thread.h"

namespace pellam::transport {

namespace {

// A thread that could not be created: the system's reason when it gave one.
form::ErrorDetail failureReason(const std::exception& e) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
        return systemReason(system->code().value());
    }
    return systemReason(ENOMEM); // std::bad_alloc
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
    // The lock file comes first: a program that holds it may be using the line, and even
    // opening the device can disturb that (DTR and RTS rise).
    DeviceLock lock;
    if (const auto refusal = DeviceLock::acquire(commName_, lockDirectory_, lock)) {
        throw form::ECommsError("Error opening serial port",
                                lockedDetail(refusal->owner, refusal->lockFile));
    }
    // Non-blocking: "no data" is EAGAIN and the threads wait in poll(), where the close
    // event can reach them.
    UniqueFd device(open(commName_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!device.valid()) {
        throw form::ECommsError("Error opening serial port", systemReason(errno));
    }
    // flock keeps out every program that asks the same; the session's exclusive mark makes
    // the kernel refuse further opens of the tty to everyone else (except a privileged
    // process).
    if (flock(device.get(), LOCK_EX | LOCK_NB) != 0) {
        throw form::ECommsError("Error opening serial port",
                                errno == EWOULDBLOCK ? inUseDetail() : systemReason(errno));
    }
    // Not a terminal (a plain file, /dev/null): nothing here to set up as a serial line.
    termios probe{};
    if (tcgetattr(device.get(), &probe) != 0) {
        throw form::ECommsError("Cannot setup comm buffer", systemReason(errno));
    }

    UniqueFd closeEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!closeEvent.valid()) {
        throw form::ECommsError("Unable to create event", systemReason(errno));
    }
    auto session = std::make_unique<CommSession>(++lastSession_, std::move(lock), std::move(device),
                                                 std::move(closeEvent), notifyWindow_, target_);
    session->markExclusive();
    ApplyTimeouts(*session);
    ApplyLineSettings(*session);
    // Bytes that were waiting before the port was configured are stale.
    tcflush(session->port.get(), TCIOFLUSH);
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
    session_.reset(); // clears the exclusive mark, closes the device, removes the lock file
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

// The receive thread applies the read time-outs as it waits; the write time-outs have no
// effect (termios_settings.h).
void TComm::ApplyTimeouts(CommSession& session) {
    session.setReadTimeouts({timeouts_.ReadIntervalTimeout, timeouts_.ReadTotalTimeoutMultiplier,
                             timeouts_.ReadTotalTimeoutConstant});
}

// Refusals are not reported: the port stays open with what the driver kept, and the receive
// thread decodes what the driver really does (read back after tcsetattr, which succeeds when
// any part of a change was applied).
void TComm::ApplyLineSettings(CommSession& session) {
    const int fd = session.port.get();
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return;
    }
    toTermios(line_, tio);
    static_cast<void>(tcsetattr(fd, TCSANOW, &tio));
    termios actual{};
    if (tcgetattr(fd, &actual) == 0) {
        session.receiveRules.store(receiveRules(line_, actual));
    }
    const ModemLineLevels levels = modemLineLevels(line_);
    // A pseudo-terminal has no modem lines and answers ENOTTY: nothing to do then.
    if (levels.raise != 0) {
        static_cast<void>(ioctl(fd, TIOCMBIS, &levels.raise));
    }
    if (levels.lower != 0) {
        static_cast<void>(ioctl(fd, TIOCMBIC, &levels.lower));
    }
}

} // namespace pellam::transport
