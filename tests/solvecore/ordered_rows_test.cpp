// Rows made on several threads range by range reach the file in the items' order, whatever the count and
// range size; a writer that fails stops the rows, and what a range throws reaches the caller.
#include "solvecore/ordered_rows.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using namespace vh::solvecore;

namespace {

// Item i gives i % 3 rows ("i.0", "i.1"): some items give none.
void MakeRows(int begin, int end, RowBlock& block) {
    for (int i = begin; i < end; ++i) {
        for (int k = 0; k < i % 3; ++k) block.Add(std::to_string(i) + "." + std::to_string(k));
    }
}

std::vector<std::string> RowsOneByOne(int count) {
    RowBlock block;
    MakeRows(0, count, block);
    std::vector<std::string> rows;
    for (std::size_t k = 0; k < block.Count(); ++k) rows.emplace_back(block.Row(k));
    return rows;
}

TEST(OrderedRowsTest, RowsComeInItemOrderWhateverTheRanges) {
    const struct {
        int count, perRange;
    } cases[] = {{37, 4}, {0, 4}, {1, 4}, {4, 4}, {5, 4}, {1000, 3}, {200, 1}, {50, 0}, {7, 4}};
    RowBlocks blocks;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.perRange << " a range");
        // The blocks of the case before serve again: what they held must not reach the rows.
        std::vector<std::string> written;
        EXPECT_TRUE(WriteRowsInOrder(
            c.count, MakeRows,
            [&written](std::string_view row) {
                written.emplace_back(row);
                return true;
            },
            blocks, c.perRange));
        EXPECT_EQ(written, RowsOneByOne(c.count));
    }
}

TEST(OrderedRowsTest, FailedRowStopsTheWriting) {
    for (const int failing : {0, 5, 40, 600}) {
        SCOPED_TRACE(failing);
        std::vector<std::string> written;
        RowBlocks blocks;
        const bool done = WriteRowsInOrder(
            1000, MakeRows,
            [&](std::string_view row) {
                if (written.size() == static_cast<std::size_t>(failing)) return false;
                written.emplace_back(row);
                return true;
            },
            blocks, 7);
        EXPECT_FALSE(done);
        const std::vector<std::string> all = RowsOneByOne(1000);
        EXPECT_EQ(written, std::vector<std::string>(all.begin(), all.begin() + failing));
    }
}

TEST(OrderedRowsTest, WhatARangeThrowsReachesTheCaller) {
    for (const int throwing : {0, 10, 95}) {
        SCOPED_TRACE(throwing);
        const auto make = [throwing](int begin, int end, RowBlock& block) {
            if (begin <= throwing && throwing < end) throw std::bad_alloc();
            MakeRows(begin, end, block);
        };
        RowBlocks blocks;
        EXPECT_THROW(WriteRowsInOrder(
                         100, make, [](std::string_view) { return true; }, blocks, 4),
                     std::bad_alloc);
    }
}

}  // namespace
