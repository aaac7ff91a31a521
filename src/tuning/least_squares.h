#pragma once
// Ordinary least squares for the few unknowns of an identification: y ~ sum_j x_j * columns_j.

#include <optional>
#include <vector>

namespace pellam::tuning {

struct LinearFit {
    std::vector<double> coefficients; // one per column, in the columns' order
    double rSquared = 0;              // 1 - residual / variance of y around its mean
    double residualRms = 0;           // root mean square of y less the fit, in y's units
};

// The fit of y on the columns (each as long as y). Nothing when there are fewer rows than
// columns or the columns are linearly dependent (one carries nothing the others do not).
std::optional<LinearFit> fitLeastSquares(const std::vector<std::vector<double>>& columns,
                                         const std::vector<double>& y);

} // namespace pellam::tuning
