#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drive/parameter_table.h"
#include "files/parameter_file.h"
#include "form/text_lines.h"

namespace pellam::files {
namespace {

// Every file key of the table with a value of its own ("v0", "v1" ...; numbers for the keys
// a load converts), saved on 5 March 2024 at 07:08:09 with drive version 2.03 shown.
ParameterSet sampleSet() {
    ParameterSet set;
    set.driveVersionText = "2.03";
    set.saveTime = {2024, 3, 5, 7, 8, 9};
    const auto rows = drive::fileRows();
    // Each row gets its own value, so any read-back mismatch points to one row; number keys get
    // digits because a load converts them and fails on "v" text.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        set.values.push_back(
            {rows[i].key, isNumberKey(rows[i]) ? std::to_string(i) : "v" + std::to_string(i)});
    }
    return set;
}

std::string fileWith(const std::vector<std::string>& keyLines,
                     const std::string& version = "Drive version:2.02") {
    std::string text = "Soft version:1.6\r\n" + version + "\r\nSave time:2024-01-01 00:00:00\r\n";
    for (const std::string& line : keyLines) {
        text += line + "\r\n";
    }
    return text;
}

TEST(ParameterFile, WrittenFileHas38LinesWithEqualsInColumn14) {
    const std::string text = buildParameterText(sampleSet());
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::vector<std::string> lines = splitLines(text);
    // Three header lines plus one line per file row: 3 + 35 = 38, and the last row's value is
    // "v34".
    ASSERT_EQ(lines.size(), 38u);
    // The first LF comes right after the first CR, so lines end in CR LF and not in a bare LF.
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);
    EXPECT_EQ(lines[0], "Soft version:1.6");
    EXPECT_EQ(lines[1], "Drive version:2.03");
    EXPECT_EQ(lines[2], "Save time:2024-03-05 07:08:09");
    for (std::size_t i = 3; i < lines.size(); ++i) {
        // keyLinePrefix pads each key to 13 characters, which puts '=' at index 13 whatever the
        // key's length.
        EXPECT_EQ(lines[i].find('='), 13u) << lines[i];
    }
    EXPECT_EQ(lines[3], "EncPpr       =v0");
    EXPECT_EQ(lines[7], "RatedVoltage =4");
    EXPECT_EQ(lines[13], "Pos_Mode     =10");
    EXPECT_EQ(lines[37], "KiIq         =v34");
    // Nothing but CR LF ends a line, and the text has no other control characters.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // text[i + 1] and text[i - 1] stay in range because the text starts with a printable
        // header and ends with CR LF, as asserted above.
        EXPECT_TRUE(c >= 32 || (c == '\r' && text[i + 1] == '\n') ||
                    (c == '\n' && text[i - 1] == '\r'))
            << i;
    }
}

TEST(ParameterFile, SaveTimeAndPrefixesAreFixedWidth) {
    EXPECT_EQ(saveTimeText({2031, 12, 31, 23, 59, 58}), "2031-12-31 23:59:58");
    EXPECT_EQ(keyLinePrefix("KpP"), "KpP          =");
    EXPECT_EQ(keyLinePrefix("Pos_complete"), "Pos_complete =");
}

TEST(ParameterFile, SavedAndReadBackGivesEveryValue) {
    const ParameterSet set = sampleSet();
    const ParameterReading reading = readParameterText(buildParameterText(set));
    EXPECT_FALSE(reading.error);
    EXPECT_EQ(reading.versionText, "2.03");
    EXPECT_EQ(reading.driveVersion, 203);
    ASSERT_EQ(reading.entries.size(), set.values.size());
    for (std::size_t i = 0; i < set.values.size(); ++i) {
        const ParameterEntry& entry = reading.entries[i];
        // entry.line counts file lines from 1, and the three header lines put row i on line i + 4.
        EXPECT_EQ(entry.line, static_cast<int>(i + 4));
        EXPECT_EQ(entry.row->key, set.values[i].key);
        EXPECT_EQ(entry.value, set.values[i].value);
        EXPECT_EQ(entry.number.has_value(), isNumberKey(*entry.row)) << entry.row->key;
    }
}

