/*
 * Turns the text of a parameter's control into a number in the control's units and checks it
 * against the row's range, formats that range for messages, converts an encoder offset in degrees
 * to counts, and lists the typed rows a stage table sends. checkFieldText and rangeText both take
 * their range from fieldRange, so a message always shows the same bounds the check used.
 * fieldsSentBy looks each stage's command up with rowsForWriteCode and keeps the first row for
 * each control.
 */
#include "drive/field_value.h"

#include <algorithm>

#include "drive/scaling.h"
#include "form/conversions.h"

namespace pellam::drive {
namespace {

// Converts through a 32-bit integer and then widens it. On failure `value` is left as it was,
// which for a FieldCheck is its initial 0.
bool wholeNumber(const std::string& text, std::int64_t& value) {
    std::int32_t number = 0;
    if (!form::TryStrToInt(text, number)) {
        return false;
    }
    value = number;
    return true;
}

// The sign is written apart from the magnitude so that -5 becomes "-0.5" rather than "0.-5". For
// example, 32767 gives "3276.7".
std::string tenthsText(std::int32_t tenths) {
    const std::string sign = tenths < 0 ? "-" : "";
    const std::int32_t magnitude = tenths < 0 ? -tenths : tenths;
    return sign + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

} // namespace

ValueRange fieldRange(const ParameterRow& row, int controlMode) {
    if (row.scaling != Scaling::StepTime || controlMode != 4) {
        return row.range;
    }
    // Scaled, the time t goes as t x 16384 / 3000 (truncated), which may reach the range's
    // top: t x 16384 < (top + 1) x 3000.
    const std::int64_t top = row.range.high;
    // The largest t with t x 16384 < (top + 1) x 3000. The 64-bit top keeps (top + 1) x 3000 from
    // overflowing. Example for the table's 49151: (49152 x 3000 - 1) / 16384 = 147455999 / 16384 =
    // 8999. Then 8999 x 16384 = 147439616 fits under 147456000, while 9000 would not.
    return {row.range.low, static_cast<std::int32_t>(((top + 1) * 3000 - 1) / 16384)};
}

FieldCheck checkFieldText(const ParameterRow& row, const std::string& text, int controlMode) {
    FieldCheck check;
    const ValueRange range = fieldRange(row, controlMode);
    // Rows whose range does not exist (lists, boxes, buttons) return the default check.
    if (!range.exists()) {
        return check;
    }
    bool converted = false;
    if (row.scaling == Scaling::RatedCurrent) {
        std::int32_t tenths = 0;
        const AmpereText parsed = parseRatedCurrent(text, tenths);
        // More decimals than tenths count as out of range, not as not-a-number.
        if (parsed == AmpereText::TooManyDecimals) {
            check.fault = FieldFault::OutOfRange; // finer than the register's tenths
            return check;
        }
        // Any other parse result counts as not converted. The tenths still go into the value.
        converted = parsed == AmpereText::Tenths;
        check.value = tenths;
    } else {
        converted = wholeNumber(text, check.value);
    }
    // The range is only checked once the text converted, so a bad text is reported as NotANumber
    // and never as OutOfRange.
    if (!converted) {
        check.fault = FieldFault::NotANumber;
    } else if (!range.contains(check.value)) {
        check.fault = FieldFault::OutOfRange;
    }
    return check;
}

// For the rated current the bounds are tenths, so 0 and 32767 show as "0.0~3276.7".
std::string rangeText(const ParameterRow& row, int controlMode) {
    const ValueRange range = fieldRange(row, controlMode);
    if (row.scaling == Scaling::RatedCurrent) {
        return tenthsText(range.low) + "~" + tenthsText(range.high);
    }
    return std::to_string(range.low) + "~" + std::to_string(range.high);
}

FieldCheck encoderOffsetCounts(std::int32_t lines, std::int32_t polePairs, std::int32_t degrees) {
    FieldCheck check;
    check.value = encoderDegreesToCounts(lines, polePairs, degrees);
    // The counts are returned even when out of range, so a caller can show them alongside the
    // fault.
    if (!EncoderOffsetCounts.contains(check.value)) {
        check.fault = FieldFault::OutOfRange;
    }
    return check;
}

// Stage order is kept. Second copies such as KpIqEdit under write code 19 share a control with an
// earlier row, so comparing control names keeps each control once. Rows without a range are left
// out because they carry no typed value.
std::vector<const ParameterRow*> fieldsSentBy(const protocol::StageTable& table) {
    std::vector<const ParameterRow*> fields;
    for (const protocol::StageRow& stage : table.rows) {
        for (const ParameterRow* row : rowsForWriteCode(stage.command)) {
            const bool seen = std::any_of(fields.begin(), fields.end(), [row](const auto* f) {
                return std::string_view(f->control) == row->control;
            });
            if (row->range.exists() && !seen) {
                fields.push_back(row);
            }
        }
    }
    return fields;
}

} // namespace pellam::drive
