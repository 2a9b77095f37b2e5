#pragma once
// Gaussian elimination with partial pivoting of a dense system, the reference the sparse solvers are
// checked against.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace vh::linalg::testing {

// a is row-major n x n; returns the solution of a x = b.
inline std::vector<double> DenseSolve(std::vector<double> a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t best = k;
        for (std::size_t i = k + 1; i < n; ++i) {
            if (std::fabs(a[i * n + k]) > std::fabs(a[best * n + k])) best = i;
        }
        if (best != k) {
            for (std::size_t j = 0; j < n; ++j) std::swap(a[k * n + j], a[best * n + j]);
            std::swap(b[k], b[best]);
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i * n + k] / a[k * n + k];
            if (f == 0.0) continue;
            for (std::size_t j = k; j < n; ++j) a[i * n + j] -= f * a[k * n + j];
            b[i] -= f * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        double v = b[k];
        for (std::size_t j = k + 1; j < n; ++j) v -= a[k * n + j] * b[j];
        b[k] = v / a[k * n + k];
    }
    return b;
}

// The largest difference over the largest value of the reference.
inline double RelativeError(const std::vector<double>& x, const std::vector<double>& reference) {
    double difference = 0, size = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        difference = std::max(difference, std::fabs(x[i] - reference[i]));
        size = std::max(size, std::fabs(reference[i]));
    }
    return size > 0 ? difference / size : difference;
}

}  // namespace vh::linalg::testing
