#pragma once
// The commissioning record the window keeps: the event log, the alarm history and the link
// statistics, with what the hooks in the handlers need to tell one event from the next (the
// drive's last reported value of each register, the write waiting for its acknowledgement,
// the frame waiting for its reply, the lamps lit). Each hook is one call from a handler.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "drive/parameter_table.h"
#include "protocol/reply_decoder.h"
#include "record/alarm_history.h"
#include "record/event_log.h"
#include "record/link_statistics.h"
#include "record/session_report.h"

namespace pellam::ui {

class TFrmMain;
using RecordKind = record::EventKind;

// The session report keeps the pictures of the newest captures only (each some tens of KB).
inline constexpr std::size_t TracePicturesKept = 20;
// and the newest parameter changes (a write-all makes about 40 frames).
inline constexpr std::size_t ParameterChangesKept = 2000;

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

    // For the session report: each value written that differed from the drive's, and the
    // chart of each capture (the newest ones), with how many captures there were in all.
    std::deque<record::ReportChange> Changes;
    std::deque<record::ReportTrace> Traces;
    std::size_t TracesTaken = 0;
    std::string DriveVersionText; // the version the drive last reported, "" before
};

// The hooks, each called once from its handler.
// The port was opened (by the person: PortOpened; on its own after a disconnection:
// PortReconnected); the link statistics start again.
void recordPortOpened(TFrmMain& form, RecordKind kind);
void recordFrameSent(TFrmMain& form, const std::string& frame);
void recordReply(TFrmMain& form, protocol::ReplyKind kind, const std::string& block);
void recordRequestTaken(TFrmMain& form, int request);
void recordCommunicationFault(TFrmMain& form);
// After a whole status block: a lamp that came on is logged with the live values the block
// brought, said in a notice (the alarm guide's entry behind its button) and keeps the last
// capture before it in the report; a lamp that went out is logged.
void recordAlarmLamps(TFrmMain& form);
void recordCapture(TFrmMain& form);
void recordStepTest(TFrmMain& form);

// The parameter set's name of a write code ("KpV", "PosAcc/PosDec"); empty when the code
// writes no parameter of the set.
std::string parameterName(int writeCode);

// A row's register value in the form the window shows and the parameter file stores it
// (rpm, percent, one ramp byte, the rated current in amperes, a list's index, a word as an
// unsigned number).
std::string shownRegisterValue(const TFrmMain& form, const drive::ParameterRow& row,
                               std::int16_t value);

// The session's report as the window holds it now.
record::SessionReport gatherSessionReport(const TFrmMain& form);

// What the drive last reported for a row (a read or a confirmed write); none before that.
std::optional<std::string> driveValue(const TFrmMain& form, const drive::ParameterRow& row);

} // namespace pellam::ui
