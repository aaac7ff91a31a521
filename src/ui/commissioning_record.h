#pragma once
// The commissioning record the window keeps: the event log, the alarm history and the link
// statistics, with what the hooks in the handlers need to tell one event from the next (the
// drive's last reported value of each register, the write waiting for its acknowledgement,
// the frame waiting for its reply, the lamps lit). Each hook is one call from a handler.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/reply_decoder.h"
#include "record/alarm_history.h"
#include "record/event_log.h"
#include "record/link_statistics.h"

namespace pellam::ui {

class TFrmMain;
using RecordKind = record::EventKind;

struct CommissioningRecord {
    record::EventLog Log;
    record::AlarmHistory Alarms;
    record::LinkStatistics Link;
    std::function<record::LinkStatistics::Time()> SteadyNow = [] {
        return std::chrono::steady_clock::now();
    };

    // The value the drive last reported for each write code (read-all reply).
    std::array<std::optional<std::int16_t>, 256> LastReport{};
    struct PendingWrite {
        std::uint8_t code = 0;
        std::int16_t value = 0;
    };
    std::optional<PendingWrite> Write; // a parameter frame waiting for its acknowledgement
    std::string LastFrame;             // the frame waiting for its reply
    bool AwaitingReply = false;
    std::uint8_t LampsLit = 0; // one bit per alarm lamp, as last seen
    bool WriteFailureShown = false;
};

// The hooks, each called once from its handler.
void recordPortOpened(TFrmMain& form);
void recordFrameSent(TFrmMain& form, const std::string& frame);
void recordReply(TFrmMain& form, protocol::ReplyKind kind, const std::string& block);
void recordRequestTaken(TFrmMain& form, int request);
void recordCommunicationFault(TFrmMain& form);
void recordAlarmLamps(TFrmMain& form);
void recordCapture(TFrmMain& form);
void recordStepTest(TFrmMain& form);

// The parameter set's name of a write code ("KpV", "PosAcc/PosDec"); empty when the code
// writes no parameter of the set.
std::string parameterName(int writeCode);

} // namespace pellam::ui
