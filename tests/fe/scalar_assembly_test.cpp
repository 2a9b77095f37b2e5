// Elements whose matrices are worked out on several threads make the same system to the bit as elements
// taken one by one; of several failing elements only the first in order is reported, and a stop ends the
// assembly without a report.
#include "fe/scalar_assembly.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "linalg/skyline.h"
#include "linalg/sparse_symmetric_system.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace {

// A grid of nx x ny 4-node elements, enough of them to be worked out on threads.
constexpr int kColumns = 120, kRows = 80;

// Numbers start at 1 and run along rows of 121 nodes: NodeOf(0, 0) is 1 and NodeOf(1, 1) is 121 +
// 1 + 1 = 123.
int NodeOf(int i, int j) {
    return j * (kColumns + 1) + i + 1;
}

// The flag is atomic because an element being computed on one thread can raise it while another
// thread reads it.
class StopChannel final : public RunChannel {
  public:
    bool IsRunActive() const override { return !stopped.load(); }
    std::atomic<bool> stopped{false};
};

// Each element's matrices differ with its number, in the last bits too, so any element taken twice,
// skipped or added out of order shows in the sums.
class GridElements final : public ElementMatrices {
  public:
    // Atomics can be neither copied nor moved, so the vector of counters gets its final size here
    // and is not resized later.
    explicit GridElements(bool concurrent) : concurrent_(concurrent), computed_(kColumns * kRows) {
        for (int j = 0; j < kRows; ++j) {
            for (int i = 0; i < kColumns; ++i) {
                // The last four places stay 0, which makes these elements with corners only.
                Slots slots{};
                slots.node[0] = NodeOf(i + 1, j + 1);
                slots.node[1] = NodeOf(i, j + 1);
                slots.node[2] = NodeOf(i, j);
                slots.node[3] = NodeOf(i + 1, j);
                slots_.push_back(slots);
            }
        }
    }

    int ElementCount() const override { return kColumns * kRows; }
    // The pointer leads into slots_, which does not change after the constructor, so it stays
    // valid as long as this object. Element 0 is active, and GridSystem depends on that.
    const int32_t* ActiveNodes(int e) const override {
        // Every 97th element's material takes no part.
        return e % 97 == 5 ? nullptr : slots_[e].node;
    }
    // Does the same work as ComputeQuietly and reports a failure at once. That suits elements
    // taken in order; on threads the first failure to happen need not be the first in order, so
    // there the code is returned and the report made separately.
    bool Compute(int e, float* k, float* m) override {
        const int failure = ComputeQuietly(e, k, m);
        if (failure != 0) ReportFailure(e, failure);
        return failure == 0;
    }
    bool ComputesConcurrently() const override { return concurrent_; }
    int ComputeQuietly(int e, float* k, float* m) override {
        // Counted before the failure check, so a failing element counts as computed too.
        computed_[e].fetch_add(1);
        if (e == stopAt) channel->stopped.store(true);
        for (const int failing : failingElements) {
            if (e == failing) return 2;
        }
        // Element 7 gets 1 + 0.001 = 1.001. Such factors are rounded in float, so adding the
        // elements in another order would change the last bits of the sums.
        const float c = 1.0f + 1e-3f * static_cast<float>(e % 1013) / 7.0f;
        // Each row sums to zero, so a uniform field gives no flow. The -2 belongs to the opposite
        // corner, which ties the table to the node order set in the constructor.
        static const float kLaplace[4][4] = {
            {4, -1, -2, -1}, {-1, 4, -1, -2}, {-2, -1, 4, -1}, {-1, -2, -1, 4}};
        // The matrices are 8 by 8 with a row stride of 8, and only the leading 4 by 4 block is
        // filled below.
        for (int t = 0; t < 64; ++t) k[t] = m[t] = 0.0f;
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                k[8 * a + b] = c * kLaplace[a][b] / 6.0f;
                m[8 * a + b] = (a == b ? 0.25f : 0.0f) * c / 3.0f;
            }
        }
        return 0;
    }
    // The vector has no lock, so reports must not arrive from several threads at once.
    void ReportFailure(int e, int code) override { reports.push_back({e, code}); }

    int TimesComputed(int e) const { return computed_[e].load(); }

    std::vector<int> failingElements;
    int stopAt = -1;
    // Must be set whenever stopAt names an element, because ComputeQuietly uses it without a
    // check.
    StopChannel* channel = nullptr;
    struct Report {
        int element, code;
    };
    std::vector<Report> reports;

  private:
    struct Slots {
        int32_t node[8];
    };
    bool concurrent_;
    std::vector<Slots> slots_;
    std::vector<std::atomic<int>> computed_;
};

