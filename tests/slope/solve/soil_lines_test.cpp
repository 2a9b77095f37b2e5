/*
 * Checks how a soil line given only in part is completed from the line above it, and where the
 * extension slots of a line land. Lines are built from short point lists into slots counted from
 * 1, completed in place, then compared slot by slot. The comparison runs on past the listed
 * points, so the repeated tail is tested along with the geometry.
 */
#include "slope/solve/soil_lines.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace vh::slope {
namespace {

// A line of the given points in slots 1.., the empty slots left empty.
PolylineSlots Line(std::initializer_list<Point2> points) {
    PolylineSlots line{};
    int slot = 1;
    for (const Point2& p : points) line[slot++] = p;
    return line;
}

PolylineSlots Ground() {
    PolylineSlots ground = Line({{0, 10}, {10, 10}, {20, 5}, {30, 5}});
    RepeatLastLinePoint(ground);
    return ground;
}

// Needs at least one expected point, since the last one is the value for the remaining slots. Slot
// 0 is not compared.
void ExpectSlots(const PolylineSlots& line, std::initializer_list<Point2> expected) {
    int slot = 1;
    for (const Point2& p : expected) {
        EXPECT_FLOAT_EQ(line[slot].x, p.x) << "slot " << slot;
        EXPECT_FLOAT_EQ(line[slot].y, p.y) << "slot " << slot;
        ++slot;
    }
    // The rest repeat the last point given.
    const Point2 last = *(expected.end() - 1);
    for (; slot <= kMostLinePoints; ++slot) {
        EXPECT_FLOAT_EQ(line[slot].x, last.x) << "slot " << slot;
        EXPECT_FLOAT_EQ(line[slot].y, last.y) << "slot " << slot;
    }
}

TEST(CompleteSoilLines, CompletesALowerLineAlongTheLineAbove) {
    struct Case {
        const char* what;
        PolylineSlots above;
        PolylineSlots line;
        std::initializer_list<Point2> expected;
    };
    // Two points share x = 10, so the line drops from 10 to 6 there; their order makes (10, 6) the
    // foot.
    PolylineSlots stepped = Line({{0, 10}, {10, 10}, {10, 6}, {30, 6}});
    RepeatLastLinePoint(stepped);
    // Brace-initialising the aggregate here keeps the arrays behind the `expected` lists alive as
    // long as `cases`.
    const Case cases[] = {
        {"ends on a point of the line above: follows it to the right edge",
         Ground(),
         Line({{0, 7}, {20, 5}}),
         {{0, 7}, {20, 5}, {30, 5}}},
        {"ends in the open: extended horizontally to the ground's last x",
         Ground(),
         Line({{0, 3}, {15, 3}}),
         {{0, 3}, {15, 3}, {30, 3}}},
        {"ends at the ground's last x: its last point repeats",
         Ground(),
         Line({{0, 3}, {30, 2}}),
         {{0, 3}, {30, 2}}},
        {"ends at the foot of a vertical step: follows on after the step",
         stepped,
         Line({{0, 4}, {10, 6}}),
         {{0, 4}, {10, 6}, {30, 6}}},
        {"starts on a point of the line above: takes that line's points before it",
         Ground(),
         Line({{10, 10}, {30, 2}}),
         {{0, 10}, {10, 10}, {30, 2}}},
        {"starts at the foot of a vertical step: takes the step",
         stepped,
         Line({{10, 6}, {30, 1}}),
         {{0, 10}, {10, 10}, {10, 6}, {30, 1}}},
        {"starts in the open: begins at the ground's first x at its own height",
         Ground(),
         Line({{10, 3}, {30, 3}}),
         {{0, 3}, {10, 3}, {30, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 serves as both the ground and the line above; index 1 goes in without its last
        // point repeated, so completion has to fill the tail.
        std::vector<PolylineSlots> lines = {c.above, c.line};
        // The ground's ends set the edges; a stepped line above keeps the same ends.
        lines[0] = c.above;
        CompleteSoilLines(lines);
        ExpectSlots(lines[1], c.expected);
    }
}

TEST(CompleteSoilLines, ExtensionSlotsLieAWidthBeyondTheEnds) {
    PolylineSlots ground = Ground();
    // Each end moves out by the width at its own height: 0 - 30 = -30 at y = 10, and 30 + 30 = 60
    // at y = 5.
    ExtendLine(ground, 30.0f);
    EXPECT_FLOAT_EQ(ground[0].x, -30.0f);
    EXPECT_FLOAT_EQ(ground[0].y, 10.0f);
    EXPECT_FLOAT_EQ(ground[51].x, 60.0f);
    EXPECT_FLOAT_EQ(ground[51].y, 5.0f);
}

}  // namespace
}  // namespace vh::slope
