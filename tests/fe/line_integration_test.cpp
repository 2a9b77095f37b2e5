// The line rules integrate every polynomial up to degree 2n - 1 exactly over [-1, 1], and no further.
#include "fe/line_integration.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vh::fe;

namespace {

double Monomial(int p) {
    return p % 2 ? 0.0 : 2.0 / (p + 1);
}

TEST(LineIntegrationTest, RulesAreExactUpToTheirDegree) {
    for (int count : {2, 3}) {
        SCOPED_TRACE(count);
        LineIntegrationPoint table[kMaxLineIntegrationPoints] = {};
        GetLineIntegrationPoints(table, count);
        for (int p = 0; p <= 2 * count; ++p) {
            double sum = 0;
            for (int i = 0; i < count; ++i) sum += double{table[i].w} * std::pow(double{table[i].s}, p);
            if (p < 2 * count) {
                EXPECT_NEAR(sum, Monomial(p), 1e-6) << "degree " << p;
            } else {
                EXPECT_GT(std::fabs(sum - Monomial(p)), 1e-3) << "degree " << p;
            }
        }
    }
}

TEST(LineIntegrationTest, OtherCountsLeaveTheTable) {
    for (int count : {0, 1, 4}) {
        LineIntegrationPoint table[kMaxLineIntegrationPoints] = {{7, 7}, {7, 7}, {7, 7}};
        GetLineIntegrationPoints(table, count);
        for (const LineIntegrationPoint& point : table) EXPECT_EQ(point.s, 7);
    }
}

}  // namespace
