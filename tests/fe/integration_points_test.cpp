/*
 * Checks the tables of integration points for triangles and quadrilaterals against integrals known
 * in closed form. Each test has GetIntegrationPoints fill a table for a point count; the first
 * then sums weighted monomials over it and compares the sum with the exact value. The others fix
 * the order of the quadrilateral points and the handling of unsupported counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fe/interpolation.h"

using namespace vh::fe;

namespace {

double Factorial(int n) {
    return n <= 1 ? 1.0 : n * Factorial(n - 1);
}

// Exact integrals of s^a t^b over the reference square and triangle.
double SquareMonomial(int a, int b) {
    // Odd powers cancel over [-1, 1]; an even p gives 2 / (p + 1), so s^2 over the square is 2/3 *
    // 2 = 4/3.
    auto line = [](int p) { return p % 2 ? 0.0 : 2.0 / (p + 1); };
    return line(a) * line(b);
}
double TriangleMonomial(int a, int b) {
    return Factorial(a) * Factorial(b) / Factorial(a + b + 2);
}

double Integrate(const IntegrationPoint* table, int count, int a, int b) {
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        // A point's weight is the product ws * wt, for triangles too. std::pow(0, 0) is 1, so
        // points on an axis still count in the constant term.
        sum += double{table[i].ws} * table[i].wt * std::pow(table[i].s, a) * std::pow(table[i].t, b);
    }
    return sum;
}

struct RuleCase {
    int points;
    bool triangle;
    int exactDegree;  // per direction on the square, total on the triangle
};

TEST(IntegrationPoints, RulesIntegrateTheirMonomialsExactly) {
    const RuleCase cases[] = {{1, true, 1}, {3, true, 2}, {4, false, 3}, {9, false, 5}};
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points");
        IntegrationPoint table[kMaxIntegrationPoints];
        GetIntegrationPoints(table, c.points);
        EXPECT_NEAR(Integrate(table, c.points, 0, 0), c.triangle ? 0.5 : 4.0, 1e-6);
        for (int a = 0; a <= c.exactDegree; ++a) {
            for (int b = 0; b <= c.exactDegree; ++b) {
                if (c.triangle && a + b > c.exactDegree) continue;
                const double exact = c.triangle ? TriangleMonomial(a, b) : SquareMonomial(a, b);
                EXPECT_NEAR(Integrate(table, c.points, a, b), exact, 1e-6) << "s^" << a << " t^" << b;
            }
        }
    }
    // One degree more is beyond the 2 x 2 rule: the test above would notice a rule that is too weak.
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, 4);
    // The points lie at s = ±1/sqrt(3), so the rule gives 4 * 1/9 = 0.444 for s^4 where the exact
    // value is 0.8.
    EXPECT_GT(std::abs(Integrate(table, 4, 4, 0) - SquareMonomial(4, 0)), 0.1);
}

TEST(IntegrationPoints, QuadrilateralPointsAreNumberedLikeTheNodes) {
    // Corners counter-clockwise from (+, +), then the mid-sides after the corner they follow, then the
    // centre.
    const int signS[9] = {1, -1, -1, 1, 0, -1, 0, 1, 0};
    const int signT[9] = {1, 1, -1, -1, 1, 0, -1, 0, 0};
    for (int count : {4, 9}) {
        IntegrationPoint table[kMaxIntegrationPoints];
        GetIntegrationPoints(table, count);
        for (int i = 0; i < count; ++i) {
            // The difference of the two comparisons is the sign as -1, 0 or 1. A mid-side or
            // centre coordinate must therefore be exactly zero, not merely small.
            EXPECT_EQ((table[i].s > 0) - (table[i].s < 0), signS[i]) << count << " points, row " << i + 1;
            EXPECT_EQ((table[i].t > 0) - (table[i].t < 0), signT[i]) << count << " points, row " << i + 1;
        }
    }
}

TEST(IntegrationPoints, UnknownCountsLeaveTheTableAlone) {
    for (int count : {0, 2, 5, 8, 10, -1}) {
        IntegrationPoint table[kMaxIntegrationPoints];
        for (IntegrationPoint& row : table) row = {7, 7, 7, 7};
        GetIntegrationPoints(table, count);
        for (const IntegrationPoint& row : table) {
            EXPECT_EQ(row.s, 7.0f);
            EXPECT_EQ(row.wt, 7.0f);
        }
    }
}

}  // namespace
