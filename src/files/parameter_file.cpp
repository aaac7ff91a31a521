/*
 * Builds a parameter file's text from a ParameterSet and reads such text back into a
 * ParameterReading, matching key lines against the parameter table's file rows. Reading takes the
 * drive version from the second line, then walks the lines from the fourth on, keeping each line
 * whose name is a table key and converting a number key's value. The first conversion that fails
 * is stored in the reading and ends the walk, so entries hold everything before it. missingKeys
 * compares entries with table rows by address, so it relies on each entry's row pointing into the
 * table itself.
 */
#include "files/parameter_file.h"

#include <algorithm>
#include <cstdio>

#include "form/conversions.h"
#include "form/errors.h"
#include "form/text_lines.h"

namespace pellam::files {
namespace {

// The key column's width: "KpP" gets 10 blanks to reach 13 characters before the "=".
constexpr std::size_t kKeyWidth = 13;

// Linear, case-sensitive search; the result addresses the table's own row, which missingKeys
// compares by identity, and is nullptr for a name that is no key.
const drive::ParameterRow* rowNamed(const std::string& name) {
    for (const drive::ParameterRow& row : drive::fileRows()) {
        if (name == row.key) {
            return &row;
        }
    }
    return nullptr;
}

// Every point goes, so the version "1.6" is converted as the whole number 16.
std::string withoutPoints(std::string text) {
    std::erase(text, '.');
    return text;
}

// Converts a whole number; a failure is recorded in the reading and ends it.
bool convert(ParameterReading& reading, int line, const std::string& text, std::int32_t& value) {
    // A text that StrToInt refuses throws EConvertError, whose message is kept as the reading's
    // error text.
    try {
        value = form::StrToInt(text);
        return true;
    } catch (const form::EConvertError& e) {
        reading.error = ReadError{line, e.what()};
        return false;
    }
}

bool readVersion(ParameterReading& reading, const std::vector<std::string>& lines) {
    // A text of fewer than two lines is read as an empty version line.
    const std::string line = lines.size() > 1 ? lines[1] : std::string();
    // Only the part after the first colon counts, and a line without one is taken whole: "Drive
    // version:1.6 " gives "1.6".
    const std::size_t colon = line.find(':');
    reading.versionText =
        form::trimRight(colon == std::string::npos ? line : line.substr(colon + 1));
    std::int32_t version = 0;
    if (!convert(reading, 2, withoutPoints(reading.versionText), version)) {
        return false;
    }
    reading.driveVersion = version;
    return true;
}

// One line from the fourth on; false when its value should have been a number and is not.
bool readKeyLine(ParameterReading& reading, const std::string& line, int lineNumber) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return true; // no name: no key
    }
    // The name is the text before the first "=" with trailing blanks removed: "KpP          =5"
    // gives "KpP".
    const drive::ParameterRow* row = rowNamed(form::trimRight(line.substr(0, equals)));
    if (row == nullptr) {
        return true;
    }
    // number stays empty for an edit key; only a number key's value is converted below.
    ParameterEntry entry{lineNumber, row, form::trimRight(line.substr(equals + 1)), std::nullopt};
    if (isNumberKey(*row)) {
        std::int32_t number = 0;
        if (!convert(reading, lineNumber, entry.value, number)) {
            return false;
        }
        entry.number = number;
    }
    reading.entries.push_back(std::move(entry));
    return true;
}

} // namespace

std::string saveTimeText(const SaveTime& time) {
    // snprintf cuts its output to the buffer, so fields out of their usual ranges cannot overrun
    // it.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

std::string keyLinePrefix(const std::string& key) {
    std::string prefix = key;
    if (prefix.size() < kKeyWidth) {
        prefix.append(kKeyWidth - prefix.size(), ' ');
    }
    return prefix + "=";
}

bool isNumberKey(const drive::ParameterRow& row) {
    return !drive::showsInEdit(row);
}

std::string buildParameterText(const ParameterSet& set) {
    // The first header line is fixed and does not depend on the set.
    std::string text = "Soft version:1.6\r\n";
    text += "Drive version:" + set.driveVersionText + "\r\n";
    text += "Save time:" + saveTimeText(set.saveTime) + "\r\n";
    for (const ParameterValue& value : set.values) {
        text += keyLinePrefix(value.key) + value.value + "\r\n";
    }
    return text;
}

ParameterReading readParameterText(std::string_view text) {
    ParameterReading reading;
    const std::vector<std::string> lines = splitLines(text);
    // The version is read even from a text too short to hold key lines; with fewer than three
    // lines the reading ends with only the version.
    if (!readVersion(reading, lines) || lines.size() < kParameterHeaderLines) {
        return reading;
    }
    for (std::size_t i = kParameterHeaderLines; i < lines.size(); ++i) {
        if (!readKeyLine(reading, lines[i], static_cast<int>(i + 1))) {
            break;
        }
    }
    return reading;
}

// A key counts as present however many entries point to its row, so a repeated line never adds to
// or hides from the result.
std::vector<std::string> missingKeys(const ParameterReading& reading) {
    std::vector<std::string> missing;
    for (const drive::ParameterRow& row : drive::fileRows()) {
        const bool present =
            std::any_of(reading.entries.begin(), reading.entries.end(),
                        [&](const ParameterEntry& entry) { return entry.row == &row; });
        if (!present) {
            missing.emplace_back(row.key);
        }
    }
    return missing;
}

} // namespace pellam::files
