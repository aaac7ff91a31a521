#pragma once
// The parameter set as the window shows it, by file key, and the differences between two
// such sets with each key's English caption and unit. The values are the texts a parameter
// file stores for them, so a drive's set and a file's set compare line by line.
//
// Two texts are the same value when they are the same text, or when both are numbers that
// reach the drive as the same value: the write converts an edit's text as a whole number
// ("0x10" and "16", "+5" and "5"; "2" and "2.0" A for the rated current), and a value the
// drive keeps in other units shows back rounded (VLimit 1234 rpm shows back as 1233). A file's
// value is therefore taken as the drive will show it once written; the drive's as shown.

#include <optional>
#include <string>
#include <vector>

#include "files/parameter_file.h"
#include "ui/frm_main.h"

namespace pellam::cli {

using ParameterValues = std::vector<files::ParameterValue>; // file keys, in file order

// Where a set's values come from: what the drive showed, or texts to be written.
enum class Side { Drive, File };

struct ParameterDifference {
    std::string key;
    std::string caption;               // English, as the window's messages name the field
    std::string unit;                  // "" when the window shows none
    std::optional<std::string> first;  // the drive's (or the first file's) value; none: missing
    std::optional<std::string> second; // the file's (or the second file's) value
};

// What the window's save would store now for every key (the save's own text, read back).
ParameterValues shownParameters(ui::TFrmMain& window);

// The values of the keys not in `keys` (a file's own keys, those read back).
ParameterValues withoutKeys(const ParameterValues& values, const std::vector<std::string>& keys);

// The keys whose values differ, in file order; a key missing from one side differs too.
std::vector<ParameterDifference> compareParameters(const ParameterValues& first, Side firstSide,
                                                   const ParameterValues& second, Side secondSide);

// One line per difference: "KpP (KpP): drive 1234, file 500", the unit after each value,
// "(missing)" for a key one side lacks.
std::string differencesText(const std::vector<ParameterDifference>& differences,
                            const std::string& firstName, const std::string& secondName);
// "[{"key":"KpP","caption":"KpP","unit":"","drive":"1234","file":"500"},...]" with the two
// value members named by the caller; null for a missing value.
std::string differencesJson(const std::vector<ParameterDifference>& differences,
                            const std::string& firstMember, const std::string& secondMember);

} // namespace pellam::cli
