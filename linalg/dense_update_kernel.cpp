// Eigen's dense matrix products serve the portable kernel; only modules under the Mozilla Public License
// 2.0 may be compiled in.
#define EIGEN_MPL2_ONLY
#include "linalg/dense_update_kernel.h"

#include <Eigen/Core>
#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vh::linalg {

namespace {

// Scales the panel by its pivots into work, then subtracts the scaled panel times the plain
// panel's transpose.
void SubtractPortable(double* c, int64_t ldc, const double* l, int64_t ldl, const double* d, int rest,
                      int width, std::vector<double>& work) {
    using Matrix = Eigen::Map<Eigen::MatrixXd, 0, Eigen::OuterStride<>>;
    using ConstMatrix = Eigen::Map<const Eigen::MatrixXd, 0, Eigen::OuterStride<>>;
    // Sized before it is mapped, as resize may move the storage the map points to.
    work.resize(static_cast<std::size_t>(rest) * width);
    Eigen::Map<Eigen::MatrixXd> scaled(work.data(), rest, width);
    const ConstMatrix panel(l, rest, width, Eigen::OuterStride<>(ldl));
    scaled = panel * Eigen::Map<const Eigen::VectorXd>(d, width).asDiagonal();
    Matrix target(c, rest, rest, Eigen::OuterStride<>(ldc));
    // The triangular view keeps the terms above c's diagonal unwritten.
    target.triangularView<Eigen::Lower>() -= scaled * panel.transpose();
}

// Does the same for a range of columns by cutting it in two: the triangle on the diagonal and the
// full rectangle below it. With rest = 20 and columns 8 to 15, rows is 12 and columns is 8, which
// gives an 8 x 8 triangle and a 4 x 8 rectangle.
void SubtractColumnsPortable(double* c, int64_t ldc, const double* l, int64_t ldl, const double* d, int rest,
                             int width, int columnBegin, int columnEnd, std::vector<double>& work) {
    using Matrix = Eigen::Map<Eigen::MatrixXd, 0, Eigen::OuterStride<>>;
    using ConstMatrix = Eigen::Map<const Eigen::MatrixXd, 0, Eigen::OuterStride<>>;
    const int rows = rest - columnBegin, columns = columnEnd - columnBegin;
    work.resize(static_cast<std::size_t>(rows) * width);
    Eigen::Map<Eigen::MatrixXd> scaled(work.data(), rows, width);
    // Rows above columnBegin take no part in these columns' lower triangle, so the panel is mapped
    // and scaled from that row on.
    const ConstMatrix panel(l + columnBegin, rows, width, Eigen::OuterStride<>(ldl));
    scaled = panel * Eigen::Map<const Eigen::VectorXd>(d, width).asDiagonal();
    // Moves columnBegin columns right and as many rows down, to the diagonal term where the range
    // starts.
    Matrix target(c + columnBegin * (ldc + 1), rows, columns, Eigen::OuterStride<>(ldc));
    target.topRows(columns).triangularView<Eigen::Lower>() -=
        scaled.topRows(columns) * panel.topRows(columns).transpose();
    // This part is empty when columnEnd equals rest.
    target.bottomRows(rows - columns) -=
        scaled.bottomRows(rows - columns) * panel.topRows(columns).transpose();
}

#if defined(__x86_64__)

// Tiles of 8 rows by 4 columns: eight accumulators of four lanes, the panel packed so that each tile reads
// both of its operands in order.
constexpr int kTileRows = 8;
// Four divides eight, so a columnBegin that is a multiple of kTileRows starts a column strip as
// well as a row strip.
constexpr int kTileColumns = 4;

// Columns columnBegin (a multiple of kTileRows) to columnEnd - 1 of the lower triangle; each term is its own
// sum, whichever tile it falls in, so a term's bits do not depend on the columns a call takes.
__attribute__((target("avx2,fma"))) void SubtractAvx2Fma(double* c, int64_t ldc, const double* l, int64_t ldl,
                                                         const double* d, int rest, int width,
                                                         int columnBegin, int columnEnd,
                                                         std::vector<double>& work) {
    // With rest = 20 and columns 8 to 15, the row strips are 1 and 2 and the column strips 2 and
    // 3. The divisions by the tile sizes must be exact for columnBegin: from 10, the first column
    // strip would start at column 8 and update columns 8 and 9 too.
    const int rowStrips = (rest + kTileRows - 1) / kTileRows, firstRowStrip = columnBegin / kTileRows;
    const int columnStrips = (columnEnd + kTileColumns - 1) / kTileColumns,
              firstColumnStrip = columnBegin / kTileColumns;
    const std::size_t rowPack = static_cast<std::size_t>(rowStrips - firstRowStrip) * kTileRows * width;
    // In that example the row pack takes 2 * 8 * width doubles and the column pack 2 * 4 * width.
    work.resize(rowPack + static_cast<std::size_t>(columnStrips - firstColumnStrip) * kTileColumns * width);
    // The first strip packed comes first.
    double* rowsPacked = work.data();
    double* columnsPacked = work.data() + rowPack;
    // Row strips hold the panel times the pivots, column strips the panel; rows past the end are zero.
    for (int strip = firstRowStrip; strip < rowStrips; ++strip) {
        double* out = rowsPacked + static_cast<std::size_t>(strip - firstRowStrip) * kTileRows * width;
        for (int k = 0; k < width; ++k) {
            for (int r = 0; r < kTileRows; ++r) {
                const int i = strip * kTileRows + r;
                // The pivots go in here, on one operand only, so that the tile loop is a plain
                // product.
                out[k * kTileRows + r] = i < rest ? l[i + k * ldl] * d[k] : 0.0;
            }
        }
    }
    for (int strip = firstColumnStrip; strip < columnStrips; ++strip) {
        double* out =
            columnsPacked + static_cast<std::size_t>(strip - firstColumnStrip) * kTileColumns * width;
        for (int k = 0; k < width; ++k) {
            for (int q = 0; q < kTileColumns; ++q) {
                const int j = strip * kTileColumns + q;
                // The limit is rest, not columnEnd: the last strip may hold columns past the
                // range, whose sums are computed and then left out when the tile is stored.
                out[k * kTileColumns + q] = j < rest ? l[j + k * ldl] : 0.0;
            }
        }
    }
    // Aligned for the _mm256_store_pd calls below.
    alignas(32) double tile[kTileColumns][kTileRows];
    for (int cs = firstColumnStrip; cs < columnStrips; ++cs) {
        const int j0 = cs * kTileColumns;
        const double* b =
            columnsPacked + static_cast<std::size_t>(cs - firstColumnStrip) * kTileColumns * width;
        // Row strips that reach the lower triangle of these columns.
        for (int rs = j0 / kTileRows; rs < rowStrips; ++rs) {
            // The first strip taken is the one holding row j0: for j0 = 12 it is strip 1, rows 8
            // to 15. As j0 is at least columnBegin, rs never falls below firstRowStrip and the
            // offset into the pack stays in range.
            const int i0 = rs * kTileRows;
            const double* a = rowsPacked + static_cast<std::size_t>(rs - firstRowStrip) * kTileRows * width;
            __m256d c00 = _mm256_setzero_pd(), c01 = _mm256_setzero_pd(), c10 = _mm256_setzero_pd(),
                    c11 = _mm256_setzero_pd(), c20 = _mm256_setzero_pd(), c21 = _mm256_setzero_pd(),
                    c30 = _mm256_setzero_pd(), c31 = _mm256_setzero_pd();
            // The sum runs over k in ascending order with one fused rounding per step, and c is
            // touched only afterwards, by a single subtraction. Whole and partial tiles share this
            // loop, which keeps a term's bits the same in either.
            for (int k = 0; k < width; ++k) {
                const __m256d a0 = _mm256_loadu_pd(a + k * kTileRows);
                const __m256d a1 = _mm256_loadu_pd(a + k * kTileRows + 4);
                const double* bk = b + k * kTileColumns;
                __m256d bq = _mm256_broadcast_sd(bk);
                c00 = _mm256_fmadd_pd(a0, bq, c00);
                c01 = _mm256_fmadd_pd(a1, bq, c01);
                bq = _mm256_broadcast_sd(bk + 1);
                c10 = _mm256_fmadd_pd(a0, bq, c10);
                c11 = _mm256_fmadd_pd(a1, bq, c11);
                bq = _mm256_broadcast_sd(bk + 2);
                c20 = _mm256_fmadd_pd(a0, bq, c20);
                c21 = _mm256_fmadd_pd(a1, bq, c21);
                bq = _mm256_broadcast_sd(bk + 3);
                c30 = _mm256_fmadd_pd(a0, bq, c30);
                c31 = _mm256_fmadd_pd(a1, bq, c31);
            }
            // A tile is whole when its first row is at or below the diagonal of its last column
            // and it ends inside both rest and columnEnd. For j0 = 4 and i0 = 8, 8 >= 7 holds; for
            // j0 = 8 and i0 = 8, 8 >= 11 does not, since the diagonal crosses the tile.
            const bool whole =
                i0 >= j0 + kTileColumns - 1 && i0 + kTileRows <= rest && j0 + kTileColumns <= columnEnd;
            if (whole) {
                double* t = c + i0 + j0 * ldc;
                _mm256_storeu_pd(t, _mm256_sub_pd(_mm256_loadu_pd(t), c00));
                _mm256_storeu_pd(t + 4, _mm256_sub_pd(_mm256_loadu_pd(t + 4), c01));
                t += ldc;
                _mm256_storeu_pd(t, _mm256_sub_pd(_mm256_loadu_pd(t), c10));
                _mm256_storeu_pd(t + 4, _mm256_sub_pd(_mm256_loadu_pd(t + 4), c11));
                t += ldc;
                _mm256_storeu_pd(t, _mm256_sub_pd(_mm256_loadu_pd(t), c20));
                _mm256_storeu_pd(t + 4, _mm256_sub_pd(_mm256_loadu_pd(t + 4), c21));
                t += ldc;
                _mm256_storeu_pd(t, _mm256_sub_pd(_mm256_loadu_pd(t), c30));
                _mm256_storeu_pd(t + 4, _mm256_sub_pd(_mm256_loadu_pd(t + 4), c31));
                continue;
            }
            // A tile on the diagonal or at the edge: only its terms inside the lower triangle are touched.
            _mm256_store_pd(tile[0], c00);
            _mm256_store_pd(tile[0] + 4, c01);
            _mm256_store_pd(tile[1], c10);
            _mm256_store_pd(tile[1] + 4, c11);
            _mm256_store_pd(tile[2], c20);
            _mm256_store_pd(tile[2] + 4, c21);
            _mm256_store_pd(tile[3], c30);
            _mm256_store_pd(tile[3] + 4, c31);
            for (int q = 0; q < kTileColumns && j0 + q < columnEnd; ++q) {
                const int j = j0 + q;
                // Starts at the diagonal when it lies in this tile: for j = 13 and i0 = 8 the
                // first r is 5, which is row 13.
                for (int r = std::max(0, j - i0); r < kTileRows && i0 + r < rest; ++r)
                    c[i0 + r + j * ldc] -= tile[q][r];
            }
        }
    }
}

#endif

}  // namespace

