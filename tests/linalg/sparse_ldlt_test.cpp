#include "linalg/sparse_ldlt.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "linalg/column_update_kernel.h"
#include "linalg/dense_update_kernel.h"
#include "linalg/run_channel.h"

using namespace vh::linalg;

namespace {

const RunChannel kAlwaysActive{};

// The factor must not depend on the processor: every column kernel gives, bit for bit, each term less its
// product rounded on its own, on fronts of odd leading dimensions, columns shorter and longer than a
// vector, and both uses of the pivot; rows above the diagonal and below the front stay as they were.
TEST(ColumnUpdateKernel, EveryKernelGivesTheTermLessItsRoundedProduct) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (const ColumnKernel kernel : {ColumnKernel::kPortable, ColumnKernel::kAvx2}) {
        if (!ColumnKernelAvailable(kernel)) continue;
        for (const PivotUse use : {PivotUse::kDivide, PivotUse::kMultiply}) {
            for (const int rows : {2, 3, 5, 8, 13, 31, 64, 97}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(kernel)) + " " +
                             std::to_string(static_cast<int>(use)) + " rows " + std::to_string(rows));
                const int ld = rows + 3;
                std::vector<double> front(static_cast<std::size_t>(ld) * rows);
                for (double& x : front) x = value(random) * 1e3;
                const double pivot = 1.5 + value(random);
                // Column 0 holds the multipliers; columns 1 to rows - 1 are updated.
                std::vector<double> expected = front;
                for (int c = 1; c < rows; ++c) {
                    const double w = use == PivotUse::kDivide ? front[c] / pivot : front[c] * pivot;
                    for (int i = c; i < rows; ++i) {
                        const double product = front[i] * w;
                        expected[i + std::size_t{1} * c * ld] -= product;
                    }
                }
                SubtractColumnMultiples(kernel, use, front.data(), ld, rows, front.data(), pivot, 1, rows);
                for (std::size_t at = 0; at < front.size(); ++at) {
                    ASSERT_EQ(std::memcmp(&front[at], &expected[at], sizeof(double)), 0) << at;
                }
            }
        }
    }
}

TEST(DenseUpdateKernel, EveryKernelSubtractsTheScaledProductFromTheLowerTriangleOnly) {
    struct Case {
        int rest, width;
    };
    // Sizes below, at and across the tile edges, and a panel as wide as the factorisation makes them.
    const Case cases[] = {{1, 1}, {3, 2},  {4, 4},   {7, 3},    {8, 4},
                          {9, 5}, {12, 1}, {33, 48}, {101, 17}, {130, 48}};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (const DenseKernel kernel : {DenseKernel::kPortable, DenseKernel::kAvx2Fma}) {
        if (!DenseKernelAvailable(kernel)) continue;
        for (const Case& k : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kernel)) + ": " + std::to_string(k.rest) + " x " +
                         std::to_string(k.width));
            const int ldc = k.rest + 3, ldl = k.rest + 5;
            std::vector<double> c(static_cast<std::size_t>(ldc) * k.rest),
                l(static_cast<std::size_t>(ldl) * k.width), d(k.width);
            for (double& x : c) x = value(random);
            for (double& x : l) x = value(random);
            for (double& x : d) x = 1.0 + value(random) * 0.5;
            std::vector<double> expected = c;
            for (int j = 0; j < k.rest; ++j) {
                for (int i = j; i < k.rest; ++i) {
                    long double sum = 0;
                    for (int p = 0; p < k.width; ++p)
                        sum += static_cast<long double>(l[i + p * ldl]) * d[p] * l[j + p * ldl];
                    expected[i + j * ldc] = static_cast<double>(expected[i + j * ldc] - sum);
                }
            }
            std::vector<double> work;
            // The update taken in parts of columns, as threads take it.
            std::vector<double> inParts = c;
            for (int begin = 0; begin < k.rest; begin += 16) {
                SubtractLowerColumns(kernel, inParts.data(), ldc, l.data(), ldl, d.data(), k.rest, k.width,
                                     begin, std::min(begin + 16, k.rest), work);
            }
            SubtractLowerProduct(kernel, c.data(), ldc, l.data(), ldl, d.data(), k.rest, k.width, work);
            if (DenseKernelSplitsByColumns(kernel)) {
                EXPECT_EQ(std::memcmp(inParts.data(), c.data(), c.size() * sizeof(double)), 0);
            } else {
                for (std::size_t at = 0; at < c.size(); ++at)
                    EXPECT_NEAR(inParts[at], c[at], 1e-13 * (k.width + 1));
            }
            for (int j = 0; j < k.rest; ++j) {
                for (int i = 0; i < ldc; ++i) {
                    const std::size_t at = i + static_cast<std::size_t>(j) * ldc;
                    if (i >= j && i < k.rest) {
                        EXPECT_NEAR(c[at], expected[at], 1e-13 * (k.width + 1)) << i << "," << j;
                    } else {
                        // Above the diagonal and in the gap below a column nothing changes, bit for bit.
                        EXPECT_EQ(c[at], expected[at]) << i << "," << j;
                    }
                }
            }
        }
    }
}

