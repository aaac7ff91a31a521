/*
 * Tests the waveform file's text form. buildWaveformText writes a WaveformTrace as five header
 * lines followed by 250 rows, and each row pairs element k with element 250 + k. readWaveformText
 * parses such text into a WaveformReading: the cycle, period label, axis title, channel indexes
 * and element–value pairs, or an error naming the line where conversion stopped. The cases cover
 * the fixed layout and padding, the period text chosen by drive version, a round trip, how the
 * line count decides whether rows are read, field trimming, and what is kept when a value fails to
 * convert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/text_lines.h"
#include "scope/waveform_file.h"

namespace pellam::scope {
namespace {

// A trace as the window holds it after a capture on a 2.02 drive, every sample distinct.
WaveformTrace sampleTrace() {
    // Element i holds i × 37 − 9000. Element 0 is set to −32767, which fills the six-character
    // field exactly, and element 250 to 1234567, which overflows it.
    WaveformTrace trace;
    trace.softwareVersion = "1.6  ";
    trace.driveVersionText = "2.02";
    trace.driveVersion = 202;
    trace.cycle = "1";
    trace.channel1Index = 4;
    trace.channel1Name = "PREF";
    trace.channel2Index = 5;
    trace.channel2Name = "PFDB";
    for (std::size_t i = 0; i < trace.samples.size(); ++i) {
        trace.samples[i] = static_cast<std::int32_t>(i * 37) - 9000;
    }
    trace.samples[0] = -32767;
    trace.samples[250] = 1234567;
    return trace;
}

// A header followed by the given rows, as a file of another program might hold it.
std::string fileWithRows(const std::vector<std::string>& rows,
                         const std::string& period = "Sampling period:1*80us") {
    // Each line, rows included, ends in CR LF. The header names CH1 index 2 and CH2 index 7, which
    // every line-count case expects back.
    std::string text = "Soft version:1.6  /Driver Firmware:2.02\r\n" + period +
                       "\r\nCH1:2.IqREF\r\nCH2:7.VFDB\r\nCH1   ,CH2   \r\n";
    for (const std::string& row : rows) {
        text += row + "\r\n";
    }
    return text;
}

TEST(WaveformFile, WrittenFileHas255LinesOfFixedLayout) {
    const std::string text = buildWaveformText(sampleTrace());
    // The length equals the characters plus two per line, so every split line was ended by a
    // two-character CR LF.
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::vector<std::string> lines = splitLines(text);
    ASSERT_EQ(lines.size(), 255u);
    EXPECT_EQ(
        text.size(), lines.size() * 2 +
                         [&] {
                             std::size_t chars = 0;
                             for (const auto& line : lines) {
                                 chars += line.size();
                             }
                             return chars;
                         }())
        << "every line ends in CR LF";
    EXPECT_EQ(lines[0], "Soft version:1.6  /Driver Firmware:2.02");
    EXPECT_EQ(lines[1], "Sampling period:1*80us");
    EXPECT_EQ(lines[2], "CH1:4.PREF");
    EXPECT_EQ(lines[3], "CH2:5.PFDB");
    EXPECT_EQ(lines[4], "CH1   ,CH2   ");
    // Row 0: element 0 unpadded at full width, and element 250 (channel 1's last sample),
    // which is longer than the field.
    EXPECT_EQ(lines[5], "-32767,1234567");
    // Row 1: element 1 and element 251 (channel 2's first sample), both padded.
    EXPECT_EQ(lines[6], "-8963 ,287   ");
    // The last row holds element 249 and element 499; 500 and 501 are not stored.
    EXPECT_EQ(lines[254], "213   ,9463  ");
    // Every row pads its first value to six characters before the comma and its second to at least
    // six, so each row is at least 6 + 1 + 6 = 13 characters long.
    for (std::size_t i = 5; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find(','), 6u) << i;
        EXPECT_GE(lines[i].size(), 13u) << i;
    }
}

// The boundary lies between 799 and 800: from 800 up the period reads 62.5 us, and below it 80 us.
TEST(WaveformFile, PeriodTextFollowsTheDriveVersion) {
    WaveformTrace trace = sampleTrace();
    trace.cycle = "10";
    trace.driveVersion = 800;
    EXPECT_EQ(splitLines(buildWaveformText(trace))[1], "Sampling period:10*62.5us");
    trace.driveVersion = 799;
    EXPECT_EQ(splitLines(buildWaveformText(trace))[1], "Sampling period:10*80us");
}

// Readings are interleaved: entry 2k is element k, and entry 2k + 1 is element 250 + k. Entries
// 500 and 501 repeat element 499's value.
TEST(WaveformFile, SavedAndReadBackGivesEveryStoredElement) {
    const WaveformTrace trace = sampleTrace();
    const WaveformReading reading = readWaveformText(buildWaveformText(trace));
    EXPECT_FALSE(reading.error);
    EXPECT_TRUE(reading.hasHeader);
    EXPECT_EQ(reading.cycle, "1");
    EXPECT_EQ(reading.periodLabel, "*80us");
    EXPECT_EQ(reading.axisTitle, "Timer=N*80us");
    EXPECT_EQ(reading.channel1Index, 4);
    EXPECT_EQ(reading.channel2Index, 5);
    ASSERT_EQ(reading.samples.size(), 502u);
    for (std::size_t k = 0; k < 250; ++k) {
        EXPECT_EQ(reading.samples[2 * k].element, k);
        EXPECT_EQ(reading.samples[2 * k].value, trace.samples[k]);
        EXPECT_EQ(reading.samples[2 * k + 1].element, 250 + k);
        EXPECT_EQ(reading.samples[2 * k + 1].value, trace.samples[250 + k]);
    }
    // Channel 2's last two samples are not stored: its last stored one stands for them.
    for (const std::size_t k : {std::size_t{500}, std::size_t{501}}) {
        EXPECT_EQ(reading.samples[k].element, k);
        EXPECT_EQ(reading.samples[k].value, trace.samples[499]);
    }
}

// From 0 to 250 rows, every row is read, and entries 500 and 501 appear only with the full 250
// rows. With 251 rows or more, only the header is read, without any error.
TEST(WaveformFile, LineCountDecidesWhatIsRead) {
    const std::vector<std::string> row(300, "1,2");
    const struct {
        std::size_t rows;
        bool header;
        std::size_t samples;
    } cases[] = {
        {0, true, 0},     // header only
        {1, true, 2},     // one row
        {250, true, 502}, // 255 lines; channel 2's last sample held for its last two
        {251, true, 0},   // 256 lines: header only
        {295, true, 0},   // 300 lines
    };
    for (const auto& c : cases) {
        const WaveformReading reading =
            readWaveformText(fileWithRows({row.begin(), row.begin() + c.rows}));
        EXPECT_EQ(reading.hasHeader, c.header) << c.rows;
        EXPECT_EQ(reading.channel1Index, 2) << c.rows;
        EXPECT_EQ(reading.channel2Index, 7) << c.rows;
        EXPECT_EQ(reading.samples.size(), c.samples) << c.rows;
        EXPECT_FALSE(reading.error) << c.rows;
    }
    // Four lines are too few for a header, so channel1Index stays empty.
    const WaveformReading fourLines = readWaveformText("a\r\nSampling period:1*80us\r\nb\r\nc\r\n");
    EXPECT_FALSE(fourLines.hasHeader);
    EXPECT_FALSE(fourLines.channel1Index);
}

// The axis title is the cycle times the period: 3 × 62.5 = 187.5 and 2 × 80 = 160. The cycle text
// keeps its blanks even though it converts to 2.
TEST(WaveformFile, PeriodAndCycleGiveTheAxisTitle) {
    const struct {
        const char* line;
        const char* cycle;
        const char* label;
        const char* title;
    } cases[] = {
        {"Sampling period:3*62.5us", "3", "*62.5us", "Timer=N*187.5us"},
        {"Sampling period:10*80us", "10", "*80us", "Timer=N*800us"},
        {"Sampling period: 2 *80us", " 2 ", "*80us", "Timer=N*160us"},
    };
    for (const auto& c : cases) {
        const WaveformReading reading = readWaveformText(fileWithRows({}, c.line));
        EXPECT_EQ(reading.cycle, c.cycle) << c.line;
        EXPECT_EQ(reading.periodLabel, c.label) << c.line;
        EXPECT_EQ(reading.axisTitle, c.title) << c.line;
    }
}

// The tab after 12 and the blanks and control byte after −3 are dropped before conversion. The
// second row's second value is element 251.
TEST(WaveformFile, SampleFieldsLoseTrailingBlanksAndControlCharacters) {
    const WaveformReading reading = readWaveformText(fileWithRows({"12\t,  -3  \x01", "7,8"}));
    ASSERT_EQ(reading.samples.size(), 4u);
    EXPECT_EQ(reading.samples[0].value, 12);
    EXPECT_EQ(reading.samples[1].value, -3);
    EXPECT_EQ(reading.samples[3].element, 251u);
}

// Each case names the one-based line where conversion stopped. A bad period leaves no title and no
// channels. A CH2 line without a colon fails on an empty value. A row without a comma fails after
// the previous rows are kept. "1,2,3" splits at the first comma, so "2,3" fails and only the 1 is
// kept.
TEST(WaveformFile, ReadingStopsAtTheFirstValueThatDoesNotConvert) {
    const struct {
        std::string text;
        int line;
        const char* message;
        bool axisTitle;
        bool channel1;
        std::size_t samples;
    } cases[] = {
        {fileWithRows({}, "Sampling period:1*abcus"), 2,
         "'abc' is not a valid floating point value", false, false, 0},
        {fileWithRows({}, "Sampling period:x*80us"), 2, "'x' is not a valid floating point value",
         false, false, 0},
        {"v\r\nSampling period:1*80us\r\nCH1:four.PREF\r\nCH2:5.PFDB\r\nh\r\n", 3,
         "'four' is not a valid integer value", true, false, 0},
        {"v\r\nSampling period:1*80us\r\nCH1:4.PREF\r\nCH2 5\r\nh\r\n", 4,
         "'' is not a valid integer value", true, true, 0},
        // A row without "," has an empty first value; the rows before it are kept.
        {fileWithRows({"1,2", "3,4", "56"}), 8, "'' is not a valid integer value", true, true, 4},
        // Only the second value fails: the first one is kept.
        {fileWithRows({"1,2", "5,abc"}), 7, "'abc' is not a valid integer value", true, true, 3},
        {fileWithRows({"1,2,3"}), 6, "'2,3' is not a valid integer value", true, true, 1},
    };
    for (const auto& c : cases) {
        const WaveformReading reading = readWaveformText(c.text);
        // A fatal assertion, so the error is read only when one was reported.
        ASSERT_TRUE(reading.error) << c.message;
        EXPECT_EQ(reading.error->line, c.line) << c.message;
        EXPECT_EQ(reading.error->message, c.message);
        EXPECT_EQ(!reading.axisTitle.empty(), c.axisTitle) << c.message;
        EXPECT_EQ(reading.channel1Index.has_value(), c.channel1) << c.message;
        EXPECT_EQ(reading.samples.size(), c.samples) << c.message;
    }
}

} // namespace
} // namespace pellam::scope
