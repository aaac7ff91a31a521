// Least squares through the normal equations, each column scaled to unit length first so
// that columns in very different units (currents in thousands, a sign of 1) stay well
// conditioned; Gaussian elimination with partial pivoting solves them.
#include "least_squares.h"

#include <cmath>
#include <cstddef>

namespace pellam::tuning {
namespace {

// A pivot this small against the (unit) diagonal means a column the others already explain.
constexpr double kDependentPivot = 1e-10;

double dot(const std::vector<double>& u, const std::vector<double>& v) {
    double s = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        s += u[i] * v[i];
    }
    return s;
}

// Solves m x = r in place (m square, row-major); false when m is singular.
bool solve(std::vector<std::vector<double>>& m, std::vector<double>& r) {
    const std::size_t n = r.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row) {
            if (std::abs(m[row][col]) > std::abs(m[pivot][col])) {
                pivot = row;
            }
        }
        if (std::abs(m[pivot][col]) < kDependentPivot) {
            return false;
        }
        std::swap(m[pivot], m[col]);
        std::swap(r[pivot], r[col]);
        for (std::size_t row = col + 1; row < n; ++row) {
            const double f = m[row][col] / m[col][col];
            for (std::size_t k = col; k < n; ++k) {
                m[row][k] -= f * m[col][k];
            }
            r[row] -= f * r[col];
        }
    }
    for (std::size_t col = n; col-- > 0;) {
        for (std::size_t k = col + 1; k < n; ++k) {
            r[col] -= m[col][k] * r[k];
        }
        r[col] /= m[col][col];
    }
    return true;
}

} // namespace

std::optional<LinearFit> fitLeastSquares(const std::vector<std::vector<double>>& columns,
                                         const std::vector<double>& y) {
    const std::size_t n = columns.size();
    if (n == 0 || y.size() < n) {
        return std::nullopt;
    }
    std::vector<double> scale(n);
    for (std::size_t j = 0; j < n; ++j) {
        if (columns[j].size() != y.size()) {
            return std::nullopt;
        }
        scale[j] = std::sqrt(dot(columns[j], columns[j]));
        if (!(scale[j] > 0) || !std::isfinite(scale[j])) {
            return std::nullopt;
        }
    }
    std::vector<std::vector<double>> normal(n, std::vector<double>(n));
    std::vector<double> right(n);
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = 0; k < n; ++k) {
            normal[j][k] = dot(columns[j], columns[k]) / (scale[j] * scale[k]);
        }
        right[j] = dot(columns[j], y) / scale[j];
    }
    if (!solve(normal, right)) {
        return std::nullopt;
    }
    LinearFit fit;
    for (std::size_t j = 0; j < n; ++j) {
        fit.coefficients.push_back(right[j] / scale[j]);
    }
    double mean = 0;
    for (double v : y) {
        mean += v;
    }
    mean /= static_cast<double>(y.size());
    double residual = 0;
    double variance = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        double predicted = 0;
        for (std::size_t j = 0; j < n; ++j) {
            predicted += fit.coefficients[j] * columns[j][i];
        }
        residual += (y[i] - predicted) * (y[i] - predicted);
        variance += (y[i] - mean) * (y[i] - mean);
    }
    fit.residualRms = std::sqrt(residual / static_cast<double>(y.size()));
    fit.rSquared = variance > 0 ? 1 - residual / variance : 0;
    return fit;
}

} // namespace pellam::tuning