TEST(ParameterFile, NamesMatchExactlyAndValuesKeepLeadingBlanks) {
    const ParameterReading reading = readParameterText(fileWith({
        "KpP   =  120  ",
        "kpp          =7",
        " KpP=8",
        "KpP 9",
        "Unknown      =1",
        "KdP=5=6\t",
        "Con_word     = 0x1F ",
        "KpP          =300",
    }));
    EXPECT_FALSE(reading.error);
    ASSERT_EQ(reading.entries.size(), 4u);
    // Trailing blanks are trimmed from the name, which must then match exactly, case included; the
    // value keeps its leading blanks and loses its trailing ones. "kpp", " KpP=8", "KpP 9" and the
    // unknown key are skipped without an error.
    EXPECT_EQ(reading.entries[0].value, "  120");
    EXPECT_EQ(reading.entries[0].line, 4);
    EXPECT_STREQ(reading.entries[1].row->key, "KdP");
    // Only the first '=' splits the line, so any later '=' stays in the value.
    EXPECT_EQ(reading.entries[1].value, "5=6");
    // A number key accepts hex with blanks around it, so " 0x1F " converts to 31.
    EXPECT_EQ(reading.entries[2].number, 0x1F);
    // A key that comes twice: both, in file order.
    EXPECT_STREQ(reading.entries[3].row->key, "KpP");
    EXPECT_EQ(reading.entries[3].value, "300");
}

TEST(ParameterFile, VersionLineIsTheTextAfterItsFirstColon) {
    const struct {
        const char* line;
        const char* text;
        std::int32_t version;
    } cases[] = {
        {"Drive version:2.02", "2.02", 202},   {"Drive version:0 \t", "0", 0},
        {"Drive version: 8.00", " 8.00", 800}, {"8.1.2", "8.1.2", 812},
        {"Drive version:a:1", "a:1", 0},
    };
    for (const auto& c : cases) {
        const ParameterReading reading = readParameterText(fileWith({}, c.line));
        EXPECT_EQ(reading.versionText, c.text) << c.line;
        if (c.version != 0 || std::string(c.text) == "0") {
            EXPECT_EQ(reading.driveVersion, c.version) << c.line;
            EXPECT_FALSE(reading.error) << c.line;
        } else {
            ASSERT_TRUE(reading.error) << c.line;
            EXPECT_EQ(reading.error->line, 2);
            EXPECT_EQ(reading.error->message, "'a:1' is not a valid integer value");
        }
    }
}

TEST(ParameterFile, ReadingStopsAtTheFirstNumberThatDoesNotConvert) {
    const struct {
        std::string text;
        int line;
        const char* message;
        std::size_t entries;
    } cases[] = {
        {fileWith({"KpP          =1", "Con_word     =abc", "KdP          =2"}), 5,
         "'abc' is not a valid integer value", 1},
        {fileWith({"Enb_word     ="}), 4, "'' is not a valid integer value", 0},
        {fileWith({"KpP=x", "EncoderN=1", "RatedVoltage =", "KdP=2"}), 6,
         "'' is not a valid integer value", 2},
        {fileWith({"Pos_Mode     =1.0"}), 4, "'1.0' is not a valid integer value", 0},
        {fileWith({"KpP=1"}, "Drive version:2.x2"), 2, "'2x2' is not a valid integer value", 0},
        {"only one line", 2, "'' is not a valid integer value", 0},
    };
    for (const auto& c : cases) {
        const ParameterReading reading = readParameterText(c.text);
        ASSERT_TRUE(reading.error) << c.message;
        EXPECT_EQ(reading.error->line, c.line) << c.message;
        EXPECT_EQ(reading.error->message, c.message);
        EXPECT_EQ(reading.entries.size(), c.entries) << c.message;
    }
}

TEST(ParameterFile, ShortFilesSetOnlyTheVersion) {
    for (const char* text : {"a\r\nDrive version:3", "a\r\nDrive version:3\r\nKpP=1"}) {
        const ParameterReading reading = readParameterText(text);
        EXPECT_FALSE(reading.error) << text;
        EXPECT_EQ(reading.driveVersion, 3) << text;
        EXPECT_TRUE(reading.entries.empty()) << text;
    }
}

// A file cut short, or with lines lost, is missing keys: they are named in file order, a key
// given twice counts once, and a whole file misses none.
TEST(ParameterFile, MissingKeysAreTheTableKeysWithoutALine) {
    EXPECT_TRUE(missingKeys(readParameterText(buildParameterText(sampleSet()))).empty());
    const std::vector<std::string> missing =
        missingKeys(readParameterText(fileWith({"KpP=1", "KpP=2", "EncPpr=5"})));
    // KpP given twice counts once, so two distinct keys are present; EncPpr is the first table
    // row, which makes Enc_Offset the first missing key.
    EXPECT_EQ(missing.size(), drive::fileKeyCount() - 2);
    EXPECT_EQ(missing.front(), "Enc_Offset");
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "KpP"), 0);
    EXPECT_EQ(missing.back(), "KiIq");
}

} // namespace
} // namespace pellam::files
