/*
 * Checks that AssembleElements adds a kernel's element matrices into a sparse system exactly as a
 * plain term-by-term loop does, whether or not the kernel allows concurrent computing. A Strip
 * builds the chain the assembly needs, from element slots through equation numbers, table, pattern
 * and layout to scatter positions. TestKernel supplies known matrices and records the calls made
 * back to it, CountingMonitor plays a run that may stop, and Reference works out the expected
 * values from the same Term. Results are compared as bytes, so the order of the additions counts
 * as well.
 */
#include "fe/element_kernel.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fe/element_equations.h"
#include "fe/equation_numbering.h"
#include "linalg/sparse_unsymmetric_system.h"

using namespace vh::fe;
using vh::linalg::SparseUnsymmetricSystem;

namespace {

using StripSlots = std::array<int32_t, 8>;

// A strip of quadrilaterals of corners alone, element e over nodes 2e + 1, 2e + 3, 2e + 4, 2e + 2; a
// table of three slots makes members of its first three. Every node carries x, y, a rotation and a pore
// pressure; the table takes the fields of its order.
struct Strip {
    Strip(int count, int order);
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    std::vector<StripSlots> elements;
    EquationNumbering numbering;
    ElementEquationTable table;
    SparseUnsymmetricSystem system;
    ElementScatter scatter;
};

Strip::Strip(int count, int order) {
    // The four slots not listed become zero, which marks them as absent. The last element reaches
    // node 2 * count + 2, hence the size of the mask vector below.
    for (int e = 0; e < count; ++e) elements.push_back({2 * e + 1, 2 * e + 3, 2 * e + 4, 2 * e + 2});
    const uint8_t all =
        FieldBit(kFieldX) | FieldBit(kFieldY) | FieldBit(kFieldRotation) | FieldBit(kFieldPorePressure);
    numbering = NumberEquations(std::vector<uint8_t>(2 * count + 2, all), 4);
    std::vector<int> fields = {kFieldX, kFieldY, order == 9 ? kFieldRotation : kFieldPorePressure};
    // The order is slots times fields: 3 slots of 3 fields give 9, 8 of 2 give 16 and 8 of 3 give
    // 24, so order 16 drops the pore pressure.
    if (order == 16) fields.pop_back();
    // The checks here are EXPECT because ASSERT returns from the function, which a constructor
    // does not allow. Taking the first element's address needs a count of at least 1.
    EXPECT_TRUE(table.Build(elements.data()->data(), sizeof(StripSlots), count, numbering, fields,
                            order == 9 ? 3 : 8));
    EXPECT_EQ(table.Order(), order);
    std::vector<int32_t> start, rows;
    EXPECT_TRUE(BuildEquationPattern(table, numbering.equationCount, start, rows));
    EXPECT_TRUE(system.LayOut(numbering.equationCount, start, rows));
    EXPECT_TRUE(scatter.Place(table, system));
}

// The term (p, q) of element e's matrix: different for every element and term, not symmetric.
double Term(int e, int p, int q) {
    // For element 0, term (1, 0) is 1.25 and term (0, 1) is 0.875, so a swapped row and column
    // shows up. The 1e-3 steps are not exact in binary, so adding in another order may change the
    // last bits.
    return 1.0 + 1e-3 * e + 0.25 * p - 0.125 * q + (p == q ? 8.0 : 0.0);
}

class TestKernel : public ElementKernel {
  public:
    TestKernel(int order, int count, bool concurrent)
        : order_(order), count_(count), concurrent_(concurrent) {}

    int Order() const override { return order_; }
    int ElementCount() const override { return count_; }
    // Leaves out elements 3, 10, 17 and so on; Reference must skip the same ones.
    bool Active(int e) const override { return e % 7 != 3; }
    int Compute(int e, double* matrix) override {
        // A failing element returns its nonzero code before writing any term. Compute only reads
        // the members, so several threads may call it at once.
        for (int fail : failAt) {
            if (e == fail) return 40 + e;
        }
        for (int p = 0; p < order_; ++p) {
            for (int q = 0; q < order_; ++q) matrix[order_ * p + q] = Term(e, p, q);
        }
        return 0;
    }
    void ReportFailure(int e, int code) override { reported.push_back({e, code}); }
    bool ComputesConcurrently() const override { return concurrent_; }
    // The list is filled without a lock, so these calls must come one at a time even when Compute
    // runs on threads.
    void BeforeTaking(int e) override { taken.push_back(e); }

    std::vector<int> failAt;
    std::vector<std::array<int, 2>> reported;
    std::vector<int> taken;

  private:
    int order_, count_;
    bool concurrent_;
};

// A run channel polled from several threads at once, stopping from poll number `stopAt` on.
class CountingMonitor : public vh::linalg::RunChannel {
  public:
    explicit CountingMonitor(int stopAt = -1) : stopAt_(stopAt) {}
    // With stopAt 5000, polls 1 to 4999 answer true and the 5000th answers false. A negative
    // stopAt answers true without counting.
    bool IsRunActive() const override { return stopAt_ < 0 || polls_.fetch_add(1) + 1 < stopAt_; }

