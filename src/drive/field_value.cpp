#include "drive/field_value.h"

#include <algorithm>

#include "drive/scaling.h"
#include "form/conversions.h"

namespace pellam::drive {
namespace {

bool wholeNumber(const std::string& text, std::int64_t& value) {
    std::int32_t number = 0;
    if (!form::TryStrToInt(text, number)) {
        return false;
    }
    value = number;
    return true;
}

std::string tenthsText(std::int32_t tenths) {
    const std::string sign = tenths < 0 ? "-" : "";
    const std::int32_t magnitude = tenths < 0 ? -tenths : tenths;
    return sign + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

} // namespace

FieldCheck checkFieldText(const ParameterRow& row, const std::string& text) {
    FieldCheck check;
    if (!row.range.exists()) {
        return check;
    }
    bool converted = false;
    if (row.scaling == Scaling::RatedCurrent) {
        std::int32_t tenths = 0;
        const AmpereText parsed = parseRatedCurrent(text, tenths);
        if (parsed == AmpereText::TooManyDecimals) {
            check.fault = FieldFault::OutOfRange; // finer than the register's tenths
            return check;
        }
        converted = parsed == AmpereText::Tenths;
        check.value = tenths;
    } else {
        converted = wholeNumber(text, check.value);
    }
    if (!converted) {
        check.fault = FieldFault::NotANumber;
    } else if (!row.range.contains(check.value)) {
        check.fault = FieldFault::OutOfRange;
    }
    return check;
}

std::string rangeText(const ParameterRow& row) {
    if (row.scaling == Scaling::RatedCurrent) {
        return tenthsText(row.range.low) + "~" + tenthsText(row.range.high);
    }
    return std::to_string(row.range.low) + "~" + std::to_string(row.range.high);
}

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
