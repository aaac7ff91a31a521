#pragma once
// The comparison of the parameter set the window shows with the set the drive last reported
// and with a parameter file: one row per file key, in file order. Nothing here is sent or
// applied; the compare window only lists the rows.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellam::files {

// A parameter as the window shows it: its file key, the caption and unit beside its control,
// and its value in the form the file stores.
struct ShownParameter {
    std::string key;
    std::string caption;
    std::string unit;
    std::string shown;
};

using ValuesByKey = std::map<std::string, std::string>;

struct ComparisonRow {
    std::string key;
    std::string caption;
    std::string unit;
    std::string shown;
    std::optional<std::string> drive; // none: the drive reported no set, or not this key
    std::optional<std::string> file;  // none: no file, or the file does not hold this key
    bool differs = false;             // the drive's or the file's value is another one
};

// A side without a value for a key does not count as a difference: opening that file or
// reading that set would leave the shown value as it is.
std::vector<ComparisonRow> compareParameters(const std::vector<ShownParameter>& shown,
                                             const ValuesByKey& drive, const ValuesByKey& file);

} // namespace pellam::files
