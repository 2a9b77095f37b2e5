/*
 * Checks a time step weighted between its start and its end, solved on a sparse system, against
 * the same step done by a plain dense method. RandomStrip plays the mesh: it hands the same stored
 * random element matrices to the system under test and to its own dense assembly, so both solve
 * one problem. In the solving test LayOut comes first and once, then for each set of prescribed
 * nodes Assemble turns the vector into the right side and Solve turns that into the solution. The
 * other tests compare concurrent with sequential assembly, and check what is reported when an
 * element fails or the run is stopped.
 */
#include "fe/theta_step.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "linalg/skyline.h"
#include "tests/linalg/dense_reference.h"

using namespace vh::fe;
using vh::linalg::NODE_FREE;
using vh::linalg::NODE_PRESCRIBED;
using vh::linalg::NODE_UNUSED;
using vh::linalg::RunChannel;
using vh::linalg::testing::DenseSolve;
using vh::linalg::testing::RelativeError;

namespace {

// One element's one-based node numbers, with 0 for an empty slot. The tests pass sizeof(Slots) to
// LayOut beside the first record's nodes, so the records must stay contiguous.
struct Slots {
    int32_t nodes[8] = {};
};

// A strip of `columns` 4-node squares two nodes high; each element's K and C are random (K unsymmetric,
// C diagonally heavy), the same every time they are asked.
class RandomStrip final : public ThetaElements {
  public:
    RandomStrip(int columns, bool concurrent) : concurrent_(concurrent) {
        for (int e = 0; e < columns; ++e) {
            Slots s;
            // Neighbours share two nodes: element 0 gets 1, 3, 4, 2 and element 1 gets 3, 5, 6, 4.
            const int32_t a = 2 * e + 1;
            s.nodes[0] = a;
            s.nodes[1] = a + 2;
            s.nodes[2] = a + 3;
            s.nodes[3] = a + 1;
            slots_.push_back(s);
        }
        // The fixed seed gives two strips of equal length identical matrices, which the comparison
        // of concurrent with sequential assembly relies on.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> value(-1, 1);
        k_.resize(64 * slots_.size());
        c_.resize(64 * slots_.size());
        loads_.resize(8 * slots_.size());
        for (std::size_t e = 0; e < slots_.size(); ++e) {
            for (int t = 0; t < 64; ++t) {
                // t % 9 == 0 picks the diagonal of an 8 x 8 matrix (0, 9, 18, ...), so the
                // diagonal of K lies between 3 and 5, the other terms between -1 and 1.
                k_[64 * e + t] = value(random) + (t % 9 == 0 ? 4 : 0);
                c_[64 * e + t] = 0.1 * value(random) + (t % 9 == 0 ? 2 : 0);
            }
            for (int a = 0; a < 8; ++a) loads_[8 * e + a] = a < 4 ? value(random) : 0;
        }
    }
    int ElementCount() const override { return static_cast<int>(slots_.size()); }
    const int32_t* ActiveNodes(int e) const override { return slots_[static_cast<std::size_t>(e)].nodes; }
    int Compute(int e, double* k, double* c, double* loads) override {
        // Any code but 0 means failure here; the outputs are left unwritten.
        if (e == failing) return 3;
        for (int t = 0; t < 64; ++t) {
            // Slots past the corners are absent: their terms must not reach the system.
            const bool absent = t / 8 >= 4 || t % 8 >= 4;
            // t / 8 is the row and t % 8 the column: t = 12 is row 1, column 4, so absent. A
            // single 1e30 added to the system would swamp its terms of order 1.
            k[t] = absent ? 1e30 : k_[64 * static_cast<std::size_t>(e) + t];
            c[t] = absent ? 1e30 : c_[64 * static_cast<std::size_t>(e) + t];
        }
        for (int a = 0; a < 8; ++a) loads[a] = loads_[8 * static_cast<std::size_t>(e) + a];
        return 0;
    }
    void ReportFailure(int e, int code) override {
        // Holds the latest report only, so a later report of another element would replace the
        // expected one and fail the test.
        reportedElement = e;
        reportedCode = code;
    }
    bool ComputesConcurrently() const override { return concurrent_; }