bool DenseKernelAvailable(DenseKernel kernel) {
    if (kernel == DenseKernel::kPortable) return true;
#if defined(__x86_64__)
    // Both features are asked for because the kernel is compiled with both and the processor
    // reports them separately.
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

DenseKernel FastestDenseKernel() {
    // A local static is initialised once, even when several threads make the first call together.
    static const DenseKernel fastest =
        DenseKernelAvailable(DenseKernel::kAvx2Fma) ? DenseKernel::kAvx2Fma : DenseKernel::kPortable;
    return fastest;
}

void SubtractLowerProduct(DenseKernel kernel, double* c, int64_t ldc, const double* l, int64_t ldl,
                          const double* d, int rest, int width, std::vector<double>& work) {
#if defined(__x86_64__)
    // The whole triangle is the column range 0 to rest, so this takes the same path as
    // SubtractLowerColumns and gives the same bits as a split update.
    if (kernel == DenseKernel::kAvx2Fma && DenseKernelAvailable(kernel))
        return SubtractAvx2Fma(c, ldc, l, ldl, d, rest, width, 0, rest, work);
#endif
    SubtractPortable(c, ldc, l, ldl, d, rest, width, work);
}

// Looks only at the value passed and not at the processor, so the answer holds for a kernel that
// DenseKernelAvailable accepts. The portable way answers no: a split changes the shapes of the
// products handed to Eigen, and so possibly how their sums are grouped and rounded.
bool DenseKernelSplitsByColumns(DenseKernel kernel) {
    return kernel == DenseKernel::kAvx2Fma;
}

// Calls running at once each need their own work, since both ways resize and overwrite it. They
// may share l and d, which are only read.
void SubtractLowerColumns(DenseKernel kernel, double* c, int64_t ldc, const double* l, int64_t ldl,
                          const double* d, int rest, int width, int columnBegin, int columnEnd,
                          std::vector<double>& work) {
    // An empty range returns before work is resized, so callers may pass one when dividing up the
    // columns.
    if (columnBegin >= columnEnd) return;
#if defined(__x86_64__)
    if (kernel == DenseKernel::kAvx2Fma && DenseKernelAvailable(kernel))
        return SubtractAvx2Fma(c, ldc, l, ldl, d, rest, width, columnBegin, columnEnd, work);
#endif
    SubtractColumnsPortable(c, ldc, l, ldl, d, rest, width, columnBegin, columnEnd, work);
}

}  // namespace vh::linalg
