/*
 * Checks that each element's offset is the running sum of the integration orders before it, and
 * that a failed call leaves no partial result.
 */
#include "fe/gauss_point_offsets.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh::fe {
namespace {

struct Element {
    int integrationOrder;
};

TEST(GaussPointOffsets, EachElementStartsAfterThePointsOfThoseBeforeIt) {
    std::vector<int> offsets;
    int total = -1;
    ASSERT_EQ(ComputeGaussPointOffsets(std::vector<Element>{{4}, {9}, {3}, {1}}, offsets, total), 1);
    // 4 + 9 = 13 and 13 + 3 = 16; the last order, 1, shows only in the total.
    EXPECT_EQ(offsets, (std::vector<int>{0, 4, 13, 16}));
    EXPECT_EQ(total, 17);
}

TEST(GaussPointOffsets, AnOrderNoRuleHasLeavesNoNumbering) {
    for (int order : {-1, 10, 2147483647}) {
        std::vector<int> offsets{7};
        int total = 5;
        EXPECT_EQ(ComputeGaussPointOffsets(std::vector<Element>{{4}, {order}}, offsets, total), 0) << order;
        EXPECT_TRUE(offsets.empty());
        EXPECT_EQ(total, 0);
    }
}

}  // namespace
}  // namespace vh::fe
