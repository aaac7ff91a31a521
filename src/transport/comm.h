#pragma once
// TComm, the serial component: opens one device exclusively, applies the line settings and
// time-outs held in its properties, writes blocks on its transmit thread (TWriteThread) and
// receives blocks on its receive thread (TReadThread). The threads' notifications are posted
// to the NotifySink and raise the events on the user-interface thread.
//
// Threads: every member is called on the user-interface thread, which is also where the
// events are raised. The two threads share only the session (comm_session.h) and the
// transmit queue with it.
//
// Properties: a *line* property (all of LineSettings except Parity) re-applies every line
// setting at once while the port is open; a *time-out* property does the same for the
// time-outs; CommName and Parity are only stored and reach the port with the next OpenPort
// (Parity also with the next line change). A setter given the value the property already has
// does nothing. What Linux cannot do of the settings is listed in termios_settings.h, what
// Windows does with them in dcb_settings_win32.h.
//
// Exclusive access, and where Linux falls short of it. The device is refused when another
// program holds it by any of the three means Linux programs use, and this component takes
// all three for as long as the port is open:
// - the UUCP lock file in the lock directory (/run/lock/LCK..ttyUSB0, device_lock.h), which
//   terminal programs and modem managers honour; a stale one of an ended process is
//   removed; ours is removed on close and when the open fails;
// - flock() on the device;
// - the kernel's exclusive mark (TIOCEXCL), which refuses every later open of the tty.
// What remains: a privileged process passes the exclusive mark, and a program that takes
// neither a lock file nor flock and opens the device as root shares the line. Without a lock
// directory (or without the right to create files in it) no lock file is taken.
//
// On Windows (comm_win32.cpp) the device is opened with no sharing, which the system enforces
// for every program: no lock files are needed and none are taken (the lock directory is kept
// but unused). The threads and their notifications are the same; the threads wait on the
// close event with the comm events and the overlapped reads and writes.

#include <cstdint>
#include <memory>
#include <string>

#include "transport/comm_port.h"
#include "transport/device_lock.h"
#include "transport/line_settings.h"
#include "transport/line_timing.h"
#include "transport/notifier.h"
#include "transport/notify_sink.h"

namespace pellam::transport {

struct CommSession;
class TReadThread;
class TWriteThread;

class TComm : public CommPort {
public:
    explicit TComm(NotifySink& notifyWindow);
    // Closes the port if the owner has not; notifications still queued are dropped.
    ~TComm() override;
    TComm(const TComm&) = delete;
    TComm& operator=(const TComm&) = delete;

    // Throws ECommsError: "This serial port already opened" (the open port is untouched),
    // "Error opening serial port" (missing, in use, or locked by a running process),
    // "Cannot setup comm buffer" (not a terminal), "Unable to create event", "Unable to
    // create read thread", "Unable to create write thread"; after any but the first the
    // component is closed and holds no lock file. The exception's detail says why: the
    // system's reason for the failing call (with the hint to join the dialout group after a
    // permission error), or who holds the device.
    void OpenPort() override;
    void ClosePort() override;
    bool SendData(const std::uint8_t* buffer, std::uint16_t length) override;
    bool isOpen() const override;
    CommSessionNumber session() const override;

    // Where the lock files are looked for and created (kSystemLockDirectory by default; tests
    // use a directory of their own). Used by the next OpenPort; not on Windows.
    void setLockDirectory(const std::string& directory) { lockDirectory_ = directory; }

