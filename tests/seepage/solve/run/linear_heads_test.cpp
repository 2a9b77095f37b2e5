// Steady saturated flow across a square of unit elements between two sides held at heads 110 and 100:
// the elements represent the linear exact solution exactly, so every head must meet it to the rounding
// of the stored heads, however large the mesh makes the system's condition number.
#include <algorithm>
#include <cmath>

#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/run/run_test_support.h"

using namespace vh::seepage;

namespace {

constexpr float kHigh = 110, kLow = 100;

TestProblem SquareBetweenTwoHeads(int n) {
    TestProblem square = RectangleProblem(n, n, static_cast<float>(n), static_cast<float>(n));
    square.conductivityFunctions = {ConstantFunction(1e-5f)};
    for (int j = 0; j <= n; ++j) {
        for (const auto& [i, head] : {std::pair{0, kHigh}, std::pair{n, kLow}}) {
            TestNode& node = square.nodes[RectangleNode(n, i, j) - 1];
            node.boundaryType = 1;
            node.boundaryValue = head;
        }
    }
    return square;
}

class LinearHeadsTest : public SeepageRunTest {};

TEST_F(LinearHeadsTest, HeadsMeetTheExactSolutionAndTheSecondIterationReusesTheFactor) {
    const int n = 100;
    ASSERT_TRUE(PrepareProblem(SquareBetweenTwoHeads(n), "square.wnd"));
    ASSERT_EQ(RunAnalysis(), 1);
    double worst = 0;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const double exact = kHigh - (kHigh - kLow) * i / n;
            worst = std::max(worst, std::abs(Head(RectangleNode(n, i, j)) - exact));
        }
    }
    EXPECT_LT(worst, 1e-5 * (kHigh - kLow));
    // The conductivity does not depend on the heads, so the matrix of the converging iteration is the one
    // already factorised.
    EXPECT_TRUE(run_.system.ReusedFactor());
}

}  // namespace
