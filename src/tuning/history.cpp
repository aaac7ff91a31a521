// The history file: a first line naming the format, then one row per line, its fields
// separated by tabs in the order of kColumns. Samples are written as numbers separated by
// commas; a figure the measurement lacks, or a row without figures, as "-". The note loses
// its tabs and line breaks, so a row stays on one line.

#include "tuning/history.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "form/errors.h"

namespace pellam::tuning {
namespace {

// parseHistory requires the first line to equal this exactly.
constexpr const char* kFormatLine = "pellam-tuning-history 1";
// 12 fixed fields, 7 figures, the note and two sample lists.
constexpr std::size_t kColumns = 22;
constexpr std::size_t kMaxSamples = 4096; // a row of a file this program wrote holds 251

// Nine significant digits; real() reads these back with std::from_chars.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string optionalNumber(const std::optional<double>& value) {
    return value ? number(*value) : "-";
}

// An empty vector gives an empty field, which samples() reads back as an empty vector.
std::string samplesText(const std::vector<std::int32_t>& samples) {
    std::string text;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(samples[i]);
    }
    return text;
}

// Used on the time and the note, so splitTabs and getline still see one row with 22 fields.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

std::string rowText(const HistoryRow& row) {
    std::vector<std::string> fields{oneLine(row.time),
                                    std::to_string(row.gains.kpv),
                                    std::to_string(row.gains.kiv),
                                    std::to_string(row.gains.kdv),
                                    std::to_string(row.gains.ilimit),
                                    std::to_string(row.amplitudeDrive),
                                    std::to_string(row.switchingDrive),
                                    std::to_string(row.channel1Index),
                                    std::to_string(row.channel2Index),
                                    std::to_string(row.cycle),
                                    number(row.samplePeriodUs),
                                    row.tripped ? "1" : "0"};
    // A rise or settling time that is absent is written as "-"; without figures, all seven fields
    // are "-".
    if (row.figures) {
        const scope::StepFigures& s = row.figures->step;
        for (const std::string& f :
             {number(s.stepSize), number(s.stepTimeUs), optionalNumber(s.riseUs),
              number(s.overshootPercent), optionalNumber(s.settleUs), number(s.steadyStateError),
              number(row.figures->iae)}) {
            fields.push_back(f);
        }
    } else {
        fields.insert(fields.end(), 7, "-");
    }
    fields.push_back(oneLine(row.note));
    fields.push_back(samplesText(row.channel1));
    fields.push_back(samplesText(row.channel2));
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? "" : "\t") + fields[i];
    }
    return line;
}

// Thrown for any field that does not read: the line it is on and what it held.
[[noreturn]] void refuse(std::size_t lineNumber, const std::string& what) {
    throw form::EConvertError("Tuning history, line " + std::to_string(lineNumber) + ": " + what);
}

// Keeps the split fields together with the line number, so every conversion error can name its
// line; parseRow checks the field count before any index is read.
class LineReader {
public:
    LineReader(std::vector<std::string> fields, std::size_t lineNumber)
        : fields_(std::move(fields)), line_(lineNumber) {}

    const std::string& text(std::size_t i) const { return fields_.at(i); }

    // The whole field must parse: empty text, a leading '+' or space, trailing characters, and
    // values outside int32 are all refused.
    std::int32_t integer(std::size_t i) const {
        const std::string& f = fields_.at(i);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), value);
        if (error != std::errc{} || end != f.data() + f.size()) {
            refuse(line_, "'" + f + "' is not a whole number");
        }
        return value;
    }

    double real(std::size_t i) const {
        const std::string& f = fields_.at(i);
        double value = 0;
        const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), value);
        // std::from_chars accepts "inf" and "nan", so isfinite is what keeps them out.
        if (error != std::errc{} || end != f.data() + f.size() || !std::isfinite(value)) {
            refuse(line_, "'" + f + "' is not a number");
        }
        return value;
    }

    std::optional<double> optionalReal(std::size_t i) const {
        // Only the exact text "-" means absent; any other text must be a number.
        if (fields_.at(i) == "-") {
            return std::nullopt;
        }
        return real(i);
    }

    std::vector<std::int32_t> samples(std::size_t i) const {
        std::vector<std::int32_t> values;
        const std::string& f = fields_.at(i);
        if (f.empty()) {
            return values;
        }
        std::size_t start = 0;
        // Using <= lets a trailing comma produce an empty last piece, which is refused, as is
        // "1,,2". For "1,2" the final comma search returns the size, and start ends one past it.
        while (start <= f.size()) {
            const std::size_t comma = std::min(f.find(',', start), f.size());
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(f.data() + start, f.data() + comma, value);
            if (error != std::errc{} || end != f.data() + comma) {
                refuse(line_, "a sample is not a whole number");
            }
            values.push_back(value);
            // The check comes after the push, so the 4097th sample is the one that throws.
            if (values.size() > kMaxSamples) {
                refuse(line_, "too many samples");
            }
            start = comma + 1;
        }
        return values;
    }

private:
    std::vector<std::string> fields_;
    std::size_t line_;
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // When no tab is found, npos - start takes the rest of the line, so a trailing tab still
        // yields an empty last field and the count stays exact.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

HistoryRow parseRow(const std::string& line, std::size_t lineNumber) {
    std::vector<std::string> fields = splitTabs(line);
    if (fields.size() != kColumns) {
        refuse(lineNumber,
               std::to_string(fields.size()) + " fields, not " + std::to_string(kColumns));
    }
    const LineReader r(std::move(fields), lineNumber);
    HistoryRow row;
    row.time = r.text(0);
    row.gains = {r.integer(1), r.integer(2), r.integer(3), r.integer(4)};
    row.amplitudeDrive = r.integer(5);
    row.switchingDrive = r.integer(6);
    row.channel1Index = r.integer(7);
    row.channel2Index = r.integer(8);
    row.cycle = r.integer(9);
    row.samplePeriodUs = r.real(10);
    // Anything other than exactly 0 or 1 is refused, rather than read as true.
    const std::int32_t tripped = r.integer(11);
    if (tripped != 0 && tripped != 1) {
        refuse(lineNumber, "the trip mark is neither 0 nor 1");
    }
    row.tripped = tripped == 1;
    // Only field 12 decides whether figures are present; after that, fields 13 to 18 must read,
    // and only 14 and 16 may be "-".
    if (r.text(12) != "-") {
        MeasuredFigures f;
        f.step.stepSize = r.real(12);
        f.step.stepTimeUs = r.real(13);
        f.step.riseUs = r.optionalReal(14);
        f.step.overshootPercent = r.real(15);
        f.step.settleUs = r.optionalReal(16);
        f.step.steadyStateError = r.real(17);
        f.iae = r.real(18);
        row.figures = f;
    }
    row.note = r.text(19);
    row.channel1 = r.samples(20);
    row.channel2 = r.samples(21);
    return row;
}

} // namespace

std::string historyText(const std::vector<HistoryRow>& rows) {
    // An empty row list gives just the format line.
    std::string text = std::string(kFormatLine) + "\n";
    for (const HistoryRow& row : rows) {
        text += rowText(row) + "\n";
    }
    return text;
}

std::vector<HistoryRow> parseHistory(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    // std::getline keeps a '\r', so a file with CRLF line ends fails this comparison.
    if (!std::getline(lines, line) || line != kFormatLine) {
        throw form::EConvertError("Tuning history: not a tuning history file");
    }
    std::vector<HistoryRow> rows;
    std::size_t lineNumber = 1;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        rows.push_back(parseRow(line, lineNumber));
    }
    return rows;
}

} // namespace pellam::tuning