  private:
    int stopAt_;
    mutable std::atomic<int> polls_{0};
};

// The values of the active elements before `end` added term by term through the system's own positions.
std::vector<double> Reference(Strip& strip, int order, int end) {
    std::vector<double> values(strip.system.ValueCount(), 0.0);
    for (int e = 0; e < end; ++e) {
        if (e % 7 == 3) continue;
        const auto equations = strip.table.Of(e);
        for (int p = 0; p < order; ++p) {
            for (int q = 0; q < order; ++q) {
                // Absent slots have equation -1 and add nothing.
                if (equations[p] < 0 || equations[q] < 0) continue;
                values[strip.system.Position(equations[p], equations[q])] += Term(e, p, q);
            }
        }
    }
    return values;
}

bool SameBytes(const std::vector<double>& a, const double* b) {
    // Stricter than comparing numbers: even 0.0 and -0.0 differ. The array b must hold at least as
    // many values as a.
    return std::memcmp(a.data(), b, a.size() * sizeof(double)) == 0;
}

// Enough elements that a kernel that allows it is worked out on threads.
constexpr int kManyElements = 9000;
// Of them, those that take part.
constexpr std::size_t kActiveElements = kManyElements - (kManyElements - 4) / 7 - 1;

TEST(ElementKernel, EveryOrderAssemblesAsTermByTermOnOneThreadOrSeveral) {
    for (const int order : {9, 16, 24}) {
        Strip strip(kManyElements, order);
        const std::vector<double> reference = Reference(strip, order, kManyElements);
        for (const bool concurrent : {false, true}) {
            SCOPED_TRACE("order " + std::to_string(order) + (concurrent ? ", on threads" : ""));
            TestKernel kernel(order, kManyElements, concurrent);
            // Both runs share the strip, so the values of the previous one must be cleared.
            strip.system.Zero();
            const CountingMonitor monitor;
            ASSERT_EQ(AssembleElements(kernel, strip.scatter, strip.system.Values(), monitor),
                      AssemblyResult::kDone);
            EXPECT_TRUE(SameBytes(reference, strip.system.Values()));
            ASSERT_EQ(kernel.taken.size(), kActiveElements);
            for (std::size_t i = 1; i < kernel.taken.size(); ++i)
                ASSERT_LT(kernel.taken[i - 1], kernel.taken[i]);
        }
    }
}

TEST(ElementKernel, OnlyTheFirstFailingElementIsReportedAndNothingAfterItIsAdded) {
    Strip strip(kManyElements, 16);
    // The end is exclusive: element 8500 fails, so its own terms are missing from the reference
    // too.
    const std::vector<double> reference = Reference(strip, 16, 8500);
    for (const bool concurrent : {false, true}) {
        SCOPED_TRACE(concurrent ? "on threads" : "one thread");
        TestKernel kernel(16, kManyElements, concurrent);
        // Element 8500 leaves 2 when divided by 7, so it is active and its failure is reached; its
        // code is 40 + 8500 = 8540.
        kernel.failAt = {8500, 8501, 8999};
        strip.system.Zero();
        const CountingMonitor monitor;
        EXPECT_EQ(AssembleElements(kernel, strip.scatter, strip.system.Values(), monitor),
                  AssemblyResult::kElementFailed);
        ASSERT_EQ(kernel.reported.size(), 1u);
        EXPECT_EQ(kernel.reported[0], (std::array<int, 2>{8500, 8540}));
        EXPECT_TRUE(SameBytes(reference, strip.system.Values()));
    }
}

TEST(ElementKernel, AStoppedRunEndsTheAssemblyWithoutAMessage) {
    Strip strip(kManyElements, 24);
    for (const bool concurrent : {false, true}) {
        SCOPED_TRACE(concurrent ? "on threads" : "one thread");
        TestKernel kernel(24, kManyElements, concurrent);
        // The 5000th poll ends the run. How many elements were added by then is left open, so only
        // an upper bound on the taken ones is checked.
        const CountingMonitor monitor(5000);
        EXPECT_EQ(AssembleElements(kernel, strip.scatter, strip.system.Values(), monitor),
                  AssemblyResult::kStopped);
        EXPECT_TRUE(kernel.reported.empty());
        EXPECT_LT(kernel.taken.size(), kActiveElements);
    }
}

TEST(ElementKernel, AKernelOfAnotherOrderOrMoreElementsThanThePositionsIsRefused) {
    Strip strip(20, 24);
    const CountingMonitor monitor;
    // The strip holds positions for 20 elements of order 24; each kernel breaks one of the two
    // limits. Neither may have an element taken before the refusal.
    TestKernel otherOrder(16, 20, false), moreElements(24, 21, false);
    EXPECT_EQ(AssembleElements(otherOrder, strip.scatter, strip.system.Values(), monitor),
              AssemblyResult::kWrongOrder);
    EXPECT_EQ(AssembleElements(moreElements, strip.scatter, strip.system.Values(), monitor),
              AssemblyResult::kWrongOrder);
    EXPECT_TRUE(otherOrder.taken.empty());
    EXPECT_TRUE(moreElements.taken.empty());
}

}  // namespace
