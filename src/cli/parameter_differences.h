#pragma once
// The parameter set as the window shows it, by file key, and the differences between two
// such sets with each key's English caption and unit. The values are the texts a parameter
// file stores for them, so a drive's set and a file's set compare line by line.

#include <string>
#include <vector>

#include "files/parameter_file.h"
#include "ui/frm_main.h"

namespace pellam::cli {

using ParameterValues = std::vector<files::ParameterValue>; // every file key, in file order

struct ParameterDifference {
    std::string key;
    std::string caption; // English, as the window's messages name the field
    std::string unit;    // "" when the window shows none
    std::string first;   // the drive's (or the first file's) value
    std::string second;  // the file's (or the second file's) value
};

// What the window's save would store now for every key (the save's own text, read back).
ParameterValues shownParameters(ui::TFrmMain& window);

// The keys whose values differ, in file order; a key missing from one side differs too.
std::vector<ParameterDifference> compareParameters(const ParameterValues& first,
                                                   const ParameterValues& second);

// One line per difference: "KpP (KpP): 1234 -> 500", the unit after each value.
std::string differencesText(const std::vector<ParameterDifference>& differences,
                            const std::string& firstName, const std::string& secondName);
// "[{"key":"KpP","caption":"KpP","unit":"","drive":"1234","file":"500"},...]" with the two
// value members named by the caller.
std::string differencesJson(const std::vector<ParameterDifference>& differences,
                            const std::string& firstMember, const std::string& secondMember);

} // namespace pellam::cli