// The upper triangle of a symmetric positive definite matrix on a side x side grid of nodes, each coupled
// with its eight neighbours, values drawn from the seed.
struct GridMatrix {
    int n = 0;
    std::vector<int32_t> columnStart, rows;
    std::vector<double> values;
};

GridMatrix Grid(int side, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coupling(-1.0, -0.1);
    GridMatrix m;
    m.n = side * side;
    m.columnStart.push_back(0);
    std::vector<double> rowSum(m.n, 0.0);
    for (int j = 0; j < m.n; ++j) {
        const int jr = j / side, jc = j % side;
        for (int i = std::max(0, j - side - 1); i < j; ++i) {
            const int ir = i / side, ic = i % side;
            if (std::abs(ir - jr) > 1 || std::abs(ic - jc) > 1) continue;
            const double v = coupling(random);
            m.rows.push_back(i);
            m.values.push_back(v);
            rowSum[i] -= v;
            rowSum[j] -= v;
        }
        m.rows.push_back(j);
        m.values.push_back(0.0);
        m.columnStart.push_back(static_cast<int32_t>(m.rows.size()));
    }
    // Diagonally dominant: positive definite.
    for (int j = 0; j < m.n; ++j) m.values[m.columnStart[j + 1] - 1] = rowSum[j] + 0.01;
    return m;
}

std::vector<double> Solution(SparseLdlt& ldlt, const GridMatrix& m) {
    std::vector<double> x(m.n);
    for (int i = 0; i < m.n; ++i) x[i] = std::sin(i * 0.37);
    EXPECT_EQ(ldlt.Factorise(m.values.data(), kAlwaysActive), SparseLdlt::Status::kDone);
    EXPECT_EQ(ldlt.Solve(x.data(), kAlwaysActive), SparseLdlt::Status::kDone);
    return x;
}

TEST(SparseLdlt, AFactorisationThatKeepsItsWorkSpaceGivesWhatAFreshOneGives) {
    // Large enough for fronts that go through the dense kernel.
    const int side = 70;
    const GridMatrix first = Grid(side, 1), second = Grid(side, 2);
    GridMatrix failing = second;
    failing.values[failing.columnStart[side * side / 2 + 1] - 1] = -1.0;

    SparseLdlt fresh;
    ASSERT_EQ(fresh.Analyse(second.n, second.columnStart.data(), second.rows.data()),
              SparseLdlt::Status::kDone);
    const std::vector<double> expected = Solution(fresh, second);

    SparseLdlt reused;
    ASSERT_EQ(reused.Analyse(first.n, first.columnStart.data(), first.rows.data()),
              SparseLdlt::Status::kDone);
    Solution(reused, first);
    EXPECT_EQ(Solution(reused, second), expected);
    // A factorisation that stops half-way leaves nothing behind for the next.
    EXPECT_EQ(reused.Factorise(failing.values.data(), kAlwaysActive), SparseLdlt::Status::kPivotFailed);
    EXPECT_EQ(reused.FailedEquation(), side * side / 2);
    EXPECT_EQ(Solution(reused, second), expected);

    // And it is a solution: the residual of A x = b is at rounding level.
    std::vector<double> residual(second.n);
    for (int i = 0; i < second.n; ++i) residual[i] = -std::sin(i * 0.37);
    for (int j = 0; j < second.n; ++j) {
        for (int32_t p = second.columnStart[j]; p < second.columnStart[j + 1]; ++p) {
            const int i = second.rows[p];
            residual[i] += second.values[p] * expected[j];
            if (i != j) residual[j] += second.values[p] * expected[i];
        }
    }
    for (int i = 0; i < second.n; ++i) EXPECT_NEAR(residual[i], 0.0, 1e-10) << i;
}

