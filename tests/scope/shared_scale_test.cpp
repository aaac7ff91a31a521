// Same-unit channels share a scale: which pairs of channel-list entries share a unit, and
// the one range the two value axes show for each state of the axes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scope/shared_scale.h"

namespace pellam::testing {
namespace {

TEST(SharedScale, OnlyTwoSpeedsOrTwoQAxisCurrentsShareAUnit) {
    // The list entries: 0 Iu, 1 Iv, 2 IqREF, 3 IqFDB, 4 PREF, 5 PFDB, 6 VREF, 7 VFDB,
    // 8 Analog / ActPos.
    struct Case {
        int channel1;
        int channel2;
        bool share;
    };
    const Case cases[] = {
        {6, 7, true},  {7, 6, true},  {7, 7, true},  {2, 3, true},  {3, 2, true},    {6, 3, false},
        {2, 7, false}, {4, 5, false}, {0, 1, false}, {8, 8, false}, {-1, -1, false}, {6, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scope::channelsShareUnit(c.channel1, c.channel2), c.share)
            << c.channel1 << " with " << c.channel2;
    }
}

class SharedScaleOfChart : public ::testing::Test {
protected:
    form::Chart chart{nullptr, "Chart"};

    static void plot(form::ChartSeries& series, const std::vector<double>& values) {
        series.Points.clear();
        for (double y : values) {
            series.Points.push_back({y, "", form::clDefault});
        }
    }
    static void fix(form::ChartAxis& axis, double minimum, double maximum) {
        axis.Automatic = false;
        axis.setMaximum(maximum);
        axis.setMinimum(minimum);
    }
};

TEST_F(SharedScaleOfChart, BothAutomaticSpanEveryPointWithRoom) {
    // A reference step of 0..1000 rpm and a feedback that overshoots to 1100: one range over
    // both, 5 % of the span above and below.
    plot(chart.Series1, {0, 1000, 1000});
    plot(chart.Series2, {0, 1100, 990});
    EXPECT_EQ(scope::sharedScale(true, chart), (form::ValueSpan{-55, 1155}));

    // A kept reference trace counts too.
    plot(chart.ReferenceSeries2, {-900, 0});
    EXPECT_EQ(scope::sharedScale(true, chart), (form::ValueSpan{-1000, 1200}));

    // A flat trace gets a range of its own around it; no sharing wanted: none.
    plot(chart.Series1, {5});
    plot(chart.Series2, {5});
    chart.ReferenceSeries2.Points.clear();
    EXPECT_EQ(scope::sharedScale(true, chart), (form::ValueSpan{4, 6}));
    EXPECT_EQ(scope::sharedScale(false, chart), std::nullopt);
}

TEST_F(SharedScaleOfChart, AFixedAxisGivesItsLimitsAndTwoFixedAxesKeepTheirOwn) {
    plot(chart.Series1, {0, 3000});
    plot(chart.Series2, {0, 2900});
    fix(chart.RightAxis, -500, 500);
    EXPECT_EQ(scope::sharedScale(true, chart), (form::ValueSpan{-500, 500}));
    chart.RightAxis.Automatic = true;
    fix(chart.LeftAxis, -10, 20);
    EXPECT_EQ(scope::sharedScale(true, chart), (form::ValueSpan{-10, 20}));
    fix(chart.RightAxis, -500, 500);
    EXPECT_EQ(scope::sharedScale(true, chart), std::nullopt);
}

TEST_F(SharedScaleOfChart, NothingPlottedGivesNone) {
    EXPECT_EQ(scope::sharedScale(true, chart), std::nullopt);
}

} // namespace
} // namespace pellam::testing
