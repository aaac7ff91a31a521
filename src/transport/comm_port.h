#pragma once
// What the main window needs of its serial component: the line settings it sets at start,
// the receive time-out the oscilloscope changes, open / close / send, and the received-data
// event. TComm implements it on a real device; scenario tests use a fake line.
//
// All members are called on the user-interface thread, and OnReceiveData is raised there.
//
// Sessions: each successful OpenPort starts a session with a number of its own (never 0,
// never the number of an earlier session of this component), and every event carries the
// session of the port that raised it. A notification is posted by a serial thread and
// raised later, so an event can arrive after its session ended: a block received just
// before ClosePort, or a hang-up of a port already closed. A handler compares `session`
// with session() and ignores the event when they differ.

#include <cstdint>
#include <functional>
#include <string>

namespace pellam::transport {

enum class TParity { None, Odd, Even, Mark, Space };
enum class TByteSize { _5, _6, _7, _8 };
enum class TStopBits { _1, _1_5, _2 };
enum class TDtrControl { DtrEnable, DtrDisable, DtrHandshake };
enum class TRtsControl { RtsEnable, RtsDisable, RtsHandshake, RtsTransmissionAvailable };

class CommPort;

// The number of a session of the port (see above).
using CommSessionNumber = std::uint32_t;

// Buffer is valid only during the call; BufferLength does not count the zero byte after it.
using TReceiveDataEvent = std::function<void(CommPort& sender, CommSessionNumber session,
                                             const std::uint8_t* buffer, std::uint16_t length)>;
using TReceiveErrorEvent =
    std::function<void(CommPort& sender, CommSessionNumber session, std::uint32_t eventMask)>;
using TModemStateChangeEvent =
    std::function<void(CommPort& sender, CommSessionNumber session, std::uint32_t modemEvent)>;
using TNotifyEvent = std::function<void(CommPort& sender, CommSessionNumber session)>;

class CommPort {
public:
    virtual ~CommPort() = default;

    virtual void OpenPort() = 0;  // throws ECommsError
    virtual void ClosePort() = 0; // never throws; nothing happens when closed
    // True when a copy of the bytes was queued for transmission.
    virtual bool SendData(const std::uint8_t* buffer, std::uint16_t length) = 0;
    virtual bool isOpen() const = 0;
    // The session of the open port; 0 while closed. A port whose threads ended after a
    // hang-up keeps its session until ClosePort.
    virtual CommSessionNumber session() const = 0;

    virtual std::string CommName() const = 0;
    virtual void setCommName(const std::string& name) = 0;
    virtual std::uint32_t BaudRate() const = 0;
    virtual void setBaudRate(std::uint32_t rate) = 0;
    virtual void setParity(TParity parity) = 0;
    virtual void setByteSize(TByteSize size) = 0;
    virtual void setStopBits(TStopBits bits) = 0;
    virtual void setInx_XonXoffFlow(bool on) = 0;
    virtual void setOutx_XonXoffFlow(bool on) = 0;
    virtual std::uint32_t ReadIntervalTimeout() const = 0;
    virtual void setReadIntervalTimeout(std::uint32_t ms) = 0;

    // Events; an unassigned one is skipped.
    TReceiveDataEvent OnReceiveData;
    TReceiveErrorEvent OnReceiveError;
    TModemStateChangeEvent OnModemStateChange;
    TNotifyEvent OnRequestHangup;
    TNotifyEvent OnSendDataEmpty;
};

} // namespace pellam::transport
