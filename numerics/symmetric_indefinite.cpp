/*
 * Factors a dense symmetric matrix, reordered by rows and columns alike, into L D L' by
 * Bunch-Kaufman pivoting. D consists of 1 x 1 and 2 x 2 blocks, so zero or negative diagonal terms
 * can be handled while symmetry is kept. Factor stores L, D, the block sizes and the order; Solve
 * replays them on a right-hand side and overwrites it with the solution. The stored size n_ links
 * the two: it is set only when Factor succeeds, and while it is 0 Solve leaves its argument
 * unchanged.
 */
#include "numerics/symmetric_indefinite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vh::numerics {

namespace {

// Bunch and Kaufman's growth bound: (1 + sqrt(17)) / 8.
const double kAlpha = (1.0 + std::sqrt(17.0)) / 8.0;

}  // namespace

bool SymmetricIndefiniteFactor::Factor(const std::vector<double>& a, int n, double relativeTolerance) {
    n_ = 0;
    if (n < 0 || a.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return false;
    const std::size_t size = static_cast<std::size_t>(n);
    // The working matrix is kept whole and symmetric, so that a swap of two rows and columns is plain.
    std::vector<double> w(size * size);
    double largest = 0;
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            // Only the lower triangle is read and mirrored; entries above the diagonal are neither
            // used nor checked.
            const double entry = a[i * size + j];
            if (!std::isfinite(entry)) return false;
            w[i * size + j] = w[j * size + i] = entry;
            largest = std::max(largest, std::fabs(entry));
        }
    }
    const double tolerance = relativeTolerance * largest;
    auto at = [&](std::size_t i, std::size_t j) -> double& { return w[i * size + j]; };

    lower_.assign(size * size, 0.0);
    diagonal_.assign(size, 0.0);
    offDiagonal_.assign(size, 0.0);
    blockSize_.assign(size, 0);
    order_.resize(size);
    for (std::size_t i = 0; i < size; ++i) order_[i] = static_cast<int>(i);

    auto swap = [&](std::size_t p, std::size_t q) {
        if (p == q) return;
        // Swapping rows and then columns keeps w symmetric. The finished columns of L must move
        // with their rows, and order_[i] ends as the original index of the row now at i.
        for (std::size_t j = 0; j < size; ++j) std::swap(at(p, j), at(q, j));
        for (std::size_t i = 0; i < size; ++i) std::swap(at(i, p), at(i, q));
        for (std::size_t j = 0; j < p && j < q; ++j) std::swap(lower_[p * size + j], lower_[q * size + j]);
        std::swap(order_[p], order_[q]);
    };

    std::size_t k = 0;
    while (k < size) {
        const double diagonal = std::fabs(at(k, k));
        std::size_t r = k;
        double columnMax = 0;
        for (std::size_t i = k + 1; i < size; ++i) {
            if (std::fabs(at(i, k)) > columnMax) columnMax = std::fabs(at(i, k)), r = i;
        }
        // An all-zero remainder stops here, as no pivot can be found in this column.
        if (std::max(diagonal, columnMax) <= tolerance) return false;
        int step = 1;
        // A diagonal of at least about 0.64 times the column's largest term is used directly,
        // which bounds the multipliers. For the matrix with rows (0, 1) and (1, 0), columnMax and
        // rowMax are 1 and both diagonals 0, so neither serves as a pivot and a 2 x 2 block is
        // taken.
        if (diagonal < kAlpha * columnMax) {
            double rowMax = 0;
            for (std::size_t j = k; j < size; ++j) {
                if (j != r) rowMax = std::max(rowMax, std::fabs(at(r, j)));
            }
            if (diagonal * rowMax >= kAlpha * columnMax * columnMax) {
                // The diagonal pivot is good enough after all.
            } else if (std::fabs(at(r, r)) >= kAlpha * rowMax) {
                swap(k, r);
            } else {
                swap(k + 1, r);
                step = 2;
            }
        }
        if (step == 1) {
            const double d = at(k, k);
            if (std::fabs(d) <= tolerance) return false;
            diagonal_[k] = d;
            blockSize_[k] = 1;
            for (std::size_t i = k + 1; i < size; ++i) lower_[i * size + k] = at(i, k) / d;
            for (std::size_t i = k + 1; i < size; ++i) {
                for (std::size_t j = k + 1; j <= i; ++j) {
                    // at(j, k) still includes the pivot d, so this product is the full L D L'
                    // term. The lower half is computed and mirrored because later swaps and
                    // searches read both halves.
                    at(i, j) -= lower_[i * size + k] * at(j, k);
                    at(j, i) = at(i, j);
                }
            }
        } else {
            const double d11 = at(k, k), d21 = at(k + 1, k), d22 = at(k + 1, k + 1);
            const double determinant = d11 * d22 - d21 * d21;
            // The determinant scales as the square of the entries, so the tolerance is multiplied
            // by another entry to match.
            if (std::fabs(determinant) <= tolerance * std::fabs(d21)) return false;
            diagonal_[k] = d11;
            diagonal_[k + 1] = d22;
            offDiagonal_[k] = d21;
            blockSize_[k] = 2;
            for (std::size_t i = k + 2; i < size; ++i) {
                // Row i of L in the two columns: (a_ik, a_ik+1) times the inverse of the 2 x 2 pivot.
                const double ai1 = at(i, k), ai2 = at(i, k + 1);
                lower_[i * size + k] = (ai1 * d22 - ai2 * d21) / determinant;
                lower_[i * size + k + 1] = (ai2 * d11 - ai1 * d21) / determinant;
            }
            for (std::size_t i = k + 2; i < size; ++i) {
                for (std::size_t j = k + 2; j <= i; ++j) {
                    at(i, j) -= lower_[i * size + k] * at(j, k) + lower_[i * size + k + 1] * at(j, k + 1);
                    at(j, i) = at(i, j);
                }
            }
        }
        // Inside a 2 x 2 block the term of L below the diagonal stays 0, since that coupling is
        // held in offDiagonal_.
        for (std::size_t i = k; i < k + step; ++i) lower_[i * size + i] = 1.0;
        k += step;
    }
    n_ = n;
    return true;
}

