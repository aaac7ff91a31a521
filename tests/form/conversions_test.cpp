/*
 * Checks the text and number conversions against exact results and exact error texts. These cover
 * the forms StrToInt accepts and refuses, and StrToFloat's accepted and refused text. They also
 * cover FloatToStr's decimal output, rounding of ties to the even neighbour, and the rule for when
 * errorReportText adds a full stop.
 */
#include <gtest/gtest.h>

#include "form/conversions.h"
#include "form/errors.h"

namespace pellam::form {
namespace {

// Hex may be written "$" or "0x", with a sign in front. "$FFFFFFFF" fills all 32 bits and reads
// back as -1. A leading blank is accepted here, unlike a trailing one.
TEST(StrToInt, AcceptsTheRuntimeForms) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"12", 12},
        {" 12", 12},
        {"+7", 7},
        {"-32768", -32768},
        {"$1F", 31},
        {"0x1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    }
}

// "2147483648" is one past INT32_MAX and is refused, while "-2147483648" was accepted above. Every
// message quotes the text exactly between single quotes.
TEST(StrToInt, RejectsEverythingElseWithTheRuntimeText) {
    for (const char* text :
         {"", " ", "12 ", "1.5", "abc", "-", "+", "$", "0x", "1e3", "2147483648", "--1", "12a"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

// A NUL inside the text (a file's value) does not end the message: what() shows it as "\0"
// and the rest of the text follows.
TEST(StrToInt, AMessageKeepsWhatFollowsANulCharacter) {
    try {
        // The length 4 is given so the NUL and the "x" after it stay in the string instead of
        // ending it.
        StrToInt(std::string("12\0x", 4));
        ADD_FAILURE() << "accepted a NUL";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'12\\0x' is not a valid integer value");
    }
}

TEST(StrToFloat, ParsesDecimalsAndRejectsOtherText) {
    EXPECT_DOUBLE_EQ(StrToFloat("62.5"), 62.5);
    // Unlike StrToInt, blanks on both sides are accepted, and so is an exponent. "inf", "nan" and
    // hex are refused.
    EXPECT_DOUBLE_EQ(StrToFloat(" -3 "), -3.0);
    EXPECT_DOUBLE_EQ(StrToFloat("1e2"), 100.0);
    for (const char* text : {"", "-", "abc", "inf", "nan", "1.2.3", "0x10"}) {
        EXPECT_THROW(StrToFloat(text), EConvertError) << text;
    }
    try {
        StrToFloat("-");
        ADD_FAILURE() << "accepted '-'";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'-' is not a valid floating point value");
    }
}

TEST(FloatToStr, GivesTheShortestDecimalForm) {
    EXPECT_EQ(FloatToStr(80), "80");
    EXPECT_EQ(FloatToStr(187.5), "187.5");
    EXPECT_EQ(FloatToStr(62.5 * 2), "125");
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet the expected text is "0.3".
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0.3");
}

// -2.5 goes to -2 because -2 is the even neighbour. 2.4999 is not a tie, so it simply rounds down.
TEST(Rounding, TiesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.4999), 2);
}

// The character codes decide: '.' is 0x2E. A blank (0x20) and '-' (0x2D) sort before it, so no
// stop is added. '/' (0x2F) and 'e' sort after it, so they get one. A text already ending in '.'
// keeps its single stop.
TEST(ErrorReport, AppendsAFullStopOnlyAfterCharactersSortingAfterThePoint) {
    EXPECT_EQ(errorReportText("Error opening serial port"), "Error opening serial port.");
    EXPECT_EQ(errorReportText("File not found."), "File not found.");
    EXPECT_EQ(errorReportText("'' is not a valid integer value"),
              "'' is not a valid integer value.");
    EXPECT_EQ(errorReportText("ends in a blank "), "ends in a blank ");
    EXPECT_EQ(errorReportText("x-"), "x-");
    EXPECT_EQ(errorReportText("x/"), "x/.");
}

} // namespace
} // namespace pellam::form
