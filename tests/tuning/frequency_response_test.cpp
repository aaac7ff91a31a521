/*
 * Tests the frequency-response helpers on signals built in the frequency domain. throughLoop
 * passes one period of a square wave through a chosen complex response, and measureResponse must
 * read that response back at the wave's odd harmonics. bandwidthHz, peakingDb and responseCsv are
 * then checked on the points. planExcitation is checked against its rules: at most 251 samples,
 * whole periods of the switching wave in the window, and a fundamental no higher than asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <variant>

#include "tuning/frequency_response.h"

namespace pellam::tuning {
namespace {

using Response = std::function<std::complex<double>(double hz)>;

// One period of a square wave of +-amplitude over `samples`, and what a linear loop with
// this response makes of it in its periodic state (each Fourier component through the loop).
struct Signals {
    std::vector<double> vref;
    std::vector<double> vfdb;
};
Signals throughLoop(int samples, double samplePeriod, const Response& h) {
    Signals s;
    for (int n = 0; n < samples; ++n) {
        s.vref.push_back(n < samples / 2 ? 300 : -300);
    }
    s.vfdb.assign(static_cast<std::size_t>(samples), 0);
    // Bin spacing: 250 samples of 80 us span 20 ms, so bin k sits at k x 50 Hz.
    const double resolution = 1 / (samples * samplePeriod);
    // A plain DFT of the reference, each bin scaled by the response and summed back by the inverse
    // DFT. With 250 samples the second half of the wave is the first negated, so every even bin,
    // DC included, is zero and only odd harmonics reach vfdb.
    for (int k = 0; k < samples; ++k) {
        std::complex<double> x = 0;
        for (int n = 0; n < samples; ++n) {
            x += s.vref[static_cast<std::size_t>(n)] *
                 std::polar(1.0, -2 * std::numbers::pi * k * n / samples);
        }
        const int folded = k <= samples / 2 ? k : k - samples; // negative frequencies
        // Bins above half the sample count stand for negative frequencies and take the conjugate
        // of the response, which keeps vfdb real.
        const auto gain = folded >= 0 ? h(folded * resolution) : std::conj(h(-folded * resolution));
        for (int n = 0; n < samples; ++n) {
            s.vfdb[static_cast<std::size_t>(n)] +=
                (x * gain * std::polar(1.0, 2 * std::numbers::pi * k * n / samples)).real() /
                samples;
        }
    }
    return s;
}

std::complex<double> firstOrder(double hz, double corner) {
    return 1.0 / std::complex<double>(1, hz / corner);
}

TEST(FrequencyResponse, PlansWholePeriodsInTheWindow) {
    const struct {
        double lowestHz;
        double basePeriod;
        int cycle; // expected, 0: only the rules checked
        int switching;
    } cases[] = {
        {50, 80e-6, 1, 125},                       // 250 samples of 80 us: one 20 ms period
        {30, 80e-6, 2, 251},                       // 251 samples of 160 us
        {5, 80e-6, 10, 1255}, {40, 62.5e-6, 0, 0}, // the switching time still counts 80 us
        {2, 62.5e-6, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lowestHz);
        const auto result = planExcitation(c.lowestHz, c.basePeriod);
        const auto* p = std::get_if<ExcitationPlan>(&result);
        ASSERT_NE(p, nullptr);
        if (c.cycle > 0) {
            EXPECT_EQ(p->cycle, c.cycle);
            EXPECT_EQ(p->switchingUnits, c.switching);
        }
        EXPECT_LE(p->windowSamples, 251);
        EXPECT_LE(p->fundamentalHz, c.lowestHz);
        // For the 30 Hz case, 251 samples x 2 x 80 us = 40.16 ms, and 2 x 251 units of 80 us is
        // the same length. One period fits, giving a fundamental of about 24.9 Hz, under the 30
        // asked.
        const double window = p->windowSamples * p->cycle * c.basePeriod;
        EXPECT_NEAR(p->periods * 2 * p->switchingUnits * 80e-6, window, 1e-12);
        EXPECT_NEAR(p->fundamentalHz, p->periods / window, 1e-9);
    }
    // A 0.01 Hz period lasts 100 s, and the plan is expected to be refused.
    EXPECT_EQ(std::get<Refusal>(planExcitation(0.01, 80e-6)), Refusal::noWholePeriods);
}

TEST(FrequencyResponse, ReadsGainAndPhaseAtTheOddHarmonics) {
    const double period = 80e-6;
    const auto s = throughLoop(250, period, [](double hz) { return firstOrder(hz, 200); });
    const auto points = measureResponse(s.vref, s.vfdb, period, 250, 1);
    ASSERT_GE(points.size(), 10u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double hz = 50.0 * static_cast<double>(2 * i + 1); // odd harmonics of 50 Hz
        const auto h = firstOrder(hz, 200);
        EXPECT_NEAR(points[i].hz, hz, 1e-9);
        EXPECT_NEAR(points[i].gainDb, 20 * std::log10(std::abs(h)), 1e-6);
        EXPECT_NEAR(points[i].phaseDeg, std::arg(h) * 180 / std::numbers::pi, 1e-6);
    }
    // -3 dB at the corner, read between 150 and 250 Hz.
    ASSERT_TRUE(bandwidthHz(points).has_value());
    // The first-order gain is -1.94 dB at 150 Hz and -4.09 dB at 250 Hz. It never rises above 0
    // dB, so peakingDb must be 0.
    EXPECT_NEAR(*bandwidthHz(points), 200, 10);
    EXPECT_EQ(peakingDb(points), 0);
}

TEST(FrequencyResponse, PeakingAndPhaseBeyondHalfATurn) {
    // A resonant second order (peak at 150 Hz, damping 0.3) behind a 0.4 ms delay: the phase
    // passes -180 degrees and must go on falling.
    const double damping = 0.3;
    // This puts the resonant peak, natural x sqrt(1 - 2 x damping^2), exactly on 150 Hz, the third
    // harmonic, where it is measured. natural comes to about 165.6 Hz.
    const double natural = 150 / std::sqrt(1 - 2 * damping * damping);
    const auto h = [&](double hz) {
        const double r = hz / natural;
        return std::polar(1.0, -2 * std::numbers::pi * hz * 0.4e-3) /
               std::complex<double>(1 - r * r, 2 * damping * r);
    };
    const auto s = throughLoop(250, 80e-6, h);
    const auto points = measureResponse(s.vref, s.vfdb, 80e-6, 250, 1);
    // 1 / (2 x 0.3 x sqrt(0.91)) is about 1.747, or 4.85 dB.
    const double peak = 1 / (2 * damping * std::sqrt(1 - damping * damping));
    EXPECT_NEAR(peakingDb(points), 20 * std::log10(peak), 0.01);
    // A strictly falling phase rules out a wrap back upward past -180 degrees. At 1 kHz the 0.4 ms
    // delay alone gives -144 degrees.
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_LT(points[i].phaseDeg, points[i - 1].phaseDeg) << points[i].hz;
    }
    EXPECT_LT(points.back().phaseDeg, -180);
}

TEST(FrequencyResponse, CsvHasTheModelBesideTheMeasurement) {
    const std::vector<ResponsePoint> measured{{50, -0.25, -12.5}, {150, -2, -40}};
    const std::vector<ResponsePoint> model{{50, -0.2, -12}};
    // A point the model lacks leaves the model's two columns empty, and numbers print in their
    // shortest form.
    EXPECT_EQ(responseCsv(measured, model),
              "frequency (Hz),gain (dB),phase (deg),model gain (dB),model phase (deg)\n"
              "50,-0.25,-12.5,-0.2,-12\n"
              "150,-2,-40,,\n");
}

} // namespace
} // namespace pellam::tuning
