// Tables made anew in huge pages keep what they held and take what they are given, small or large.
#include "linalg/huge_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using vh::linalg::AssignInHugePages;
using vh::linalg::kHugePageTableBytes;
using vh::linalg::PopulatePages;
using vh::linalg::ReserveInHugePages;

// Counts below and well above the size from which the advice is given.
const std::size_t kCounts[] = {0, 1, 1000, kHugePageTableBytes / sizeof(int32_t) + 12345};

TEST(HugePageTables, GrowingKeepsTheRecordsAndAssigningReplacesThem) {
    for (const std::size_t count : kCounts) {
        std::vector<int32_t> table(count / 2 + 1);
        std::iota(table.begin(), table.end(), 7);
        const std::vector<int32_t> before = table;
        ReserveInHugePages(table, count + 1);
        EXPECT_GE(table.capacity(), count + 1);
        EXPECT_EQ(table, before) << count;

        AssignInHugePages(table, count, int32_t{-3});
        ASSERT_EQ(table.size(), count);
        EXPECT_EQ(std::count(table.begin(), table.end(), -3), static_cast<std::ptrdiff_t>(count));
        // Smaller again: the room stays and the values are the new ones.
        const std::size_t capacity = table.capacity();
        AssignInHugePages(table, count / 3, int32_t{5});
        EXPECT_EQ(table.capacity(), capacity);
        EXPECT_EQ(table, std::vector<int32_t>(count / 3, 5));
    }
}

// Mapping a range ahead of its filling is only advice: what the range holds stays, whether it begins on a
// page or not, and the bytes either side are not touched.
TEST(HugePageTables, PopulatingARangeKeepsWhatItHolds) {
    for (const std::size_t count : kCounts) {
        std::vector<int32_t> table(count + 2);
        std::iota(table.begin(), table.end(), -11);
        const std::vector<int32_t> before = table;
        PopulatePages(table.data() + 1, count * sizeof(int32_t));
        EXPECT_EQ(table, before) << count;
    }
    PopulatePages(nullptr, kHugePageTableBytes);
    // A block large enough to be brought in by several threads, whose pieces meet inside it.
    std::vector<int32_t> large((std::size_t{70} << 20) / sizeof(int32_t) + 3);
    std::iota(large.begin(), large.end(), 5);
    PopulatePages(large.data() + 1, (large.size() - 2) * sizeof(int32_t));
    bool kept = true;
    for (std::size_t i = 0; i < large.size(); ++i) kept = kept && large[i] == static_cast<int32_t>(i + 5);
    EXPECT_TRUE(kept);
}

}  // namespace