TEST(SparseLdlt, ValuesReadInPlaceAndTheKeptValuesTellTheSameMatrix) {
    const int side = 40;
    const GridMatrix m = Grid(side, 3);
    SparseLdlt compact;
    ASSERT_EQ(compact.Analyse(m.n, m.columnStart.data(), m.rows.data()), SparseLdlt::Status::kDone);
    const std::vector<double> expected = Solution(compact, m);

    // The same terms spread over a larger array, in reverse order, with other numbers between them.
    const int terms = static_cast<int>(m.values.size());
    std::vector<double> spread(2 * terms + 1, 1e300);
    std::vector<int32_t> positions(terms);
    for (int p = 0; p < terms; ++p) {
        positions[p] = 2 * (terms - 1 - p) + 1;
        spread[positions[p]] = m.values[p];
    }
    SparseLdlt inPlace;
    ASSERT_EQ(inPlace.Analyse(m.n, m.columnStart.data(), m.rows.data(), positions.data()),
              SparseLdlt::Status::kDone);
    EXPECT_FALSE(inPlace.SameValues(spread.data()));
    GridMatrix asSpread = m;
    asSpread.values = spread;
    EXPECT_EQ(Solution(inPlace, asSpread), expected);
    EXPECT_FALSE(inPlace.SameValues(spread.data())) << "nothing kept yet";
    ASSERT_TRUE(inPlace.KeepFactorisedValues(spread.data()));
    EXPECT_TRUE(inPlace.SameValues(spread.data()));
    // The numbers between the terms do not count; every term does, a NaN is never the same, and a signed
    // zero equals its opposite as it does in the factorisation's arithmetic.
    std::vector<double> other = spread;
    other[0] = 7;
    EXPECT_TRUE(inPlace.SameValues(other.data()));
    for (const int p : {0, terms / 2, terms - 1}) {
        other = spread;
        other[positions[p]] = std::nextafter(other[positions[p]], 0.0);
        EXPECT_FALSE(inPlace.SameValues(other.data())) << p;
        other[positions[p]] = std::nan("");
        EXPECT_FALSE(inPlace.SameValues(other.data())) << p;
    }
    std::vector<double> zeros(spread.size(), 0.0), negativeZeros(spread.size(), -0.0);
    for (int j = 0; j < m.n; ++j) {
        zeros[positions[m.columnStart[j + 1] - 1]] = negativeZeros[positions[m.columnStart[j + 1] - 1]] = 1.0;
    }
    ASSERT_EQ(inPlace.Factorise(zeros.data(), kAlwaysActive), SparseLdlt::Status::kDone);
    EXPECT_FALSE(inPlace.SameValues(zeros.data())) << "a new factorisation drops what was kept";
    ASSERT_TRUE(inPlace.KeepFactorisedValues(zeros.data()));
    EXPECT_TRUE(inPlace.SameValues(negativeZeros.data()));
    // A factorisation that fails keeps nothing.
    std::vector<double> failing = zeros;
    failing[positions[m.columnStart[1] - 1]] = -1.0;
    EXPECT_EQ(inPlace.Factorise(failing.data(), kAlwaysActive), SparseLdlt::Status::kPivotFailed);
    EXPECT_FALSE(inPlace.KeepFactorisedValues(failing.data()));
    EXPECT_FALSE(inPlace.SameValues(failing.data()));
}

// Two matrices side by side with nothing between them: the tree of the factorisation is a forest.
GridMatrix Beside(const GridMatrix& a, const GridMatrix& b) {
    GridMatrix m = a;
    m.n = a.n + b.n;
    for (int j = 0; j < b.n; ++j) {
        for (int32_t p = b.columnStart[j]; p < b.columnStart[j + 1]; ++p) {
            m.rows.push_back(b.rows[p] + a.n);
            m.values.push_back(b.values[p]);
        }
        m.columnStart.push_back(static_cast<int32_t>(m.rows.size()));
    }
    return m;
}

// The diagonal term of equation j.
double& Diagonal(GridMatrix& m, int j) {
    return m.values[m.columnStart[j + 1] - 1];
}

