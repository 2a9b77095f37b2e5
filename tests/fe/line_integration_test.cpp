// The line rules integrate every polynomial up to degree 2n - 1 exactly over [-1, 1], and no further.
#include "fe/line_integration.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vh::fe;

namespace {

double Monomial(int p) {
    // Odd powers cancel over the symmetric interval; for example p = 2 gives 2/3.
    return p % 2 ? 0.0 : 2.0 / (p + 1);
}

TEST(LineIntegrationTest, RulesAreExactUpToTheirDegree) {
    for (int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        LineIntegrationPoint table[kMaxLineIntegrationPoints] = {};
        GetLineIntegrationPoints(table, count);
        for (int p = 0; p <= 2 * count; ++p) {
            double sum = 0;
            for (int i = 0; i < count; ++i) sum += double{table[i].w} * std::pow(double{table[i].s}, p);
            if (p < 2 * count) {
                EXPECT_NEAR(sum, Monomial(p), 1e-6) << "degree " << p;
            } else {
                // At degree 2n the rule must miss, which shows the check can tell a weaker rule
                // from a stronger one. The gap narrows with n: 2/3 for one point, 0.178 for two
                // and 0.046 for three, hence the small threshold.
                EXPECT_GT(std::fabs(sum - Monomial(p)), 1e-3) << "degree " << p;
            }
        }
    }
}

TEST(LineIntegrationTest, OtherCountsLeaveTheTable) {
    for (int count : {-1, 0, 4}) {
        LineIntegrationPoint table[kMaxLineIntegrationPoints] = {{7, 7}, {7, 7}, {7, 7}};
        GetLineIntegrationPoints(table, count);
        for (const LineIntegrationPoint& point : table) EXPECT_EQ(point.s, 7);
    }
}

TEST(LineShapeFunctionsTest, TakeTheirNodesValuesAndSumToOne) {
    // Both ends come first and the middle last, so the first two entries also serve the two-node
    // line.
    const double nodeAt[3] = {-1, 1, 0};
    for (int count : {2, 3}) {
        SCOPED_TRACE(count);
        for (int node = 0; node < count; ++node) {
            double n[3], dn[3];
            GetLineShapeFunctions(nodeAt[node], count, n, dn);
            for (int other = 0; other < count; ++other) EXPECT_DOUBLE_EQ(n[other], other == node ? 1 : 0);
        }
        // The step 0.125 is exact in binary, so the loop reaches s = 1 without drift and covers
        // both ends.
        for (double s = -1; s <= 1; s += 0.125) {
            double n[3], dn[3];
            GetLineShapeFunctions(s, count, n, dn);
            double sum = 0, slope = 0;
            for (int a = 0; a < count; ++a) {
                sum += n[a];
                slope += dn[a];
            }
            EXPECT_NEAR(sum, 1.0, 1e-15) << "s = " << s;
            // The functions sum to the constant 1, so their derivatives must sum to 0 at every s.
            EXPECT_NEAR(slope, 0.0, 1e-15) << "s = " << s;
        }
    }
}

TEST(LineShapeFunctionsTest, ReproduceWhatTheirNodesCanCarry) {
    // Three nodes carry a quadratic, two a straight line; the derivatives follow.
    const auto quadratic = [](double s) { return 0.5 - 1.5 * s + 2.0 * s * s; };
    const auto straight = [](double s) { return 0.5 - 1.5 * s; };
    for (double s = -1; s <= 1; s += 0.125) {
        double n[3], dn[3];
        GetLineShapeFunctions(s, 3, n, dn);
        EXPECT_NEAR(n[0] * quadratic(-1) + n[1] * quadratic(1) + n[2] * quadratic(0), quadratic(s), 1e-14);
        // The expected slope is the derivative of the quadratic, -1.5 + 2 * 2.0 * s.
        EXPECT_NEAR(dn[0] * quadratic(-1) + dn[1] * quadratic(1) + dn[2] * quadratic(0), -1.5 + 4.0 * s,
                    1e-14);
        GetLineShapeFunctions(s, 2, n, dn);
        EXPECT_NEAR(n[0] * straight(-1) + n[1] * straight(1), straight(s), 1e-14);
        EXPECT_NEAR(dn[0] * straight(-1) + dn[1] * straight(1), -1.5, 1e-14);
    }
    double n[3] = {7, 7, 7}, dn[3] = {7, 7, 7};
    // Four nodes is not a supported count, so the 7 put in beforehand must survive the call.
    GetLineShapeFunctions(0.5, 4, n, dn);
    EXPECT_EQ(n[0], 7);
}

}  // namespace
