/*
 * Builds one comparison row per shown parameter, in the shown order, looking up the same key among
 * the drive's and the file's values. A row differs when either source has the key with a different
 * text.
 */
#include "files/parameter_compare.h"

namespace pellam::files {
namespace {

std::optional<std::string> valueFor(const ValuesByKey& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool differsFrom(const std::optional<std::string>& other, const std::string& shown) {
    // A key missing from a source never counts as a difference. Texts compare exactly, so "1.0"
    // and "1" differ.
    return other && *other != shown;
}

} // namespace

std::vector<ComparisonRow> compareParameters(const std::vector<ShownParameter>& shown,
                                             const ValuesByKey& drive, const ValuesByKey& file) {
    std::vector<ComparisonRow> rows;
    rows.reserve(shown.size());
    for (const ShownParameter& p : shown) {
        ComparisonRow row{
            p.key, p.caption, p.unit, p.shown, valueFor(drive, p.key), valueFor(file, p.key),
            false};
        row.differs = differsFrom(row.drive, row.shown) || differsFrom(row.file, row.shown);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace pellam::files
