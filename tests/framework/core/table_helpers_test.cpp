/*
 * Tests the helpers that keep a vector and a separate int count in step. They return 1 when done
 * and 0 when refused, and a refused resize changes neither the vector nor the count. The count is
 * the true number of records, since the vector of an emptied table still holds one.
 */
#include "framework/core/table_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "tests/framework/core/recording_messages.h"

using namespace vh::framework;

namespace {

struct Node {
    float x, y;
    int flags;
};

TEST(TableHelpers, ResizeZeroFillsGrowthAndKeepsOneRecordForAnEmptyTable) {
    std::vector<Node> table = {{1, 2, 3}};
    int count = 1;
    ASSERT_EQ(ResizeGlobalArray(table, 3, count), 1);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(table.size(), 3u);
    // Records already in the table survive the growth; only the added ones are zero.
    EXPECT_EQ(table[0].flags, 3);
    EXPECT_EQ(table[2].x, 0.0f);
    EXPECT_EQ(table[2].flags, 0);

    ASSERT_EQ(ResizeGlobalArray(table, 0, count), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(table.size(), 1u);
}

TEST(TableHelpers, AResizeThatCannotGetMemoryIsReportedAndChangesNothing) {
    RecordingMessages messages;
    // Records so large that no count of them fits the address space: refused before any allocation.
    std::vector<std::array<char, (std::size_t{1} << 33)>> table;
    // The count disagrees with the empty table on purpose: any write to it by the failed resize
    // would show.
    int count = 5;
    EXPECT_EQ(ResizeGlobalArray(table, std::numeric_limits<int>::max(), count), 0);
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(table.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Not enough memory available.");
}

TEST(TableHelpers, DuplicateCopiesIntoAnEmptyTargetOnly) {
    const std::vector<Node> source = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    struct Case {
        int count;
        bool targetEmpty;
        int result;
        std::size_t copied;
    };
    // The source has three records, so 4 and -1 are refused, while 2 copies just the first two. A
    // count of 0 succeeds and leaves the target empty, without the spare record a resize keeps. A
    // target that holds something is refused and keeps its one record.
    const Case cases[] = {
        {2, true, 1, 2},  {3, true, 1, 3}, {0, true, 1, 0},
        {-1, true, 0, 0}, {4, true, 0, 0}, {2, false, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<Node> target;
        int targetCount = 0;
        if (!c.targetEmpty) target.push_back({9, 9, 9}), targetCount = 1;
        EXPECT_EQ(DuplicateGlobalArray(source, c.count, target, targetCount), c.result) << c.count;
        EXPECT_EQ(target.size(), c.copied) << c.count;
        // The source records are numbered from 1, so the last one copied carries the count itself.
        // With nothing copied there is no back() to look at.
        if (c.result == 1 && c.count > 0) {
            EXPECT_EQ(targetCount, c.count);
            EXPECT_EQ(target.back().flags, c.count);
        }
    }
}

TEST(TableHelpers, ReplaceCommitsTheRebuiltTable) {
    std::vector<Node> table = {{1, 1, 1}};
    int count = 1;
    std::vector<Node> rebuilt = {{2, 2, 2}, {3, 3, 3}};
    int rebuiltCount = 2;
    ReplaceGlobalArray(table, count, rebuilt, rebuiltCount);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(table[1].flags, 3);
    // The rebuilt table is handed over, not copied: it is left empty with a count of 0.
    EXPECT_TRUE(rebuilt.empty());
    EXPECT_EQ(rebuiltCount, 0);
}

}  // namespace