    const int32_t* First() const { return slots_[0].nodes; }
    // Each column adds two nodes to the first pair: 6 columns have 14.
    int NodeCount() const { return 2 * ElementCount() + 2; }

    // The step assembled densely, row by row, prescribed rows made identities.
    std::vector<double> DenseStep(double dt, double theta, const std::vector<double>& previous,
                                  const std::vector<int32_t>& codes, const std::vector<double>& rhs) const {
        const std::size_t n = static_cast<std::size_t>(NodeCount());
        // The system is (C + theta dt K) x = (C - (1 - theta) dt K) previous + loads + rhs. With
        // theta = 1 the K term on the right vanishes; with theta = 0.5 and dt = 0.1 both factors
        // of K are 0.05.
        std::vector<double> a(n * n, 0.0), b = rhs;
        for (std::size_t e = 0; e < slots_.size(); ++e) {
            for (int r = 0; r < 4; ++r) {
                const std::size_t i = static_cast<std::size_t>(slots_[e].nodes[r] - 1);
                // A prescribed row takes no element terms, so b[i] keeps the value from rhs. Its
                // column stays in the other rows, which carries that value over to the free nodes.
                if (codes[i] != NODE_FREE) continue;
                b[i] += loads_[8 * e + r];
                for (int c = 0; c < 4; ++c) {
                    const std::size_t j = static_cast<std::size_t>(slots_[e].nodes[c] - 1);
                    // Rows are stored 8 wide although only 4 slots are filled, hence 8 * r.
                    const double kk = k_[64 * e + 8 * r + c], cc = c_[64 * e + 8 * r + c];
                    a[i * n + j] += cc + theta * dt * kk;
                    b[i] += (cc - (1 - theta) * dt * kk) * previous[j];
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (codes[i] == NODE_PRESCRIBED) a[i * n + i] = 1;
        }
        return DenseSolve(a, b);
    }

    // -1 matches no element, so nothing fails unless a test sets it.
    int failing = -1;
    int reportedElement = -1, reportedCode = 0;

  private:
    bool concurrent_;
    std::vector<Slots> slots_;
    std::vector<double> k_, c_, loads_;
};

const vh::linalg::UnsymmetricSolverMessages kMessages{569, 550, 569};

// The step on the sparse system against the same step assembled densely, for the backward and the
// central step, on one thread and on several, and with another set of prescribed equations on the same
// layout (the ordering is kept; only the values change).
TEST(ThetaStepSystem, SolvesTheWeightedStepAsADenseAssemblyDoes) {
    struct Case {
        int columns;
        bool concurrent;
        double theta;
    };
    // 9000 columns make 18002 nodes, whose dense matrix would take about 2.6 GB, so that case has
    // no reference and checks only the return codes and the prescribed values.
    for (const Case c : {Case{6, false, 1.0}, Case{6, false, 0.5}, Case{9000, true, 0.5}}) {
        SCOPED_TRACE(c.columns);
        SCOPED_TRACE(c.theta);
        RandomStrip strip(c.columns, c.concurrent);
        const std::size_t n = static_cast<std::size_t>(strip.NodeCount());
        ThetaStepSystem step;
        // Laid out once, outside the loop over prescribed nodes, so that the second pass reuses
        // the layout.
        ASSERT_TRUE(step.LayOut(strip.First(), sizeof(Slots), strip.ElementCount(), strip.NodeCount()));
        std::vector<double> previous(n);
        for (std::size_t i = 0; i < n; ++i) previous[i] = std::sin(0.3 * static_cast<double>(i));
        // Prescribes nodes 1 and 2, the pair at the strip's end, then 4 and 5, which belong to
        // different pairs inside it.
        for (const int prescribedNode : {1, 4}) {
            std::vector<int32_t> codes(n, NODE_FREE);
            codes[static_cast<std::size_t>(prescribedNode - 1)] = NODE_PRESCRIBED;
            codes[static_cast<std::size_t>(prescribedNode)] = NODE_PRESCRIBED;
            std::vector<double> rhs(n, 0.0);
            rhs[static_cast<std::size_t>(prescribedNode - 1)] = 1.5;
            rhs[static_cast<std::size_t>(prescribedNode)] = -0.5;
            const std::vector<double> reference =
                c.columns < 100 ? strip.DenseStep(0.1, c.theta, previous, codes, rhs) : std::vector<double>();
            std::vector<double> x = rhs;
            RunChannel monitor;
            ASSERT_EQ(step.Assemble(strip, 0.1, c.theta, previous.data(), codes.data(), x.data(), monitor),
                      1);
            ASSERT_EQ(step.Solve(x.data(), codes.data(), monitor, kMessages), 1);
            EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(prescribedNode - 1)], 1.5);
            EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(prescribedNode)], -0.5);
            if (!reference.empty()) {
                EXPECT_LE(RelativeError(x, reference), 1e-12);
            }
        }
    }
}

