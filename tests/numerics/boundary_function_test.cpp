// A boundary function of time read at a step's elapsed time: as it stands, or within its cycle when it
// repeats.
#include "numerics/boundary_function.h"

#include <gtest/gtest.h>

#include <limits>

#include "numerics/function_spline.h"

using namespace vh::numerics;

namespace {

TEST(BoundaryFunctionTest, ReadsTheCurveAtTheTimeOrWithinItsCycle) {
    // A straight line from (0, 10) to (4, 30), fitted: the curve is the line.
    FunctionPoint points[3] = {{0, 10}, {2, 20}, {4, 30}};
    ASSERT_EQ(Weighted_Spline(points, 3, 1.5f), 1);
    const struct {
        const char* what;
        float time;
        int cycleFlag;
        float cycleLength;
        float value;
    } cases[] = {
        {"inside the points", 1, 0, 4, 15},
        {"past the last point, held there", 9, 0, 4, 30},
        {"repeating, second cycle", 5, 1, 4, 15},
        {"repeating, at a cycle's end", 8, 1, 4, 10},
        {"repeating, before the start keeps its sign and is held", -1, 1, 4, 10},
        {"not repeating ignores the cycle", 3, 0, 2, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(EvaluateBoundaryFunction(points, 3, c.time, c.cycleFlag, c.cycleLength), c.value);
    }
}

// The length matters only when the flag is 1: with flag 0 even -5 is accepted. With flag 1 it must
// be positive and finite. Infinity has its own case because it would pass a bare greater-than-zero
// check.
TEST(BoundaryFunctionTest, CycleRuleTakesFlagsZeroAndOneAndPositiveCycles) {
    const struct {
        int cycleFlag;
        double cycleLength;
        bool valid;
    } cases[] = {
        {0, 0, true},
        {0, -5, true},
        {1, 4, true},
        {1, 0, false},
        {1, -4, false},
        {2, 4, false},
        {-1, 4, false},
        {1, std::numeric_limits<double>::infinity(), false},
        {1, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cycleFlag << " over " << c.cycleLength);
        EXPECT_EQ(IsValidFunctionCycle(c.cycleFlag, c.cycleLength), c.valid);
    }
}

}  // namespace