void SymmetricIndefiniteFactor::Solve(std::vector<double>& b) const {
    const std::size_t size = static_cast<std::size_t>(n_);
    if (b.size() < size) return;
    std::vector<double> y(size);
    // The right-hand side is brought into pivot order, then solved with L, D and L' in that order.
    for (std::size_t i = 0; i < size; ++i) y[i] = b[static_cast<std::size_t>(order_[i])];
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j < i; ++j) y[i] -= lower_[i * size + j] * y[j];
    }
    for (std::size_t k = 0; k < size;) {
        if (blockSize_[k] == 2) {
            const double d11 = diagonal_[k], d21 = offDiagonal_[k], d22 = diagonal_[k + 1];
            // Factor has already rejected blocks whose determinant is too small, so this repeats a
            // tested divisor.
            const double determinant = d11 * d22 - d21 * d21;
            const double y1 = y[k], y2 = y[k + 1];
            y[k] = (d22 * y1 - d21 * y2) / determinant;
            y[k + 1] = (d11 * y2 - d21 * y1) / determinant;
            k += 2;
        } else {
            y[k] /= diagonal_[k];
            ++k;
        }
    }
    // L' is read as columns of lower_, from the last unknown up, since each one needs those after
    // it.
    for (std::size_t i = size; i-- > 0;) {
        for (std::size_t j = i + 1; j < size; ++j) y[i] -= lower_[j * size + i] * y[j];
    }
    // Undoes the reordering; entries of b beyond the matrix size are left alone.
    for (std::size_t i = 0; i < size; ++i) b[static_cast<std::size_t>(order_[i])] = y[i];
}

}  // namespace vh::numerics
