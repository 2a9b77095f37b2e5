// Where a section line meets an element edge, the chord it cuts through an element and the sides of that
// chord the element's nodes lie on.
#include "fe/section_geometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vh::fe;

namespace {

TEST(IntersectLineSegmentsTest, MeetsWhereBothSegmentsReach) {
    const struct {
        const char* what;
        // Each segment is x, y of its start followed by x, y of its end.
        float p[4], q[4];
        // Meeting needs a single crossing within both segments. The lines y = x and x + y = 3
        // cross at (1.5, 1.5), past the end of both, so the answer is 0. Overlapping verticals,
        // and a point lying on the other segment, also count as not meeting.
        int meets;
        float x, y;
    } cases[] = {
        {"shared end point", {0, 0, 1, 1}, {1, 1, 2, 0}, 1, 1, 1},
        {"crossing diagonals", {0, 0, 2, 2}, {0, 2, 2, 0}, 1, 1, 1},
        {"lines crossing beyond both", {0, 0, 1, 1}, {3, 0, 2, 1}, 0, 0, 0},
        {"parallel slanted", {0, 0, 1, 1}, {0, 1, 1, 2}, 0, 0, 0},
        {"vertical meets horizontal", {1, -1, 1, 1}, {0, 0, 2, 0}, 1, 1, 0},
        {"vertical above horizontal", {1, 1, 1, 2}, {0, 0, 2, 0}, 0, 0, 0},
        {"horizontal meets slanted", {0, 1, 2, 1}, {0, 0, 2, 2}, 1, 1, 1},
        {"slanted meets vertical", {0, 0, 2, 1}, {1, -1, 1, 3}, 1, 1, 0.5f},
        {"two verticals", {1, 0, 1, 2}, {1, 1, 1, 3}, 0, 0, 0},
        {"a point", {1, 1, 1, 1}, {0, 0, 2, 2}, 0, 0, 0},
        {"touching at an end", {0, 0, 1, 0}, {1, -1, 1, 1}, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float x = -99, y = -99;
        EXPECT_EQ(IntersectLineSegments(c.p[0], c.p[1], c.p[2], c.p[3], c.q[0], c.q[1], c.q[2], c.q[3], x, y),
                  c.meets);
        if (c.meets) {
            EXPECT_FLOAT_EQ(x, c.x);
            EXPECT_FLOAT_EQ(y, c.y);
        }
    }
}

// A unit square element, corners 1 (1, 1), 2 (0, 1), 3 (0, 0), 4 (1, 0), its nodes' x and y in arrays of
// their own.
struct SquareElement {
    float x[4] = {1, 0, 0, 1};
    float y[4] = {1, 1, 0, 0};
    int32_t nodes[8] = {1, 2, 3, 4, 0, 0, 0, 0};
    NodeTableView Table() const { return {{x, sizeof(float)}, {y, sizeof(float)}}; }
};

TEST(SectionChordTest, FollowsTheSectionsDirectionAndSortsTheNodes) {
    const struct {
        const char* what;
        // A section is a chain of segments. One that ends inside the element crosses its edge once
        // and gives no chord; the bent one leaves through its second segment, and its chord runs
        // straight from entry to exit.
        std::vector<SectionLine> lines;
        bool cut;
        SectionChord chord;
        // Node numbers by slot, with 0 where the node is not on the left. Going up at x = 0.5,
        // nodes 2 and 3 at x = 0 are on the left; going down, nodes 1 and 4 are.
        std::vector<int> left;
    } cases[] = {
        {"upwards", {{0.5f, -1, 0.5f, 2}}, true, {0.5f, 0, 0.5f, 1}, {0, 2, 3, 0, 0, 0, 0, 0}},
        {"downwards", {{0.5f, 2, 0.5f, -1}}, true, {0.5f, 1, 0.5f, 0}, {1, 0, 0, 4, 0, 0, 0, 0}},
        {"ending inside", {{0.5f, -1, 0.5f, 0.5f}}, false, {}, {}},
        {"passing by", {{2, -1, 2, 2}}, false, {}, {}},
        {"bent inside",
         {{0.5f, -1, 0.5f, 0.5f}, {0.5f, 0.5f, 2, 0.5f}},
         true,
         {0.5f, 0, 1, 0.5f},
         {1, 2, 3, 0, 0, 0, 0, 0}},
    };
    const SquareElement square;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SectionChord chord;
        ASSERT_EQ(CutSectionChord(c.lines, square.nodes, square.Table(), chord), c.cut);
        if (!c.cut) continue;
        EXPECT_FLOAT_EQ(chord.xa, c.chord.xa);
        EXPECT_FLOAT_EQ(chord.ya, c.chord.ya);
        EXPECT_FLOAT_EQ(chord.xb, c.chord.xb);
        EXPECT_FLOAT_EQ(chord.yb, c.chord.yb);
        // Left without initial values, so the call has to fill all eight places, unused slots
        // included.
        int left[8], right[8];
        SortNodesAroundChord(chord, square.nodes, square.Table(), left, right);
        EXPECT_EQ(std::vector<int>(left, left + 8), c.left);
        // With left already compared, the sum fixes right as well: upwards, slot 1 must be 0 + 1
        // and slot 2 must be 2 + 0.
        for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(left[slot] + right[slot], square.nodes[slot]);
    }
}

}  // namespace
