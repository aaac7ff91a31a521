// The trace as CSV: the header with channel names and units, all 251 rows of both channels,
// the time column from the sample period, lines ended by a line feed.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "scope/trace_csv.h"

namespace pellam::scope {
namespace {

std::vector<std::string> lines(const std::string& csv) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t end; (end = csv.find('\n', from)) != std::string::npos; from = end + 1) {
        out.push_back(csv.substr(from, end - from));
    }
    EXPECT_EQ(from, csv.size()) << "text after the last line end";
    EXPECT_EQ(csv.find('\r'), std::string::npos) << "lines end in a line feed alone";
    return out;
}

TEST(TraceCsv, HoldsBothChannelsCompleteWithTheirTimesAndUnits) {
    std::array<std::int32_t, PointsPerChannel> ch1{};
    std::array<std::int32_t, PointsPerChannel> ch2{};
    for (std::size_t i = 0; i < PointsPerChannel; ++i) {
        ch1[i] = static_cast<std::int32_t>(i) - 100;
        ch2[i] = -static_cast<std::int32_t>(i * 1000);
    }
    const std::string csv =
        buildTraceCsv({"VREF", channelUnit(6), ch1}, {"PFDB", channelUnit(5), ch2}, 187.5);
    const auto rows = lines(csv);
    ASSERT_EQ(rows.size(), 252u);
    EXPECT_EQ(rows[0], "time (us),CH1 VREF (rpm),CH2 PFDB (drive units)");
    EXPECT_EQ(rows[1], "0,-100,0");
    EXPECT_EQ(rows[2], "187.5,-99,-1000");
    EXPECT_EQ(rows[251], "46875,150,-250000"); // the last sample of each channel
}

TEST(TraceCsv, QuotesANameThatWouldSplitTheHeader) {
    std::array<std::int32_t, PointsPerChannel> zeros{};
    const std::string csv = buildTraceCsv({"a,\"b\"", "rpm", zeros}, {"", "rpm", zeros}, 80);
    EXPECT_EQ(lines(csv)[0], "time (us),\"CH1 a,\"\"b\"\" (rpm)\",CH2  (rpm)");
    EXPECT_EQ(lines(csv)[2], "80,0,0");
}

} // namespace
} // namespace pellam::scope
