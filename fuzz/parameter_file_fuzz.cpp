// fuzz_parameter_file: the parameter-file reader on arbitrary file bytes, and the writer and
// reader together on a parameter set made from the input.
//
// The input is the file's content as stored (GBK). When its length is a multiple of four
// bytes, its lines also give the values of a set that is written and read back: line i (made
// printable) is the value of the i-th key. The write and read took two fifths of every
// input's time on the same path for all; on one input in about four it still runs millions
// of times in a long run, and the choice rests on the input alone, so a finding replays
// from it.

#include <string>
#include <vector>

#include "drive/parameter_table.h"
#include "files/code_page.h"
#include "files/parameter_file.h"
#include "form/conversions.h"
#include "form/text_lines.h"
#include "fuzz_targets.h"

namespace pellam::fuzz {
namespace {

void require(bool holds, const char* what) {
    if (!holds) {
        throw FuzzFinding(what);
    }
}

bool isUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead >= 0x80 && lead < 0xC2) {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

void checkReading(const std::string& text) {
    const std::size_t n = splitLines(text).size();
    const files::ParameterReading reading = files::readParameterText(text);
    require(reading.driveVersion.has_value() != (reading.error && reading.error->line == 2),
            "version neither read nor reported");
    int lastLine = 3;
    for (const files::ParameterEntry& entry : reading.entries) {
        require(entry.line > lastLine && static_cast<std::size_t>(entry.line) <= n,
                "entry out of file order");
        lastLine = entry.line;
        require(entry.row != nullptr && drive::rowForKey(entry.row->key) == entry.row,
                "entry of no key");
        require(entry.number.has_value() == files::isNumberKey(*entry.row), "number kind");
        require(entry.value == form::trimRight(entry.value), "value keeps trailing blanks");
    }
    if (reading.error) {
        const int line = reading.error->line;
        require(line == 2 || (line > lastLine && static_cast<std::size_t>(line) <= n),
                "error outside the file or before an applied line");
    }
}

// A value as a person could have typed it: no line ends, no trailing blanks.
std::string printable(const std::string& line) {
    std::string value;
    for (const char c : line) {
        value += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return form::trimRight(value);
}

void checkRoundTrip(const std::string& text) {
    const std::vector<std::string> lines = splitLines(text);
    files::ParameterSet set;
    set.driveVersionText = std::to_string(lines.size());
    set.saveTime = {2024, 1, 2, 3, 4, 5};
    const auto rows = drive::parameterTable().first(drive::fileKeyCount());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string line = i < lines.size() ? printable(lines[i]) : std::string();
        const bool number = files::isNumberKey(rows[i]);
        set.values.push_back({rows[i].key, number ? std::to_string(line.size()) : line});
    }
    const std::string built = files::buildParameterText(set);
    require(splitLines(built).size() == 38, "written file is not 38 lines");
    const files::ParameterReading reading = files::readParameterText(built);
    require(!reading.error, "written file does not read back");
    require(reading.versionText == set.driveVersionText, "version changed");
    require(reading.entries.size() == set.values.size(), "not every key read back");
    for (std::size_t i = 0; i < set.values.size(); ++i) {
        require(reading.entries[i].value == set.values[i].value, "value changed");
    }
}

} // namespace

int fuzzParameterFile(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = files::gbkToUtf8(bytes);
    require(isUtf8(text), "conversion gave text that is not UTF-8");
    checkReading(text);
    checkReading(bytes);
    if (size % 4 == 0) {
        checkRoundTrip(text);
    }
    return 0;
}

} // namespace pellam::fuzz
