// The stress display's side table: searched by node pair in either order, built by appending and one
// sort, the records of a side merged with both their elements, a third element that repeats a kept
// element's corners given up and deleted, records removed.
#include "stress/contour/stress_result_edges.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vh::stress;

namespace {

// Builds small element lists, turns them into raw side records and checks how the side table is
// searched, merged and trimmed. Grid makes the elements and SidesOf appends one record per element
// side, so a side between two cells appears twice. SortStressResultEdgeList then orders and merges
// that raw list in place and may change the elements too, which is why tests that need the input
// again copy it first. FindStressEdgeByNodes is used on lists already in node order, and the
// position it gives is the index used to read a record.
struct Element {
    std::int32_t number = 0;
    std::int32_t nodes[8] = {};
};

// The smaller node goes first whatever order the caller gives, so the two records of a shared side
// carry the same node pair and can be recognised as one side.
StressResultEdge Side(int a, int b, int element) {
    StressResultEdge e;
    e.node1 = std::min(a, b);
    e.node2 = std::max(a, b);
    e.element1 = element;
    return e;
}

// Every side of the elements appended, unsorted.
std::vector<StressResultEdge> SidesOf(const std::vector<Element>& elements) {
    std::vector<StressResultEdge> sides;
    for (const Element& e : elements) {
        for (int k = 0; k < 4 && e.nodes[k] != 0; ++k) {
            // The side closes on the first corner after the fourth node or where the next slot is
            // 0, so a triangle 1 2 5 0 gives 1-2, 2-5 and 5-1. Testing k == 3 first keeps the
            // fifth slot from being taken as a corner.
            const int next = k == 3 || e.nodes[k + 1] == 0 ? e.nodes[0] : e.nodes[k + 1];
            sides.push_back(Side(e.nodes[k], next, e.number));
        }
    }
    return sides;
}

std::vector<Element> Grid(int rows, int columns) {
    std::vector<Element> elements;
    for (int i = 0; i < rows; ++i) {
        for (int k = 0; k < columns; ++k) {
            // The number of nodes ahead of the cell's first corner. In a grid of 1 row and 2
            // columns the second cell has b = 1 and corners 2, 3, 6, 5.
            const int b = i * (columns + 1) + k;
            Element e;
            e.number = static_cast<int>(elements.size()) + 1;
            e.nodes[0] = b + 1;
            e.nodes[1] = b + 2;
            e.nodes[2] = b + columns + 3;
            e.nodes[3] = b + columns + 2;
            elements.push_back(e);
        }
    }
    return elements;
}

TEST(StressResultEdgesTest, TheSearchFindsAPairInEitherOrderAndWhereAMissingOneBelongs) {
    std::vector<StressResultEdge> edges = {Side(1, 2, 1), Side(3, 5, 1), Side(3, 7, 2), Side(8, 9, 2)};
    struct Case {
        int a, b;
        int found, position;
    };
    // A missing pair reports the index where it would be inserted: 3-6 falls between 3-5 and 3-7
    // at 2, and 9-10 goes past the last record at 4.
    const Case cases[] = {{5, 3, 1, 1},  {3, 5, 1, 1}, {9, 8, 1, 3}, {0, 1, 0, 0},
                          {9, 10, 0, 4}, {3, 6, 0, 2}, {2, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
        int position = -1;
        EXPECT_EQ(FindStressEdgeByNodes(c.a, c.b, edges, position), c.found);
        EXPECT_EQ(position, c.position);
    }
    std::vector<StressResultEdge> empty;
    int position = -1;
    EXPECT_EQ(FindStressEdgeByNodes(4, 2, empty, position), 0);
    EXPECT_EQ(position, 0);
}

TEST(StressResultEdgesTest, AGridsSidesSortedAndMergedAreOnePerSideWithTheirElements) {
    for (const auto& [rows, columns] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{4, 4}}) {
        SCOPED_TRACE(::testing::Message() << rows << " x " << columns);
        std::vector<Element> elements = Grid(rows, columns);
        std::vector<StressResultEdge> edges = SidesOf(elements);
        ASSERT_EQ(SortStressResultEdgeList(edges, elements, false), 0);
        // For 1 x 2 this is 1 * 3 + 2 * 2 = 7, against 8 appended records, as side 2-5 was
        // appended by both cells.
        EXPECT_EQ(edges.size(), static_cast<std::size_t>(rows * (columns + 1) + columns * (rows + 1)));
        for (const StressResultEdge& e : edges) {
            EXPECT_TRUE(e.element2 == 0 || e.element1 < e.element2);
        }
    }
    std::vector<Element> two = Grid(1, 2);
    std::vector<StressResultEdge> edges = SidesOf(two);
    ASSERT_EQ(SortStressResultEdgeList(edges, two, false), 0);
    int position = 0;
    ASSERT_EQ(FindStressEdgeByNodes(5, 2, edges, position), 1);
    EXPECT_EQ(edges[position].element1, 1);
    EXPECT_EQ(edges[position].element2, 2);
}

TEST(StressResultEdgesTest, AThirdElementRepeatingAKeptElementsCornersIsDeleted) {
    std::vector<Element> elements = Grid(1, 2);
    Element repeat = elements[0];
    repeat.number = 3;
    // Corners 1 2 5 4 become 2 5 4 1, so the last side appended for the repeat is 1-2, the one
    // that back() marks below.
    std::rotate(repeat.nodes, repeat.nodes + 1, repeat.nodes + 4);  // the same corners, in another order
    elements.push_back(repeat);
    std::vector<StressResultEdge> edges = SidesOf({elements[0], elements[1]});
    ASSERT_EQ(SortStressResultEdgeList(edges, elements, false), 0);
    std::vector<StressResultEdge> withRepeat = edges;
    // Side 2-5 already has elements 1 and 2, so the repeat is a third element there.
    for (const StressResultEdge& e : SidesOf({repeat})) withRepeat.push_back(e);
    withRepeat.back().side.structuralType = kStructuralElement;  // its side 1-2 carries a beam

    std::vector<Element> kept = elements;
    std::vector<StressResultEdge> keptEdges = withRepeat;
    // With true as last argument the call returns 0 and the repeated element keeps its number.
    EXPECT_EQ(SortStressResultEdgeList(keptEdges, kept, true), 0);
    EXPECT_EQ(kept[2].number, 3);

    EXPECT_EQ(SortStressResultEdgeList(withRepeat, elements, false), 1);
    // A deleted element keeps its slot and is marked by number 0.
    EXPECT_EQ(elements[2].number, 0);
    EXPECT_EQ(withRepeat.size(), 7u);
    int position = 0;
    ASSERT_EQ(FindStressEdgeByNodes(1, 2, withRepeat, position), 1);
    EXPECT_EQ(withRepeat[position].element1, 1);
    EXPECT_EQ(withRepeat[position].element2, 0);
    // The beam came in on the deleted element's record and still stays with the side.
    EXPECT_EQ(withRepeat[position].side.structuralType, kStructuralElement);
    ASSERT_EQ(FindStressEdgeByNodes(2, 5, withRepeat, position), 1);
    EXPECT_EQ(withRepeat[position].element1, 1);
    EXPECT_EQ(withRepeat[position].element2, 2);
}

TEST(StressResultEdgesTest, RecordsAreRemovedOnceEachTheOthersKeptInOrder) {
    std::vector<StressResultEdge> edges = {Side(1, 2, 1), Side(2, 3, 1), Side(3, 4, 1), Side(4, 5, 1)};
    // Indexes refer to the list as passed in: 0 and 2 go, the second 2 removes nothing more, and 9
    // and -1 lie outside the list and are ignored.
    ASSERT_EQ(RemoveStressEdgeRecords(edges, {2, 0, 2, 9, -1}), 1);
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0].node1, 2);
    EXPECT_EQ(edges[1].node1, 4);
    ASSERT_EQ(RemoveStressEdgeRecords(edges, {0, 1}), 1);
    EXPECT_TRUE(edges.empty());
    ASSERT_EQ(InsertStressEdgeRecord(edges, Side(6, 2, 1), 0), 1);
    EXPECT_EQ(edges[0].node1, 2);
}

}  // namespace
