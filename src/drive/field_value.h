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

// The number a control's text stands for: a whole number, or for the rated current the
// ampere text in tenths. A row without a range is not looked at (no fault, value 0).
FieldCheck checkFieldText(const ParameterRow& row, const std::string& text);

// The range as messages show it: "0~32767", "-300~300"; "0.0~3276.7" for the rated current.
std::string rangeText(const ParameterRow& row);

// The rows with a typed value that a sequence sends, in the order of its stages, each
// control once (the second copies share their control with the first).
std::vector<const ParameterRow*> fieldsSentBy(const protocol::StageTable& table);

} // namespace pellam::drive
