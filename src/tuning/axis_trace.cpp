// Edges of the reference and the current's time at its limit.
#include "axis_trace.h"

#include <algorithm>
#include <cmath>

namespace pellam::tuning {

std::vector<std::size_t> referenceEdges(const std::vector<double>& vref) {
    std::vector<std::size_t> edges;
    if (vref.size() < 2) {
        return edges;
    }
    const auto [low, high] = std::minmax_element(vref.begin(), vref.end());
    const double span = *high - *low;
    // The negated test gives no edges for a NaN span as well as a flat one.
    if (!(span > 0)) {
        return edges;
    }
    for (std::size_t i = 1; i < vref.size(); ++i) {
        // Half the span decides: for a reference stepping between 0 and 1000, a jump of 500 or
        // more counts and small noise never does. Each step is reported at its first sample on the
        // new level.
        if (std::abs(vref[i] - vref[i - 1]) >= span / 2) {
            edges.push_back(i);
        }
    }
    return edges;
}

double shareAtLimit(const std::vector<double>& current, double limit) {
    if (current.empty() || !(limit > 0)) {
        return 0;
    }
    const auto held = std::count_if(current.begin(), current.end(),
                                    [&](double v) { return std::abs(v) >= 0.99 * limit; });
    return static_cast<double>(held) / static_cast<double>(current.size());
}

} // namespace pellam::tuning
