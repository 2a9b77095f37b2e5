// Eigen's dense matrix products serve the portable kernel; only modules under the Mozilla Public License
// 2.0 may be compiled in.
#define EIGEN_MPL2_ONLY
#include "linalg/dense_product_kernel.h"

#include <Eigen/Core>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vh::linalg {

namespace {

// Maps the three blocks in place with their own leading dimensions and leaves the product to
// Eigen; nothing is packed here, so work is not needed.
void ProductPortable(double* c, int64_t ldc, const double* a, int64_t lda, const double* b, int64_t ldb,
                     int rows, int columns, int width) {
    using Matrix = Eigen::Map<Eigen::MatrixXd, 0, Eigen::OuterStride<>>;
    using ConstMatrix = Eigen::Map<const Eigen::MatrixXd, 0, Eigen::OuterStride<>>;
    Matrix target(c, rows, columns, Eigen::OuterStride<>(ldc));
    // noalias lets Eigen subtract straight into c without a temporary for the product, so c must
    // not overlap a or b.
    target.noalias() -= ConstMatrix(a, rows, width, Eigen::OuterStride<>(lda)) *
                        ConstMatrix(b, width, columns, Eigen::OuterStride<>(ldb));
}

#if defined(__x86_64__)

// Tiles of 8 rows by 4 columns, as in the symmetric update: eight accumulators of four lanes, both operands
// packed so that each tile reads them in order.
constexpr int kProductTileRows = 8;
// The tile sizes are tied to the code below: eight rows fill two registers of four doubles, and
// four columns give the four pairs of accumulators. Changing a constant alone breaks the tile
// loop.
constexpr int kProductTileColumns = 4;

// Packs a in strips of eight rows and b in strips of four columns, sums each tile over the whole
// width in registers, then subtracts that sum from c once. The portable way may group and round
// its sums differently, hence agreement within rounding only. With rows = 10 and columns = 6 there
// are two strips each way and four tiles, of which only the first lies wholly inside c.
__attribute__((target("avx2,fma"))) void ProductAvx2Fma(double* c, int64_t ldc, const double* a, int64_t lda,
                                                        const double* b, int64_t ldb, int rows, int columns,
                                                        int width, std::vector<double>& work) {
    // Rounds up so that a partial strip counts: 10 rows give (10 + 7) / 8 = 2 strips.
    const int rowStrips = (rows + kProductTileRows - 1) / kProductTileRows;
    const int columnStrips = (columns + kProductTileColumns - 1) / kProductTileColumns;
    // The cast comes first so that the whole product is computed in std::size_t and not in int.
    const std::size_t rowPack = static_cast<std::size_t>(rowStrips) * kProductTileRows * width;
    // One buffer holds both packs. It is sized before the pointers are taken, because resize may
    // move it. Rows = 10, columns = 6 and width = 3 need 2 * 8 * 3 = 48 doubles for a and 2 * 4 *
    // 3 = 24 for b.
    work.resize(rowPack + static_cast<std::size_t>(columnStrips) * kProductTileColumns * width);
    double* rowsPacked = work.data();
    double* columnsPacked = work.data() + rowPack;
    // Rows and columns past the end are zero.
    for (int strip = 0; strip < rowStrips; ++strip) {
        double* out = rowsPacked + static_cast<std::size_t>(strip) * kProductTileRows * width;
        for (int k = 0; k < width; ++k) {
            for (int r = 0; r < kProductTileRows; ++r) {
                const int i = strip * kProductTileRows + r;
                out[k * kProductTileRows + r] = i < rows ? a[i + k * lda] : 0.0;
            }
        }
    }
    for (int strip = 0; strip < columnStrips; ++strip) {
        double* out = columnsPacked + static_cast<std::size_t>(strip) * kProductTileColumns * width;
        // The walk goes down each column of b, where its terms are adjacent, and writes every
        // fourth place; the pack still ends up with the four entries of row k side by side, as the
        // tile loop reads them.
        for (int q = 0; q < kProductTileColumns; ++q) {
            const int j = strip * kProductTileColumns + q;
            for (int k = 0; k < width; ++k)
                out[k * kProductTileColumns + q] = j < columns ? b[k + j * ldb] : 0.0;
        }
    }
    // The aligned stores at the edge need this 32-byte alignment.
    alignas(32) double tile[kProductTileColumns][kProductTileRows];
    for (int cs = 0; cs < columnStrips; ++cs) {
        const int j0 = cs * kProductTileColumns;
        const double* bs = columnsPacked + static_cast<std::size_t>(cs) * kProductTileColumns * width;
        for (int rs = 0; rs < rowStrips; ++rs) {
            const int i0 = rs * kProductTileRows;
            const double* as = rowsPacked + static_cast<std::size_t>(rs) * kProductTileRows * width;
            // The first digit is the tile's column and the second its half: c20 sums rows 0 to 3
            // of column 2, c21 rows 4 to 7.
            __m256d c00 = _mm256_setzero_pd(), c01 = _mm256_setzero_pd(), c10 = _mm256_setzero_pd(),
                    c11 = _mm256_setzero_pd(), c20 = _mm256_setzero_pd(), c21 = _mm256_setzero_pd(),
                    c30 = _mm256_setzero_pd(), c31 = _mm256_setzero_pd();
            // Each step adds column k of the a strip times row k of the b strip. The zeros packed
            // past the end contribute only to terms that are not stored.
            for (int k = 0; k < width; ++k) {
                const __m256d a0 = _mm256_loadu_pd(as + k * kProductTileRows);
                const __m256d a1 = _mm256_loadu_pd(as + k * kProductTileRows + 4);
                const double* bk = bs + k * kProductTileColumns;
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
            // Only a tile wholly inside c may be loaded and stored in full registers; any other
            // would touch memory past the block's rows or columns. The unaligned forms are used
            // since c and ldc promise no alignment.
            if (i0 + kProductTileRows <= rows && j0 + kProductTileColumns <= columns) {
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
            // A tile at the edge: only its terms inside the block are touched.
            _mm256_store_pd(tile[0], c00);
            _mm256_store_pd(tile[0] + 4, c01);
            _mm256_store_pd(tile[1], c10);
            _mm256_store_pd(tile[1] + 4, c11);
            _mm256_store_pd(tile[2], c20);
            _mm256_store_pd(tile[2] + 4, c21);
            _mm256_store_pd(tile[3], c30);
            _mm256_store_pd(tile[3] + 4, c31);
            // With rows = 10 the second strip starts at i0 = 8, so r takes only 0 and 1.
            for (int q = 0; q < kProductTileColumns && j0 + q < columns; ++q) {
                for (int r = 0; r < kProductTileRows && i0 + r < rows; ++r)
                    c[i0 + r + (j0 + q) * ldc] -= tile[q][r];
            }
        }
    }
}

#endif

}  // namespace

void SubtractProduct(DenseKernel kernel, double* c, int64_t ldc, const double* a, int64_t lda,
                     const double* b, int64_t ldb, int rows, int columns, int width,
                     std::vector<double>& work) {
#if defined(__x86_64__)
    // The processor is asked again here, so a request for the AVX2 way on one without it falls
    // through to the portable way.
    if (kernel == DenseKernel::kAvx2Fma && DenseKernelAvailable(kernel))
        return ProductAvx2Fma(c, ldc, a, lda, b, ldb, rows, columns, width, work);
#endif
    ProductPortable(c, ldc, a, lda, b, ldb, rows, columns, width);
}

}  // namespace vh::linalg
