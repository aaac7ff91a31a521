#pragma once
// What a parameter's control holds, looked at before anything is sent: the number its text
// stands for, in the control's units, and whether that lies in the parameter's range; and
// which of these fields a group write sends. Pure rules: the window reads the texts.

#include <cstdint>
#include <string>
#include <vector>

#include "drive/parameter_table.h"
#include "protocol/stage_tables.h"

namespace pellam::drive {

enum class FieldFault {
    None,       // a number within the range
    NotANumber, // the text does not convert
    OutOfRange, // a number outside the range
};

struct FieldCheck {
    FieldFault fault = FieldFault::None;
    std::int64_t value = 0; // the number in the control's units, once it converted
};

// What a row's control may hold in a control mode: the table's range, but for the step-test
// time in digital speed mode (4) only as far as its speed-scaled frame value still fits.
ValueRange fieldRange(const ParameterRow& row, int controlMode);

// The number a control's text stands for: a whole number, or for the rated current the
// ampere text in tenths, checked against the row's range in the control mode. A row without
// a range is not looked at (no fault, value 0).
FieldCheck checkFieldText(const ParameterRow& row, const std::string& text, int controlMode);

// The range as messages show it: "0~32767", "-300~300"; "0.0~3276.7" for the rated current.
std::string rangeText(const ParameterRow& row, int controlMode);

// The encoder offset travels in counts: degrees x line count x 4 / pole pairs / 360. The
// frame carries them signed, and the drive reports them so: 0 to 32767 reach it as sent.
inline constexpr ValueRange EncoderOffsetCounts{0, 32767};

// The counts for an offset in degrees with a line count and pole pairs (at least 1): value
// the counts, fault OutOfRange when they lie outside EncoderOffsetCounts.
FieldCheck encoderOffsetCounts(std::int32_t lines, std::int32_t polePairs, std::int32_t degrees);

// The rows with a typed value that a sequence sends, in the order of its stages, each
// control once (the second copies share their control with the first).
std::vector<const ParameterRow*> fieldsSentBy(const protocol::StageTable& table);

} // namespace pellam::drive
