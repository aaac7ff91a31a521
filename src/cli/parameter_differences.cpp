/*
 * Turns parameter sets into lists of differences. shownParameters takes the text the window's save
 * would write and reads it back into key and value pairs. compareParameters walks two such sets
 * and judges each shared key with sameValue. sameValue parses both texts with the window's field
 * check, and on a file's side it also passes the number through the register scaling that a write
 * and a read would apply. differencesText and differencesJson print the result, and each
 * difference carries the English caption and unit that captionOf finds for its key.
 */
#include "cli/parameter_differences.h"

#include <algorithm>

#include "cli/json_text.h"
#include "drive/field_value.h"
#include "drive/parameter_table.h"
#include "drive/scaling.h"
#include "form/texts.h"

namespace pellam::cli {
namespace {

// The caption and unit the window's messages give a key's field, in English.
struct KeyCaption {
    std::string caption;
    std::string unit;
};

// A key with no parameter row, or whose control has no caption, is named by the key itself and
// gets no unit.
KeyCaption captionOf(const std::string& key) {
    const drive::ParameterRow* row = drive::rowForKey(key);
    const form::TextPair* caption = row ? form::fieldCaption(row->control) : nullptr;
    if (caption == nullptr) {
        return {key, ""};
    }
    return {caption->english, std::string(form::fieldUnit(row->control))};
}

// A linear search that returns the first value with this key, or null when the set lacks it; the
// pointer points into `values` and lives only as long as that set.
const std::string* valueOf(const ParameterValues& values, const std::string& key) {
    for (const files::ParameterValue& value : values) {
        if (value.key == key) {
            return &value.value;
        }
    }
    return nullptr;
}

// An absent value prints as "(missing)" with no unit; a present value gets the unit after a blank,
// and only when it has one.
std::string withUnit(const std::optional<std::string>& value, const std::string& unit) {
    if (!value) {
        return "(missing)";
    }
    return unit.empty() ? *value : *value + " " + unit;
}

// What the drive shows for a number once it was written: the write scales it into the
// register's units, and the read scales it back.
std::int64_t shownOnceWritten(const drive::ParameterRow& row, std::int64_t value) {
    const auto in32 = static_cast<std::int32_t>(value);
    switch (row.scaling) {
    case drive::Scaling::SpeedTruncated:
        // Each scaled kind goes into register units, keeps the low 16 bits the register holds, and
        // comes back as a read converts it, so rounding on either leg shows in the result. Any
        // other scaling leaves the number unchanged.
        return drive::registerToRpmTruncated(drive::low16(drive::rpmToRegister(in32)));
    case drive::Scaling::SpeedRounded:
        return drive::registerToRpmRounded(drive::low16(drive::rpmToRegister(in32)));
    case drive::Scaling::Percent:
        return drive::registerToPercent(drive::low16(drive::percentToRegister(in32)));
    default:
        return value;
    }
}

// The value a text stands for as the drive shows it; none when it is no number the window
// would send.
std::optional<std::int64_t> shownValue(const drive::ParameterRow* row, const std::string& text,
                                       Side side) {
    // Without a row or a range the text counts as no number, so for such a key only identical
    // texts compare equal.
    if (row == nullptr || !row->range.exists()) {
        return std::nullopt;
    }
    // Compared, not sent: the range of no particular control mode (the widest) will do.
    constexpr int kAnyControlMode = 0;
    const drive::FieldCheck check = drive::checkFieldText(*row, text, kAnyControlMode);
    if (check.fault != drive::FieldFault::None) {
        return std::nullopt;
    }
    // Only a file's number goes through the write and the read; the drive's side is already what
    // the drive showed.
    return side == Side::File ? shownOnceWritten(*row, check.value) : check.value;
}

bool sameValue(const std::string& key, const std::string& a, Side aSide, const std::string& b,
               Side bSide) {
    // Identical texts match even when neither of them is a valid number.
    if (a == b) {
        return true;
    }
    const drive::ParameterRow* row = drive::rowForKey(key);
    const auto first = shownValue(row, a, aSide);
    const auto second = shownValue(row, b, bSide);
    // If either text fails the field check, the pair counts as different.
    return first && second && *first == *second;
}

} // namespace

ParameterValues shownParameters(ui::TFrmMain& window) {
    // AddToMemo puts into Memo1 the text the save would store; reading it back gives the entries
    // in file order, each with its row.
    window.AddToMemo();
    const files::ParameterReading reading = files::readParameterText(window.Memo1.text());
    ParameterValues values;
    for (const files::ParameterEntry& entry : reading.entries) {
        values.push_back({entry.row->key, entry.value});
    }
    return values;
}

// Keeps the order of `values`. Each value costs a linear search of `keys`, and an empty `keys`
// keeps every value.
ParameterValues withoutKeys(const ParameterValues& values, const std::vector<std::string>& keys) {
    ParameterValues kept;
    std::copy_if(values.begin(), values.end(), std::back_inserter(kept),
                 [&](const files::ParameterValue& value) {
                     return std::find(keys.begin(), keys.end(), value.key) == keys.end();
                 });
    return kept;
}

std::vector<ParameterDifference> compareParameters(const ParameterValues& first, Side firstSide,
                                                   const ParameterValues& second, Side secondSide) {
    std::vector<ParameterDifference> differences;
    const auto add = [&](const std::string& key, const std::string* a, const std::string* b) {
        const KeyCaption caption = captionOf(key);
        differences.push_back({key, caption.caption, caption.unit,
                               a ? std::optional<std::string>(*a) : std::nullopt,
                               b ? std::optional<std::string>(*b) : std::nullopt});
    };
    // First pass: every key of the first set, in that set's order, that the second set lacks or
    // holds with a different value. A key repeated in the first set is checked again each time,
    // always against the second set's first entry for it.
    for (const files::ParameterValue& value : first) {
        const std::string* other = valueOf(second, value.key);
        if (other == nullptr || !sameValue(value.key, value.value, firstSide, *other, secondSide)) {
            add(value.key, &value.value, other);
        }
    }
    // Second pass: keys that only the second set has are appended after all those of the first,
    // with the first value absent.
    for (const files::ParameterValue& value : second) {
        if (valueOf(first, value.key) == nullptr) {
            add(value.key, nullptr, &value.value);
        }
    }
    return differences;
}

std::string differencesText(const std::vector<ParameterDifference>& differences,
                            const std::string& firstName, const std::string& secondName) {
    std::string text;
    for (const ParameterDifference& d : differences) {
        // Each line names both sides. A key the second set lacks ends in ", " + secondName + "
        // (missing)".
        text += d.key + " (" + d.caption + "): " + firstName + " " + withUnit(d.first, d.unit) +
                ", " + secondName + " " + withUnit(d.second, d.unit) + "\n";
    }
    return text;
}

std::string differencesJson(const std::vector<ParameterDifference>& differences,
                            const std::string& firstMember, const std::string& secondMember) {
    const auto value = [](const std::optional<std::string>& text) {
        // A missing value becomes JSON null rather than an empty string, so a reader can tell it
        // apart from a value that is stored empty.
        return text ? jsonString(*text) : std::string("null");
    };
    std::vector<std::string> items;
    for (const ParameterDifference& d : differences) {
        items.push_back(JsonObject()
                            .add("key", d.key)
                            .add("caption", d.caption)
                            .add("unit", d.unit)
                            .addRaw(firstMember, value(d.first))
                            .addRaw(secondMember, value(d.second))
                            .text());
    }
    return jsonArray(items);
}

} // namespace pellam::cli
