#pragma once
// The closed loop's frequency response from the step test, without a sweep: a square wave
// holds the odd harmonics of its frequency, so when the capture's window holds whole periods
// of it, the discrete Fourier transform of VREF and VFDB at those harmonics gives the loop's
// gain and phase there.
//
// planExcitation chooses the cycle (samples every cycle x base period) and the switching time
// (in 80 us units, as the step test takes it) so that a window of at most 251 samples holds
// whole periods; measureResponse reads the harmonics; the model's prediction at the same
// frequencies comes from speed_loop_model.h; responseCsv writes both.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "refusal.h"
#include "speed_loop_model.h"

namespace pellam::tuning {

struct ExcitationPlan {
    int cycle = 0;          // the capture's sample period in base periods
    int switchingUnits = 0; // the step test's switching time in 80 us units
    int windowSamples = 0;  // the samples that hold whole periods (<= 251)
    int periods = 0;        // whole periods of the square wave in them
    double fundamentalHz = 0;
};

// The plan whose fundamental is the highest at or below lowestHz, with one period in the
// window when it can: the harmonics then reach up to the capture's Nyquist frequency.
// `basePeriod` in seconds (80 us, or 62.5 us from drive version 8.00).
std::variant<ExcitationPlan, Refusal> planExcitation(double lowestHz, double basePeriod);

struct ResponsePoint {
    double hz = 0;
    double gainDb = 0;
    double phaseDeg = 0; // unwrapped from the lowest frequency up
};

// Gain and phase of VFDB over VREF at the odd harmonics of a capture whose first
// `windowSamples` hold `periods` whole periods. Harmonics of the reference below 2 % of its
// fundamental are left out: the noise would rule them.
std::vector<ResponsePoint> measureResponse(const std::vector<double>& vref,
                                           const std::vector<double>& vfdb, double samplePeriod,
                                           int windowSamples, int periods);

// The model's closed loop at the given frequencies.
std::vector<ResponsePoint> modelResponse(const Plant& plant, const LoopGains& gains,
                                         const std::vector<double>& hz);

// The -3 dB frequency, between the two points around it on a log scale; nothing when the
// gain stays above -3 dB.
std::optional<double> bandwidthHz(const std::vector<ResponsePoint>& points);
// The highest gain in dB above 0 dB (0 when the gain never exceeds 1).
double peakingDb(const std::vector<ResponsePoint>& points);

// "frequency (Hz),gain (dB),phase (deg),model gain (dB),model phase (deg)" and one line per
// measured point (the model's point of the same index beside it, its columns empty where it
// has none), every line ended by a line feed as the trace's CSV.
std::string responseCsv(const std::vector<ResponsePoint>& measured,
                        const std::vector<ResponsePoint>& model);

} // namespace pellam::tuning
