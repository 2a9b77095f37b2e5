#include "framework/edgelist/edge_sort.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vh::framework {
namespace {

struct Side {
    int node1 = 0;
    int node2 = 0;
    int tag = 0;  // the record's place before the sort, or what a fold gathered
    bool operator==(const Side&) const = default;
};

std::vector<std::pair<int, int>> Pairs(const std::vector<Side>& sides) {
    std::vector<std::pair<int, int>> pairs;
    for (const Side& s : sides) pairs.emplace_back(s.node1, s.node2);
    return pairs;
}

TEST(EdgeSort, OrdersByNodePairKeepingTheOrderOfEqualPairs) {
    // Small node numbers take the counted path; numbers far past the list's size and negative ones the
    // general sort. Both must give one order, equal pairs in list order.
    struct Case {
        const char* name;
        int offset;
    };
    const Case cases[] = {{"counted", 0}, {"far past the size", 1000000}, {"negative", -50}};
    for (const Case& c : cases) {
        std::vector<Side> sides;
        // Forty records on one first node exceed the short insertion run; the pair (2, 5) comes three times.
        for (int i = 0; i < 40; ++i) sides.push_back({c.offset + 1, c.offset + 40 - i, 0});
        sides.push_back({c.offset + 2, c.offset + 5, 0});
        sides.push_back({c.offset + 0, c.offset + 9, 0});
        sides.push_back({c.offset + 2, c.offset + 5, 0});
        sides.push_back({c.offset + 2, c.offset + 3, 0});
        sides.push_back({c.offset + 2, c.offset + 5, 0});
        for (int i = 0; i < static_cast<int>(sides.size()); ++i) sides[i].tag = i;
        SortEdgesByNodes(sides);
        ASSERT_TRUE(std::is_sorted(sides.begin(), sides.end(), EdgeBeforeByNodes<Side>)) << c.name;
        ASSERT_EQ(sides.size(), 45u) << c.name;
        EXPECT_EQ(sides.front().tag, 41) << c.name;
        const std::vector<int> runOfTwoFive = {sides[42].tag, sides[43].tag, sides[44].tag};
        EXPECT_EQ(runOfTwoFive, (std::vector<int>{40, 42, 44})) << c.name;
    }
}

TEST(EdgeSort, FoldsEachDuplicateIntoTheFirstOfItsRunInListOrder) {
    std::vector<Side> sides = {{3, 4, 1}, {1, 2, 1}, {3, 4, 10}, {1, 2, 2}, {3, 4, 100}, {5, 6, 7}};
    std::vector<std::pair<int, int>> calls;  // (first's tag when called, duplicate's tag)
    ASSERT_EQ(SortAndMergeEdges(sides,
                                [&](Side& first, const Side& duplicate) {
                                    calls.emplace_back(first.tag, duplicate.tag);
                                    first.tag += duplicate.tag;
                                    return true;
                                }),
              1);
    EXPECT_EQ(sides, (std::vector<Side>{{1, 2, 3}, {3, 4, 111}, {5, 6, 7}}));
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}, {1, 10}, {11, 100}}));
}

TEST(EdgeSort, AFoldThatStopsLeavesEveryRecordInPlace) {
    std::vector<Side> sides = {{1, 2, 1}, {1, 2, 2}, {3, 4, 3}, {3, 4, 4}};
    int folds = 0;
    EXPECT_EQ(SortAndMergeEdges(sides, [&](Side&, const Side&) { return ++folds < 2; }), 0);
    EXPECT_EQ(Pairs(sides), (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}, {3, 4}, {3, 4}}));
}

TEST(EdgeSort, AnEmptyListAndAListWithoutDuplicatesStayAsTheyAre) {
    std::vector<Side> empty;
    auto never = [](Side&, const Side&) {
        ADD_FAILURE() << "no duplicate to fold";
        return true;
    };
    EXPECT_EQ(SortAndMergeEdges(empty, never), 1);
    EXPECT_TRUE(empty.empty());
    std::vector<Side> distinct = {{2, 3, 0}, {1, 4, 1}, {1, 2, 2}};
    EXPECT_EQ(SortAndMergeEdges(distinct, never), 1);
    EXPECT_EQ(Pairs(distinct), (std::vector<std::pair<int, int>>{{1, 2}, {1, 4}, {2, 3}}));
}

}  // namespace
}  // namespace vh::framework
