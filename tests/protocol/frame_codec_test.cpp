#include <gtest/gtest.h>

#include "protocol/frame_codec.h"

#include <string>

namespace pellam::protocol {
namespace {

// Expected byte strings are spelled out byte by byte, so no case leans on another function
// of the codec.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        s.push_back(static_cast<char>(v));
    }
    return s;
}

TEST(BuildCommandFrame, PutsValueHighFirstAndSumsTheChecksumModulo256) {
    const struct {
        std::uint8_t code;
        std::int16_t value;
        std::string frame;
    } cases[] = {
        {26, 300, bytes({0x1A, 0x01, 0x2C, 0x47})},
        {6, -1, bytes({0x06, 0xFF, 0xFF, 0x04})},
        {6, 5461, bytes({0x06, 0x15, 0x55, 0x70})},
        {6, -5461, bytes({0x06, 0xEA, 0xAB, 0x9B})},
        {87, 0, bytes({0x57, 0x00, 0x00, 0x57})},
        {2, 0x0050, bytes({0x02, 0x00, 0x50, 0x52})},
        {0xFF, -1, bytes({0xFF, 0xFF, 0xFF, 0xFD})},     // 765 mod 256
        {0xFF, -250, bytes({0xFF, 0xFF, 0x06, 0x04})},   // sum 516
        {0xFF, 0x0105, bytes({0xFF, 0x01, 0x05, 0x05})}, // sum 261
        {0x06, INT16_MIN, bytes({0x06, 0x80, 0x00, 0x86})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildCommandFrame(c.code, c.value), c.frame) << int(c.code) << " " << c.value;
    }
}

TEST(BytesToHexText, GivesUpperCasePairsWithSingleBlanks) {
    const struct {
        std::string in;
        std::string text;
    } cases[] = {
        {"", ""},
        {bytes({0x0A}), "0A"},
        {bytes({0x0A, 0xFF, 0x00}), "0A FF 00"},
        {bytes({0x4A, 0x4A, 0x4A, 0x00, 0xCA, 0x14}), "4A 4A 4A 00 CA 14"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BytesToHexText(c.in), c.text);
    }
    // Every byte value, and the 3n - 1 length rule.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string text = BytesToHexText(all);
    ASSERT_EQ(text.size(), 3u * 256 - 1);
    EXPECT_EQ(text.substr(3 * 0xC5, 2), "C5");
    EXPECT_EQ(HexTextToBytes(text), all);
}

TEST(HexTextToBytes, ReadsPairsAcrossAnySeparators) {
    const struct {
        std::string text;
        std::string out;
    } cases[] = {
        {"49 00 00 49", bytes({0x49, 0x00, 0x00, 0x49})},
        {"4a 00 00 4a", bytes({0x4A, 0x00, 0x00, 0x4A})},
        {"80 00 80", bytes({0x80, 0x00, 0x80})},
        {"00 00 10 10", bytes({0x00, 0x00, 0x10, 0x10})},
        {"A B", bytes({0x0A, 0x0B})},       // single digits
        {"ABC", bytes({0xAB, 0x0C})},       // pairs are taken greedily, a lone last digit too
        {"--49,,00;", bytes({0x49, 0x00})}, // any separators; trailing one gives nothing
        {"49 ", bytes({0x49})},
        {"4 ", bytes({0x04})}, // lone digit followed by a separator
        {"", ""},
        {"xyz", ""},
        {"z", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexTextToBytes(c.text), c.out) << '"' << c.text << '"';
    }
}

TEST(ParseValueGroup, AcceptsOnlyAMatchingChecksum) {
    const struct {
        std::string text;
        std::int16_t value;
        std::uint16_t ok;
    } cases[] = {
        {"9A 01 2C C7", 300, 1},
        {"9A 01 2C C8", 0, 0},   // wrong checksum: value not taken
        {"80 FF FE 7D", -2, 1},  // high byte 80 or above is negative
        {"4A 00 CA 14", 202, 1}, // version group
        {"9D 1F 40 FC", 8000, 1},
        {"B1 FF FF AF", -1, 1},        // checksum wraps modulo 256
        {"9a 01 2c c7", 300, 1},       // lower-case digits
        {"9A-01-2C-C7 45 67", 300, 1}, // separators and the rest are not examined
        {"9A 01 2C C", 0, 0},          // too short
        {"9A 0G 2C C7", 0, 0},         // not a digit
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const ValueGroup g = ParseValueGroup(c.text);
        EXPECT_EQ(g.value, c.value) << c.text;
        EXPECT_EQ(g.ok, c.ok) << c.text;
    }
}

TEST(RemoveSubstring, RemovesEveryOccurrenceIgnoringCase) {
    const struct {
        std::string pattern;
        std::string text;
        std::string out;
    } cases[] = {
        {".", "1.5", "15"},
        {".", "2.0.3", "203"},
        {"ab", "xABabY", "xY"},
        {"AB", "xaBy", "xy"},
        {"ab", "aabb", ""}, // a removal that joins a new occurrence removes
                            // it too
        {"", "1.5", "1.5"}, // an empty pattern is never found
        {".", "", ""},
        {"x", "15", "15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveSubstring(c.pattern, c.text), c.out)
            << '"' << c.pattern << "\" in \"" << c.text << '"';
    }
}

} // namespace
} // namespace pellam::protocol