    std::string CommName() const override { return commName_; }
    void setCommName(const std::string& name) override { commName_ = name; }
    std::uint32_t BaudRate() const override { return line_.BaudRate; }
    void setBaudRate(std::uint32_t rate) override { setLine(&LineSettings::BaudRate, rate); }
    bool ParityCheck() const { return line_.ParityCheck; }
    void setParityCheck(bool on) { setLine(&LineSettings::ParityCheck, on); }
    bool Outx_CtsFlow() const { return line_.Outx_CtsFlow; }
    void setOutx_CtsFlow(bool on) { setLine(&LineSettings::Outx_CtsFlow, on); }
    bool Outx_DsrFlow() const { return line_.Outx_DsrFlow; }
    void setOutx_DsrFlow(bool on) { setLine(&LineSettings::Outx_DsrFlow, on); }
    TDtrControl DtrControl() const { return line_.DtrControl; }
    void setDtrControl(TDtrControl c) { setLine(&LineSettings::DtrControl, c); }
    bool DsrSensitivity() const { return line_.DsrSensitivity; }
    void setDsrSensitivity(bool on) { setLine(&LineSettings::DsrSensitivity, on); }
    bool TxContinueOnXoff() const { return line_.TxContinueOnXoff; }
    void setTxContinueOnXoff(bool on) { setLine(&LineSettings::TxContinueOnXoff, on); }
    bool Outx_XonXoffFlow() const { return line_.Outx_XonXoffFlow; }
    void setOutx_XonXoffFlow(bool on) override { setLine(&LineSettings::Outx_XonXoffFlow, on); }
    bool Inx_XonXoffFlow() const { return line_.Inx_XonXoffFlow; }
    void setInx_XonXoffFlow(bool on) override { setLine(&LineSettings::Inx_XonXoffFlow, on); }
    bool ReplaceWhenParityError() const { return line_.ReplaceWhenParityError; }
    void setReplaceWhenParityError(bool on) { setLine(&LineSettings::ReplaceWhenParityError, on); }
    bool IgnoreNullChar() const { return line_.IgnoreNullChar; }
    void setIgnoreNullChar(bool on) { setLine(&LineSettings::IgnoreNullChar, on); }
    TRtsControl RtsControl() const { return line_.RtsControl; }
    void setRtsControl(TRtsControl c) { setLine(&LineSettings::RtsControl, c); }
    std::uint16_t XonLimit() const { return line_.XonLimit; }
    void setXonLimit(std::uint16_t n) { setLine(&LineSettings::XonLimit, n); }
    std::uint16_t XoffLimit() const { return line_.XoffLimit; }
    void setXoffLimit(std::uint16_t n) { setLine(&LineSettings::XoffLimit, n); }
    TByteSize ByteSize() const { return line_.ByteSize; }
    void setByteSize(TByteSize size) override { setLine(&LineSettings::ByteSize, size); }
    TParity Parity() const { return line_.Parity; }
    void setParity(TParity parity) override { line_.Parity = parity; }
    TStopBits StopBits() const { return line_.StopBits; }
    void setStopBits(TStopBits bits) override { setLine(&LineSettings::StopBits, bits); }
    std::uint8_t XonChar() const { return line_.XonChar; }
    void setXonChar(std::uint8_t c) { setLine(&LineSettings::XonChar, c); }
    std::uint8_t XoffChar() const { return line_.XoffChar; }
    void setXoffChar(std::uint8_t c) { setLine(&LineSettings::XoffChar, c); }
    std::uint8_t ReplacedChar() const { return line_.ReplacedChar; }
    void setReplacedChar(std::uint8_t c) { setLine(&LineSettings::ReplacedChar, c); }

    std::uint32_t ReadIntervalTimeout() const override { return timeouts_.ReadIntervalTimeout; }
    void setReadIntervalTimeout(std::uint32_t ms) override {
        setTimeout(&Timeouts::ReadIntervalTimeout, ms);
    }
    std::uint32_t ReadTotalTimeoutMultiplier() const {
        return timeouts_.ReadTotalTimeoutMultiplier;
    }
    void setReadTotalTimeoutMultiplier(std::uint32_t ms) {
        setTimeout(&Timeouts::ReadTotalTimeoutMultiplier, ms);
    }
    std::uint32_t ReadTotalTimeoutConstant() const { return timeouts_.ReadTotalTimeoutConstant; }
    void setReadTotalTimeoutConstant(std::uint32_t ms) {
        setTimeout(&Timeouts::ReadTotalTimeoutConstant, ms);
    }
    std::uint32_t WriteTotalTimeoutMultiplier() const {
        return timeouts_.WriteTotalTimeoutMultiplier;
    }
    void setWriteTotalTimeoutMultiplier(std::uint32_t ms) {
        setTimeout(&Timeouts::WriteTotalTimeoutMultiplier, ms);
    }
    std::uint32_t WriteTotalTimeoutConstant() const { return timeouts_.WriteTotalTimeoutConstant; }
    void setWriteTotalTimeoutConstant(std::uint32_t ms) {
        setTimeout(&Timeouts::WriteTotalTimeoutConstant, ms);
    }

private:
    struct Timeouts {
        std::uint32_t ReadIntervalTimeout = ReplyPauseMs;
        std::uint32_t ReadTotalTimeoutMultiplier = 0;
        std::uint32_t ReadTotalTimeoutConstant = 0;
        std::uint32_t WriteTotalTimeoutMultiplier = 0;
        std::uint32_t WriteTotalTimeoutConstant = 0;
    };

    template <class T> void setLine(T LineSettings::*field, T value) {
        if (line_.*field == value) {
            return;
        }
        line_.*field = value;
        if (session_) {
            ApplyLineSettings(*session_);
        }
    }
    void setTimeout(std::uint32_t Timeouts::*field, std::uint32_t value);
    void ApplyLineSettings(CommSession& session);
    void ApplyTimeouts(CommSession& session);
    void startThreads(CommSession& session);

    NotifySink& notifyWindow_;
    std::shared_ptr<NotifyTarget> target_;
    CommSessionNumber lastSession_ = 0;
    std::string commName_ = "COM2";
    std::string lockDirectory_ = kSystemLockDirectory;
    LineSettings line_;
    Timeouts timeouts_;
    // The open port: device, close event, notifier. Null while closed.
    std::unique_ptr<CommSession> session_;
    std::unique_ptr<TReadThread> ReadThread_;
    std::unique_ptr<TWriteThread> WriteThread_;
};

} // namespace pellam::transport
