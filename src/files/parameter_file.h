#pragma once
// The parameter file (*.par): the window's whole parameter set as text, built from and read
// into plain values. Nothing here knows the window; the open and save commands apply the
// results. The keys, their order and which control each belongs to come from the parameter
// table.
//
// Layout: 38 lines, each ended by CR LF: "Soft version:1.6", "Drive version:" and the version
// shown, "Save time:" and the local time, then one line per key in table order: the key
// padded with blanks to 13 characters, "=", the value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drive/parameter_table.h"
#include "files/read_error.h"

namespace pellam::files {

inline constexpr std::size_t kParameterHeaderLines = 3;

struct SaveTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0; // 0..23
    int minute = 0;
    int second = 0;
};

struct ParameterValue {
    std::string key;
    std::string value;
};

struct ParameterSet {
    std::string driveVersionText;       // the drive version as shown, "0" while none was read
    SaveTime saveTime;                  // local time of saving
    std::vector<ParameterValue> values; // every file key of the table, in table order
};

// "yyyy-mm-dd hh:nn:ss"
std::string saveTimeText(const SaveTime& time);

// The fixed start of a key line: the key padded with blanks to 13 characters, then "="
// ("KpP          =", "RatedVoltage =").
std::string keyLinePrefix(const std::string& key);

// Whether the file holds the key's value as a whole number that a load converts (the words,
// the radio-button choices, the rated-voltage entry), not as an edit box's text.
bool isNumberKey(const drive::ParameterRow& row);

// The file text: three header lines and one line per value, each ended by CR LF.
std::string buildParameterText(const ParameterSet& set);

// One key line that names a key of the table.
struct ParameterEntry {
    int line = 0; // 1 for the file's first line
    const drive::ParameterRow* row = nullptr;
    std::string value;                  // trailing blanks and control characters removed
    std::optional<std::int32_t> number; // the converted value, for a number key
};

// What a file's text says, in the order a load applies it. Reading stops at the first value
// that does not convert; everything before it is here and `error` says where and why.
struct ParameterReading {
    std::string versionText;                  // the second line after its first ":"
    std::optional<std::int32_t> driveVersion; // that text without its points, converted
    std::vector<ParameterEntry> entries;      // lines 4 on whose name is a key, exactly
    std::optional<ReadError> error;
};

// Reads the text of a parameter file (line ends CR LF, CR or LF). Lines 1 and 3 are not
// read; a line whose name (before the first "=", trailing blanks removed) is no key,
// compared case-sensitively, is passed over.
ParameterReading readParameterText(std::string_view text);

// The file keys the reading holds no line for, in file order: a load leaves their controls
// as they were, so a write of the loaded set would send those values, not the file's.
std::vector<std::string> missingKeys(const ParameterReading& reading);

} // namespace pellam::files