// The concurrent assembly gives the system of the one-thread assembly to the bit.
TEST(ThetaStepSystem, ConcurrentAssemblyEqualsTheSequentialOne) {
    RandomStrip one(9000, false), many(9000, true);
    const std::size_t n = static_cast<std::size_t>(one.NodeCount());
    ThetaStepSystem a, b;
    ASSERT_TRUE(a.LayOut(one.First(), sizeof(Slots), one.ElementCount(), one.NodeCount()));
    ASSERT_TRUE(b.LayOut(many.First(), sizeof(Slots), many.ElementCount(), many.NodeCount()));
    std::vector<double> previous(n, 0.25);
    std::vector<int32_t> codes(n, NODE_FREE);
    codes[0] = NODE_PRESCRIBED;
    std::vector<double> ra(n, 0.0), rb(n, 0.0);
    RunChannel monitor;
    ASSERT_EQ(a.Assemble(one, 0.2, 0.5, previous.data(), codes.data(), ra.data(), monitor), 1);
    ASSERT_EQ(b.Assemble(many, 0.2, 0.5, previous.data(), codes.data(), rb.data(), monitor), 1);
    // An exact comparison: floating-point sums depend on the order of their terms, so results that
    // differ only in rounding fail too.
    EXPECT_EQ(ra, rb);
    const auto& va = a.System();
    const auto& vb = b.System();
    ASSERT_EQ(va.ValueCount(), vb.ValueCount());
    // ASSERT ends the test at the first difference instead of printing thousands.
    for (std::size_t p = 0; p < va.ValueCount(); ++p) ASSERT_EQ(va.Values()[p], vb.Values()[p]) << p;
}

// A failing element is reported once, the first in order, on either path; a stopped run assembles
// nothing further and says nothing.
TEST(ThetaStepSystem, ReportsTheFirstFailingElementAndStopsWhenTheRunStops) {
    class Stopped final : public RunChannel {
      public:
        bool IsRunActive() const override { return false; }
    };
    for (const bool concurrent : {false, true}) {
        RandomStrip strip(9000, concurrent);
        strip.failing = 7000;
        const std::size_t n = static_cast<std::size_t>(strip.NodeCount());
        ThetaStepSystem step;
        ASSERT_TRUE(step.LayOut(strip.First(), sizeof(Slots), strip.ElementCount(), strip.NodeCount()));
        std::vector<double> previous(n, 0.0), rhs(n, 0.0);
        std::vector<int32_t> codes(n, NODE_FREE);
        RunChannel monitor;
        // Assemble gives 0 for a failure and for a stop alike; only the report tells them apart.
        EXPECT_EQ(step.Assemble(strip, 1, 1, previous.data(), codes.data(), rhs.data(), monitor), 0);
        EXPECT_EQ(strip.reportedElement, 7000);
        EXPECT_EQ(strip.reportedCode, 3);
        // Cleared so that a report from the next call would show; element 7000 is still set to
        // fail.
        strip.reportedElement = -1;
        Stopped stopped;
        EXPECT_EQ(step.Assemble(strip, 1, 1, previous.data(), codes.data(), rhs.data(), stopped), 0);
        EXPECT_EQ(strip.reportedElement, -1);
    }
}

}  // namespace
