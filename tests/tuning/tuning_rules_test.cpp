// The workbench's pure rules on synthetic traces: which gains go out, the step's units, the
// edge a trace is aligned on, the figures, the guard's checks and the history file.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "form/errors.h"
#include "tuning/edge_alignment.h"
#include "tuning/gains.h"
#include "tuning/history.h"
#include "tuning/step_measurement.h"
#include "tuning/step_units.h"
#include "tuning/trace_guard.h"

namespace pellam::tuning {
namespace {

using Samples = std::vector<std::int32_t>;

// A step-test reference of 251 samples: -amplitude, then +amplitude from `edge` on, back to
// -amplitude from `edge + half` on.
Samples stepReference(std::size_t edge, std::size_t half, std::int32_t amplitude) {
    Samples s(251);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool high = i >= edge && (i - edge) / half % 2 == 0;
        s[i] = high ? amplitude : -amplitude;
    }
    return s;
}

// A second-order-looking response to `reference`: each level change answered by a ring
// whose envelope is multiplied by `growth` per sample. Below 1 each edge starts a ring that
// dies out; above 1 (an unstable loop) the ring goes on growing across the edges.
Samples ringingResponse(const Samples& reference, double growth, double ringAmplitude) {
    Samples s(reference.size());
    std::size_t since = 0;
    double level = reference[0];
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (i > 0 && reference[i] != reference[i - 1]) {
            since = 0;
            level = reference[i];
        }
        const double envelope = ringAmplitude * std::pow(growth, double(growth > 1 ? i : since));
        s[i] = static_cast<std::int32_t>(
            std::lround(level - envelope * std::cos(0.3 * double(since))));
        ++since;
    }
    return s;
}

TEST(TuningGains, OnlyTheChangedGainsGoOutInTheDrivesOrder) {
    const Gains held{1000, 50, 0, 300};
    const struct {
        Gains wanted;
        std::vector<int> commands;
    } cases[] = {
        {{1000, 50, 0, 300}, {}},   {{2000, 50, 0, 300}, {64}},
        {{1000, 50, 0, 150}, {18}}, {{2000, 60, 5, 200}, {64, 65, 66, 18}},
        {{1000, 60, 0, 300}, {65}},
    };
    for (const auto& c : cases) {
        std::vector<int> commands;
        for (const GainWrite& w : changedGains(held, c.wanted)) {
            commands.push_back(w.command);
        }
        EXPECT_EQ(commands, c.commands);
    }
    EXPECT_EQ(changedGains(held, {2000, 50, 0, 300}).at(0).value, 2000);
}

TEST(TuningGains, RangesAreThoseOfTheParameterTable) {
    EXPECT_EQ(gainOutOfRange({32767, 0, 0, 300}), nullptr);
    EXPECT_STREQ(gainOutOfRange({32768, 0, 0, 300}), "KpV");
    EXPECT_STREQ(gainOutOfRange({1, -1, 0, 300}), "KiV");
    EXPECT_STREQ(gainOutOfRange({1, 1, 0, 301}), "ILimit");
}

TEST(TuningUnits, AmplitudeAndSwitchingTimeBothWays) {
    const struct {
        double rpm;
        std::int32_t drive;
    } amplitudes[] = {{0, 0}, {183.1, 1000}, {3000, 16384}, {-183.1, -1000}, {200, 1092}};
    for (const auto& a : amplitudes) {
        EXPECT_EQ(amplitudeRpmToDrive(a.rpm), a.drive) << a.rpm;
    }
    EXPECT_NEAR(amplitudeDriveToRpm(1000), 183.1, 0.01);
    const struct {
        double ms;
        std::int32_t drive;
    } times[] = {{10, 125}, {0.04, 1}, {0.03, 0}, {1, 13}, {40, 500}};
    for (const auto& t : times) {
        EXPECT_EQ(switchingMsToDrive(t.ms), t.drive) << t.ms;
    }
    EXPECT_DOUBLE_EQ(switchingDriveToMs(125), 10);
}

TEST(TuningEdges, TheEdgeFoundAndTheOneAlignedOn) {
    const struct {
        Samples reference;
        std::optional<std::size_t> first;
        std::optional<std::size_t> aligned;
    } cases[] = {
        {Samples(251, 500), std::nullopt, std::nullopt}, {stepReference(40, 125, 1000), 40, 40},
        {stepReference(10, 125, 1000), 10, 135}, // too early: the next one
        {stepReference(10, 245, 1000), 10, 10},  // no next one: the first after all
        {stepReference(200, 125, 1000), 200, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(referenceEdge(c.reference), c.first);
        EXPECT_EQ(alignmentEdge(c.reference), c.aligned);
    }
}

// Two captures whose steps came at different moments land on the same sample.
TEST(TuningEdges, TwoCapturesLineUpOnTheirEdges) {
    for (const std::size_t edge : {30u, 77u, 124u, 140u}) {
        const Samples reference = stepReference(edge, 125, 1000);
        const auto found = alignmentEdge(reference);
        ASSERT_TRUE(found);
        const Samples shifted = shiftToEdge(reference, *found);
        EXPECT_EQ(referenceEdge(shifted), AlignedEdgeSample) << edge;
        ASSERT_EQ(shifted.size(), reference.size());
        EXPECT_EQ(shifted.front(), -1000); // the level before, repeated where nothing was
    }
}

TEST(TuningFigures, AddTheIntegralOfTheAbsoluteErrorAndCompareFigureByFigure) {
    const Samples reference = stepReference(25, 200, 100);
    // The feedback lags one sample behind at each level change, then sits on it.
    Samples feedback(reference.size());
    feedback[0] = reference[0];
    for (std::size_t i = 1; i < reference.size(); ++i) {
        feedback[i] = reference[i - 1];
    }
    const auto figures = measure(reference, feedback, 80);
    ASSERT_TRUE(figures);
    // One sample of 200 units after the jump, 0.08 ms long.
    EXPECT_NEAR(figures->iae, 200 * 0.08, 1e-9);
    EXPECT_DOUBLE_EQ(figures->step.overshootPercent, 0);

    const auto ringing = measure(reference, ringingResponse(reference, 0.9, 60), 80);
    ASSERT_TRUE(ringing);
    EXPECT_GT(ringing->iae, figures->iae);
    const auto rows = compareFigures(*figures, *ringing);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].key, "overshoot_pct");
    EXPECT_NEAR(*rows[1].difference, ringing->step.overshootPercent, 1e-9);
    EXPECT_EQ(rows[4].key, "iae");
    EXPECT_NEAR(*rows[4].difference, ringing->iae - figures->iae, 1e-9);

    EXPECT_FALSE(measure(Samples(251, 3), Samples(251, 3), 80));
}

