#pragma once
// The parameter table: every drive parameter described once. Its file key, the control that
// shows it (by its name in the window), its write command and reply code, where its held
// value lives and how the value is scaled between control and register. Which group writes
// a parameter, and when, is the stage tables' business.
//
// The sequencer builds frames from it, the reply decoder fills held values and controls from
// it, and the parameter file takes its keys from it. Rows with a key come in the parameter
// file's line order; rows without a key are protocol values that no file stores.

#include <cstdint>
#include <span>
#include <string>

#include "drive/held_values.h"

namespace pellam::drive {

// How a value travels between its control and its register.
enum class Scaling {
    Plain,          // the control's whole number, shown as is
    SpeedRounded,   // rpm; written truncated, read back rounded (ties to even)
    SpeedTruncated, // rpm; written and read back truncated
    Percent,        // percent x 25; read back truncated
    RampHigh,       // acceleration: high byte of the ramp register
    RampLow,        // deceleration: low byte of the ramp register
    RampHighMasked, // as RampHigh, the control's number cut to 8 bits when written
    RampLowMasked,  // as RampLow, likewise
    Gear,           // low 16 bits written; read back as unsigned 16-bit
    RatedCurrent,   // ampere text with one decimal <-> tenths of an ampere
    EncoderOffset,  // degrees <-> counts through line count and pole pairs; read: held only
    EncoderPoles,   // plain; a read also converts the held offset back to degrees
    PulseMode,      // radio buttons: 1 pulse and direction, 0 double pulse
    EncoderType,    // radio buttons: 1 wire-saving, 0 ordinary
    ControlWord,    // Con_word: mode list and the two ramp boxes
    EnableWord,     // Enb_word: control source list and the pulse-reverse box
    RatedVoltage,   // list entry chosen from the value and the drive version; never written
    StepTime,       // 16384 + the time (speed-scaled in control mode 4)
    ScopeChannels,  // channel codes of the two lists; never read
    Copy,           // a second copy sent under its own code; its reply is accepted, not shown
};

// When the register value is taken from the control: at the group stage that queues the
// command (the frame then carries the held value), or each time the frame is built.
enum class Source { Stage, Send };

// Where a held value lives: a 16-bit or a 32-bit member of HeldValues, or none.
struct HeldField {
    std::int16_t HeldValues::*narrow = nullptr;
    std::int32_t HeldValues::*wide = nullptr;
    bool exists() const { return narrow != nullptr || wide != nullptr; }
};

// The values a parameter's control may hold, in the control's own units (rpm, percent,
// degrees; tenths of an ampere for the rated current): the range the window prints beside
// the edit, and in any case no more than the frame field carries. Rows whose control holds
// no typed number (lists, boxes, radio buttons) have none. The step-test time's range is the
// one outside digital speed mode; in that mode it is narrower (field_value.h).
struct ValueRange {
    std::int32_t low = 1;
    std::int32_t high = 0;
    constexpr bool exists() const { return low <= high; }
    constexpr bool contains(std::int64_t value) const { return value >= low && value <= high; }
};

struct ParameterRow {
    const char* key;        // parameter file key; "" for protocol values without one
    const char* control;    // the control that shows and edits the value (an edit for numbers)
    std::uint8_t writeCode; // command code; 0: never written
    std::uint8_t replyCode; // reply code (write code + 128); 0: never read
    Scaling scaling;
    Source source;
    HeldField held;      // where stages and replies keep the value
    HeldField frameHeld; // what the frame carries when that differs from held
    ValueRange range;    // what the control may hold; refused before anything is sent
};

// Whether the row's control is an edit box that shows its value as text; the other rows are
// shown by radio buttons, check boxes or lists.
bool showsInEdit(const ParameterRow& row);

// Every row, file keys first in file order.
std::span<const ParameterRow> parameterTable();
// The number of rows with a file key (the parameter file's 35 key lines).
std::size_t fileKeyCount();
// The rows with a file key, in file order.
std::span<const ParameterRow> fileRows();

// The rows written under a command code (one row, or two for the ramp registers).
std::span<const ParameterRow* const> rowsForWriteCode(int code);
// The rows filled by a reply code (one row, or two for the ramp registers).
std::span<const ParameterRow* const> rowsForReplyCode(int code);
// The row of a file key; nullptr when there is none.
const ParameterRow* rowForKey(const std::string& key);

// Reading and writing a held field; a value stored in a 16-bit field keeps its low 16 bits.
std::int32_t readHeld(const HeldValues& held, const HeldField& field);
void writeHeld(HeldValues& held, const HeldField& field, std::int32_t value);

} // namespace pellam::drive