bool SameBits(std::span<const double> a, std::span<const double> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

// A run flag that drops after a number of polls, from whichever thread polls.
class StopAfterPolls : public RunChannel {
  public:
    explicit StopAfterPolls(int polls) : left_(polls) {}
    bool IsRunActive() const override { return left_.fetch_sub(1) > 0; }

  private:
    mutable std::atomic<int> left_;
};

// Factorisations that take every thread on offer, however little work there is.
SparseLdlt Parallel(const GridMatrix& m, int threads) {
    SparseLdlt ldlt;
    ldlt.SetParallelism(threads, 0.0);
    EXPECT_EQ(ldlt.Analyse(m.n, m.columnStart.data(), m.rows.data()), SparseLdlt::Status::kDone);
    EXPECT_GT(ldlt.Threads(), 1);
    return ldlt;
}

SparseLdlt Serial(const GridMatrix& m) {
    SparseLdlt ldlt;
    ldlt.SetParallelism(1, 0.0);
    EXPECT_EQ(ldlt.Analyse(m.n, m.columnStart.data(), m.rows.data()), SparseLdlt::Status::kDone);
    EXPECT_EQ(ldlt.Threads(), 1);
    return ldlt;
}

// Subtrees factorised on other threads, fronts worked in scratch space instead of in place: every term of
// the factor, and so every solution, is the serial factorisation's to the bit, on a forest too, and again
// when the work space is used a second time.
TEST(SparseLdltThreads, TheFactorAndTheSolutionAreTheSerialOnesToTheBit) {
    struct Case {
        const char* name;
        GridMatrix matrix, second;
    };
    const Case cases[] = {
        {"grid", Grid(64, 4), Grid(64, 5)},
        {"forest", Beside(Grid(41, 6), Grid(27, 7)), Beside(Grid(41, 8), Grid(27, 9))},
    };
    for (const Case& c : cases) {
        SparseLdlt serial = Serial(c.matrix);
        const std::vector<double> expected = Solution(serial, c.matrix);
        const std::vector<double> factor(serial.FactorTerms().begin(), serial.FactorTerms().end());
        const std::vector<double> expectedSecond = Solution(serial, c.second);
        for (const int threads : {2, 3, 4}) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            SparseLdlt parallel = Parallel(c.matrix, threads);
            const std::vector<double> x = Solution(parallel, c.matrix);
            EXPECT_TRUE(SameBits(parallel.FactorTerms(), factor));
            EXPECT_TRUE(SameBits(x, expected));
            const std::vector<double> second = Solution(parallel, c.second);
            EXPECT_TRUE(SameBits(parallel.FactorTerms(), serial.FactorTerms()));
            EXPECT_TRUE(SameBits(second, expectedSecond));
        }
    }
}

// Pivots that fail in the subtrees of different threads and in the top of the tree: the equation reported is
// the one the serial factorisation reports, the first in its order; afterwards the work space factorises as
// if nothing had failed.
TEST(SparseLdltThreads, AFailedPivotIsTheOneTheSerialFactorisationFinds) {
    const int side = 64;
    const GridMatrix good = Grid(side, 10);
    SparseLdlt serial = Serial(good);
    SparseLdlt parallel = Parallel(good, 4);
    const std::vector<double> expected = Solution(serial, good);
    // Corners are eliminated early, deep in the subtrees; the middle of the grid last, in the top.
    const int corner = 0, farCorner = side * side - 1, otherCorner = side - 1,
              middle = side * (side / 2) + side / 2;
    std::vector<std::vector<int>> cases = {{corner},
                                           {middle},
                                           {corner, farCorner},
                                           {middle, otherCorner},
                                           {corner, middle, farCorner, otherCorner}};
    // And three anywhere, a few times over.
    std::mt19937 random(12);
    for (int k = 0; k < 8; ++k) {
        cases.push_back({static_cast<int>(random() % good.n), static_cast<int>(random() % good.n),
                         static_cast<int>(random() % good.n)});
    }
    for (const std::vector<int>& failing : cases) {
        GridMatrix bad = good;
        std::string trace = "failing";
        for (const int j : failing) {
            Diagonal(bad, j) = -1.0;
            trace += " " + std::to_string(j);
        }
        SCOPED_TRACE(trace);
        ASSERT_EQ(serial.Factorise(bad.values.data(), kAlwaysActive), SparseLdlt::Status::kPivotFailed);
        EXPECT_EQ(parallel.Factorise(bad.values.data(), kAlwaysActive), SparseLdlt::Status::kPivotFailed);
        EXPECT_EQ(parallel.FailedEquation(), serial.FailedEquation());
        EXPECT_FALSE(parallel.Factorised());
        EXPECT_TRUE(SameBits(Solution(parallel, good), expected));
    }
}

// A stop polled at any point of the factorisation, by whichever thread polls: kStopped, no factor, and the
// next factorisation is whole.
TEST(SparseLdltThreads, AStopEndsTheFactorisationWhereverItComes) {
    const GridMatrix m = Grid(64, 13);
    SparseLdlt serial = Serial(m);
    const std::vector<double> expected = Solution(serial, m);
    SparseLdlt parallel = Parallel(m, 4);
    for (const int polls : {0, 1, 7, 40, 150, 400}) {
        SCOPED_TRACE("polls " + std::to_string(polls));
        const StopAfterPolls monitor(polls);
        EXPECT_EQ(parallel.Factorise(m.values.data(), monitor), SparseLdlt::Status::kStopped);
        EXPECT_FALSE(parallel.Factorised());
        EXPECT_TRUE(SameBits(Solution(parallel, m), expected));
    }
}

}  // namespace