SparseSymmetricSystem GridSystem(const GridElements& elements) {
    SparseSymmetricSystem system;
    const int nodes = (kColumns + 1) * (kRows + 1);
    // Slots holds nothing but its eight numbers, so the lists lie 32 bytes apart and the first
    // one's address with that stride reaches them all.
    EXPECT_TRUE(system.LayOut(elements.ActiveNodes(0), sizeof(int32_t) * 8, elements.ElementCount(), nodes));
    return system;
}

// Comparing bytes is stricter than ==, as it also tells 0.0 from -0.0.
bool SameBits(const double* a, const double* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(double)) == 0;
}

TEST(ConcurrentAssembly, ElementsWorkedOutOnThreadsGiveTheSameSystemToTheBit) {
    const int nodes = (kColumns + 1) * (kRows + 1);
    std::vector<int32_t> codes(nodes, NODE_FREE);
    codes[0] = NODE_PRESCRIBED;
    std::vector<float> previous(nodes);
    for (int i = 0; i < nodes; ++i) previous[i] = 100.0f + 0.37f * static_cast<float>(i % 53);
    StopChannel channel;

    GridElements one(false), many(true);
    SparseSymmetricSystem a = GridSystem(one), b = GridSystem(many);
    ASSERT_EQ(AssembleSteadySystem(a, one, channel), 1);
    ASSERT_EQ(AssembleSteadySystem(b, many, channel), 1);
    EXPECT_TRUE(SameBits(a.Values(), b.Values(), a.TermCount()));

    // Both right-hand sides start with the same values, so a difference afterwards can only come
    // from the assembly.
    std::vector<float> rightA(nodes, 0.5f), rightB(nodes, 0.5f);
    ASSERT_EQ(AssembleBackwardEulerSystem(a, one, 0.125f, previous.data(), sizeof(float), codes.data(),
                                          rightA.data(), channel),
              1);
    ASSERT_EQ(AssembleBackwardEulerSystem(b, many, 0.125f, previous.data(), sizeof(float), codes.data(),
                                          rightB.data(), channel),
              1);
    EXPECT_TRUE(SameBits(a.Values(), b.Values(), a.TermCount()));
    EXPECT_EQ(std::memcmp(rightA.data(), rightB.data(), rightA.size() * sizeof(float)), 0);

    // Each active element was worked out once an assembly; the inactive ones never.
    for (int e = 0; e < many.ElementCount(); ++e) EXPECT_EQ(many.TimesComputed(e), e % 97 == 5 ? 0 : 2) << e;
}

TEST(ConcurrentAssembly, OnlyTheFirstFailingElementInOrderIsReported) {
    for (const bool concurrent : {false, true}) {
        SCOPED_TRACE(concurrent);
        StopChannel channel;
        GridElements elements(concurrent);
        // The list is out of order on purpose, and 701 directly follows 700, so two neighbours may
        // fail at nearly the same time. None of the four is an inactive element: 700 % 97 is 21,
        // for example.
        elements.failingElements = {9000, 700, 5000, 701};
        SparseSymmetricSystem system = GridSystem(elements);
        EXPECT_EQ(AssembleSteadySystem(system, elements, channel), 0);
        ASSERT_EQ(elements.reports.size(), 1u);
        EXPECT_EQ(elements.reports[0].element, 700);
        EXPECT_EQ(elements.reports[0].code, 2);
    }
}

TEST(ConcurrentAssembly, AStopEndsTheAssemblyWithoutAReport) {
    for (const bool concurrent : {false, true}) {
        SCOPED_TRACE(concurrent);
        StopChannel channel;
        GridElements elements(concurrent);
        elements.channel = &channel;
        // Element 3000 is active, since 3000 % 97 is 90, so the stop is certain to be raised if
        // the assembly gets that far, with most of the grid still to come.
        elements.stopAt = 3000;
        SparseSymmetricSystem system = GridSystem(elements);
        EXPECT_EQ(AssembleSteadySystem(system, elements, channel), 0);
        // A stop returns 0 just as a failure does; the missing report is what tells them apart.
        EXPECT_TRUE(elements.reports.empty());
    }
}

}  // namespace