TEST(TuningGuard, TripsOnAHeldCurrentLimitAndAGrowingOscillationOnly) {
    const Samples reference = stepReference(25, 125, 1000);
    const Samples oneEdge = stepReference(25, 240, 1000);
    const Samples lateEdge = stepReference(50, 100, 1000);
    // A large step that rises along the current limit and settles late in its stretch.
    const Samples slow = ringingResponse(reference, 0.97, 900);
    const Samples settling = ringingResponse(reference, 0.9, 300);
    const Samples growing = ringingResponse(reference, 1.02, 100);
    Samples current(251, 100);
    const auto held = [&](std::size_t samples, std::int32_t value) {
        Samples c = current;
        for (std::size_t i = 40; i < 40 + samples; ++i) {
            c[i] = value;
        }
        return c;
    };
    const struct {
        const char* what;
        const Samples& reference;
        Samples feedback;
        Samples current;
        std::optional<GuardTrip> trip;
    } cases[] = {
        {"settling, no current", reference, settling, {}, std::nullopt},
        {"settling late", reference, slow, {}, std::nullopt},
        {"settling, current below", reference, settling, current, std::nullopt},
        {"limit for a tenth", reference, settling, held(25, 7500), std::nullopt},
        {"limit for more", reference, settling, held(26, 7500), GuardTrip::CurrentLimitHeld},
        {"negative limit", reference, settling, held(40, -7450), GuardTrip::CurrentLimitHeld},
        {"growing", reference, growing, {}, GuardTrip::GrowingOscillation},
        {"settling, one edge", oneEdge, ringingResponse(oneEdge, 0.97, 300), {}, std::nullopt},
        // Edges 100 apart and one at the window's last sample, the feedback not settled
        // before each edge: the last edge's stretch is too short to judge.
        {"an edge at the end", lateEdge, ringingResponse(lateEdge, 0.97, 300), {}, std::nullopt},
        {"growing, one edge",
         oneEdge,
         ringingResponse(oneEdge, 1.02, 100),
         {},
         GuardTrip::GrowingOscillation},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkTrace(c.reference, c.feedback, c.current, 7500), c.trip) << c.what;
    }
}

HistoryRow sampleRow() {
    HistoryRow row;
    row.time = "2026-12-14 06:01:02";
    row.gains = {2000, 50, 0, 300};
    row.amplitudeDrive = 1092;
    row.switchingDrive = 125;
    row.channel1Index = 6;
    row.channel2Index = 7;
    row.cycle = 1;
    row.samplePeriodUs = 62.5;
    MeasuredFigures f;
    f.step = {400, 2000, 1520, 1.6, std::nullopt, -2};
    f.iae = 12.25;
    row.figures = f;
    row.note = "a\tnote\nacross lines";
    row.channel1 = {-200, 200, 200};
    row.channel2 = {-200, -150, 203};
    return row;
}

TEST(TuningHistory, RowsComeBackAsWritten) {
    HistoryRow tripped = sampleRow();
    tripped.figures.reset();
    tripped.tripped = true;
    tripped.channel2.clear();
    const std::vector<HistoryRow> rows{sampleRow(), tripped};
    const std::vector<HistoryRow> back = parseHistory(historyText(rows));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].gains, rows[0].gains);
    EXPECT_EQ(back[0].figures, rows[0].figures);
    EXPECT_EQ(back[0].channel1, rows[0].channel1);
    EXPECT_EQ(back[0].channel2, rows[0].channel2);
    EXPECT_DOUBLE_EQ(back[0].samplePeriodUs, 62.5);
    EXPECT_EQ(back[0].note, "a note across lines");
    EXPECT_EQ(back[0].time, rows[0].time);
    EXPECT_TRUE(back[1].tripped);
    EXPECT_FALSE(back[1].figures);
    EXPECT_TRUE(back[1].channel2.empty());
}

TEST(TuningHistory, RefusesWhatItDidNotWrite) {
    const std::string good = historyText({sampleRow()});
    const std::string header = good.substr(0, good.find('\n') + 1);
    const std::string row = good.substr(header.size());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string cases[] = {
        "",
        "KpV=1000\n",
        header + "only\tthree\tfields\n",
        replaced("\t2000\t", "\t2000x\t"),
        replaced("\t62.5\t", "\tnan\t"),
        replaced("\t-200,200,200\t", "\t-200,,200\t"),
        replaced("\t1092\t125\t6\t7\t1\t62.5\t0\t", "\t1092\t125\t6\t7\t1\t62.5\t2\t"),
        header + row + row.substr(0, 40) + "\n",
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(parseHistory(text), form::EConvertError) << text.substr(0, 60);
    }
    EXPECT_NO_THROW(parseHistory(header + row + "\n"));
}

} // namespace
} // namespace pellam::tuning
