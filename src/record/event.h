#pragma once
// One event of the commissioning record: when it happened, what kind it is and a short text
// with its values ("COM3", "KpV 100 -> 120 confirmed").

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pellam::record {

using Clock = std::chrono::system_clock;

enum class EventKind {
    PortOpened,
    PortClosed,
    PortDisconnected, // the device went away or failed while open
    PortReconnected,  // the device came back and was opened again on its own
    DriveVersion,
    ParametersRead,
    ParameterWritten,
    ControlMode,
    ControlSource,
    Run,
    Stop,
    Reset,
    PositionClear,
    AlarmRaised,
    AlarmCleared,
    CommFault,
    Capture,
    StepTest,
    FileSaved,
    FileOpened,
};

inline constexpr std::size_t EventKindCount = 20;

struct Event {
    Clock::time_point time;
    EventKind kind = EventKind::PortOpened;
    std::string text;
};

// The kind's word in a log line ("port-opened"): lower case, no blanks.
std::string_view kindWord(EventKind kind);
// The kind's name as the log window and the report show it, in the window's language (the
// English name is the log line's word).
std::string_view kindName(EventKind kind, bool english);
// The kind a log line's word names; nullopt for a word no kind has.
std::optional<EventKind> kindFromWord(std::string_view word);
// Every kind in declaration order (for filters).
const std::array<EventKind, EventKindCount>& allEventKinds();

} // namespace pellam::record
