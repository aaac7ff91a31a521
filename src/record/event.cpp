/*
 * Maps each event kind to its fixed log word through one table, looked up by kind for writing and
 * by word for reading back. Display names come from the text table indexed by the kind's number.
 * They fall back to the log word when that index is past the text table. The same table, in row
 * order, gives the list of every kind for filters.
 */
#include "record/event.h"

#include <algorithm>
#include <iterator>

#include "form/texts.h"

namespace pellam::record {
namespace {

// Pairs a kind with the word written for it in log lines.
struct KindRow {
    EventKind kind;
    std::string_view word;
};

// The words stay as they are once written: the daily files are read back by them.
constexpr std::array<KindRow, EventKindCount> KindWords{{
    {EventKind::PortOpened, "port-opened"},
    {EventKind::PortClosed, "port-closed"},
    {EventKind::PortDisconnected, "port-disconnected"},
    {EventKind::PortReconnected, "port-reconnected"},
    {EventKind::DriveVersion, "drive-version"},
    {EventKind::ParametersRead, "parameters-read"},
    {EventKind::ParameterWritten, "parameter-written"},
    {EventKind::ControlMode, "control-mode"},
    {EventKind::ControlSource, "control-source"},
    {EventKind::Run, "run"},
    {EventKind::Stop, "stop"},
    {EventKind::Reset, "reset"},
    {EventKind::PositionClear, "position-clear"},
    {EventKind::AlarmRaised, "alarm-raised"},
    {EventKind::AlarmCleared, "alarm-cleared"},
    {EventKind::CommFault, "comm-fault"},
    {EventKind::Capture, "capture"},
    {EventKind::StepTest, "step-test"},
    {EventKind::FileSaved, "file-saved"},
    {EventKind::FileOpened, "file-opened"},
}};

} // namespace

// Linear search over the rows. It yields "unknown" only for a kind the table lacks, such as a
// value cast from outside the enumeration.
std::string_view kindWord(EventKind kind) {
    const auto row = std::find_if(KindWords.begin(), KindWords.end(),
                                  [kind](const KindRow& r) { return r.kind == kind; });
    return row == KindWords.end() ? std::string_view("unknown") : row->word;
}

std::string_view kindName(EventKind kind, bool english) {
    // The text table is indexed by the enumerator's number, so its entries are taken in the
    // enumeration's declaration order.
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(form::texts::EventKindNames)
               ? form::texts::EventKindNames[index].in(english)
               : kindWord(kind);
}

// Exact, case-sensitive match. A word no row has gives nullopt, which makes parseLine reject the
// line.
std::optional<EventKind> kindFromWord(std::string_view word) {
    const auto row = std::find_if(KindWords.begin(), KindWords.end(),
                                  [word](const KindRow& r) { return r.word == word; });
    if (row == KindWords.end()) {
        return std::nullopt;
    }
    return row->kind;
}

const std::array<EventKind, EventKindCount>& allEventKinds() {
    // Built once on the first call from the table's row order, which matches the enumeration's
    // declaration order. The language initialises this static only once, even with concurrent
    // first calls.
    static const std::array<EventKind, EventKindCount> kinds = [] {
        std::array<EventKind, EventKindCount> out{};
        std::transform(KindWords.begin(), KindWords.end(), out.begin(),
                       [](const KindRow& r) { return r.kind; });
        return out;
    }();
    return kinds;
}

} // namespace pellam::record
