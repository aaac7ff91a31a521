#pragma once
// The speed loop's signals as an identification reads them: sampled together (one capture, or
// two captures aligned on the reference's edge), in the drive's units: speeds raw (16384 =
// 3000 rpm), currents in register units (2500 = the rated current).

#include <cstddef>
#include <vector>

namespace pellam::tuning {

struct AxisTrace {
    double samplePeriod = 0;     // seconds between samples (cycle x base period)
    std::vector<double> vref{};  // the speed reference
    std::vector<double> vfdb{};  // the measured speed
    std::vector<double> iqref{}; // the speed loop's output (may be empty)
    std::vector<double> iqfdb{}; // the current (may be empty)
};

// The samples where the reference has jumped: each first sample at a new level, the jump
// from the sample before it at least half the reference's span. None when the reference is
// flat.
std::vector<std::size_t> referenceEdges(const std::vector<double>& vref);

// The share of samples whose magnitude is within 1 % of the limit or above it (0 for an
// empty signal or a limit of 0, which means "unknown").
double shareAtLimit(const std::vector<double>& current, double limit);

} // namespace pellam::tuning
