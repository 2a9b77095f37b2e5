/*
 * Checks how sketch lines, circles and arcs are made from clicks, boxed and drawn, and how flux
 * sections are picked. The click functions keep a half-finished shape in g_sketchTools and add it
 * to its table with the last click. The drawing tests fill the tables directly and read back what
 * a RecordingDc recorded. Tables and tool state are globals, so the fixture resets them before
 * each test. Expected page positions mostly come from WorldToPage, which keeps the scale out of
 * the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "definecore/meshattributes/flux_sections.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/picking.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketch/sketch_tools.h"
#include "platform/gdi/recording_dc.h"
#include "tests/framework/page/fake_view.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace {

class SketchShapes : public ::testing::Test {
  protected:
    void SetUp() override {
        StartPage();
        ResetSketchTables();
        // Clicks counted by one test would otherwise complete a shape in the next.
        g_sketchTools = SketchToolState{};
        g_fluxSections.Clear();
        g_modified = 0;
    }
    FakeView view{800, 600};
};

// The arc runs counterclockwise from p1 to p2 at p1's distance from the centre, and its box takes
// in each axis crossing on the way. From 60 to 30 degrees it passes all four, with radius
// sqrt(50*50 + 86*86) = 99.48, hence 99 on every side.
TEST(ArcPageBox, SpansTheQuadrantsTheArcPasses) {
    const vh::Point c{0, 0};
    struct Case {
        const char* name;
        vh::Point p1, p2;
        vh::Rect box;  // left, top (y max), right, bottom (y min)
    } cases[] = {
        {"a quarter within quadrant 1", {100, 0}, {0, 100}, {0, 100, 100, 0}},
        {"from 60 to 30 degrees goes all the way round", {50, 86}, {86, 50}, {-99, 99, 99, -99}},
        {"the far end is brought onto the circle", {100, 0}, {-200, 0}, {-100, 100, 100, 0}},
        {"an end on the start's ray is a whole circle", {100, 0}, {200, 0}, {-100, 100, 100, -100}},
        {"from 270 round through 0 to 90 degrees", {0, -100}, {0, 100}, {0, 100, 100, -100}},
        {"from 90 round through 180 and 270 to 0 degrees", {0, 100}, {100, 0}, {-100, 100, 100, -100}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(ArcPageBox(c, k.p1, k.p2), k.box);
    }
    // A second end clicked on the centre gives the direction of the raw point: no division by zero.
    EXPECT_EQ(ArcPageBox(c, vh::Point{100, 0}, c), (vh::Rect{0, 0, 100, 0}));
}

TEST_F(SketchShapes, LinesChainFromClickToClick) {
    vh::Point page;
    // The first click only sets the start, so the table stays empty; the three clicks after it add
    // one line each.
    EXPECT_EQ(AddSketchLinePoint(1, 1, &page), 1);
    EXPECT_EQ(page, WorldToPage(1, 1, 1));
    EXPECT_EQ(g_sketchLines.Count(), 0);
    EXPECT_EQ(AddSketchLinePoint(2, 1, &page), 1);
    EXPECT_EQ(AddSketchLinePoint(2, 3, &page), 1);
    EXPECT_EQ(AddSketchLinePoint(0, 3, &page), 1);
    ASSERT_EQ(g_sketchLines.Count(), 3);
    const SketchLine& second = g_sketchLines.Slot(2);
    EXPECT_EQ(second.number, 2);
    EXPECT_FLOAT_EQ(second.x1, 2);  // it starts where the first ended
    EXPECT_FLOAT_EQ(second.y1, 1);
    EXPECT_FLOAT_EQ(second.y2, 3);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(3).x1, 2);
    // The count rests at 2 while a chain runs, because the end of one line is already the start of
    // the next.
    EXPECT_EQ(g_sketchTools.lineClicks, 2);
    EXPECT_EQ(g_modified, 1);
    // A new start begins afresh.
    StartSketchLines();
    AddSketchLinePoint(5, 5, &page);
    EXPECT_EQ(g_sketchLines.Count(), 3);
}

TEST_F(SketchShapes, CirclesAndArcsTakeTheirClicksAndFillFreeSlots) {
    vh::Point page;
    g_sketchCircles.Append(SketchCircle{1, 0, 0, 1, 0, 0});
    g_sketchCircles.Append(SketchCircle{2, 0, 0, 1, 0, 0});
    // Leaves slot 1 free in front of a used slot 2: the new circle must take slot and number 1,
    // not 3.
    g_sketchCircles.Delete(1);
    AddSketchCirclePoint(3, 3, &page);
    EXPECT_EQ(g_sketchTools.circleClicks, 1);
    AddSketchCirclePoint(4, 3, &page);
    // A finished circle sets the count back to 0, so the next click is a new centre; circles do
    // not chain as lines do.
    EXPECT_EQ(g_sketchTools.circleClicks, 0);
    EXPECT_EQ(g_sketchTools.lastAdded, 1);
    const SketchCircle& circle = g_sketchCircles.Slot(1);
    EXPECT_EQ(circle.number, 1);
    EXPECT_FLOAT_EQ(circle.centreX, 3);
    EXPECT_FLOAT_EQ(circle.pointX, 4);

    // With snapping on, the centre and first end go to the grid, the second end stays as clicked.
    g_gridSnap = 1;
    g_gridSpacing[0] = g_gridSpacing[1] = 1;
    AddSketchArcPoint(2.2, 2.1, &page);
    AddSketchArcPoint(3.9, 2.2, &page);
    EXPECT_EQ(g_sketchArcs.Count(), 0);
    AddSketchArcPoint(2.3, 3.7, &page);
    ASSERT_EQ(g_sketchArcs.Count(), 1);
    const SketchArc& arc = g_sketchArcs.Slot(1);
    EXPECT_FLOAT_EQ(arc.centreX, 2);
    EXPECT_FLOAT_EQ(arc.centreY, 2);
    EXPECT_FLOAT_EQ(arc.x1, 4);
    EXPECT_FLOAT_EQ(arc.y1, 2);
    // The second end only gives a direction, so it is stored off the circle: it lies 1.73 from the
    // centre, while the radius is 2.
    EXPECT_FLOAT_EQ(arc.x2, 2.3f);
    EXPECT_FLOAT_EQ(arc.y2, 3.7f);
    EXPECT_EQ(g_sketchTools.arcClicks, 0);
}

TEST_F(SketchShapes, DrawnWhereTheyMeetTheClip) {
    g_sketchLines.Append(SketchLine{1, 1, 1, 3, 1, 0});
    g_sketchLines.Append(SketchLine{2, 1, 50, 3, 50, 0});
    g_sketchCircles.Append(SketchCircle{1, 2, 2, 2, 2, 0});  // clicked on its centre: radius 0
    g_sketchArcs.Append(SketchArc{1, 2, 2, 3, 2, 2, 3, 0});
    const vh::Point a = WorldToPage(1, 1, 1);
    const vh::Point b = WorldToPage(3, 1, 1);
    // A clip just above the first line: only its box grown by one unit meets it.
    const vh::Rect clip{a.x - 500, a.y + 1, b.x + 500, a.y + 1000};
    vh::RecordingDc dc;
    DrawSketchShapes(dc, clip, 1);
    std::vector<vh::DrawCall> calls = dc.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, vh::DrawOp::Line);
    EXPECT_EQ(calls[0].points, (std::vector<vh::Point>{a, b}));
    EXPECT_EQ(calls[0].state.pen, (vh::Pen{PS_SOLID, 1, 0x02000000}));
    EXPECT_EQ(calls[0].state.brush.style, BS_NULL);
    const vh::Point c = WorldToPage(2, 2, 1);
    EXPECT_EQ(calls[1].op, vh::DrawOp::Ellipse);
    EXPECT_EQ(calls[1].rect, (vh::Rect{c.x, c.y, c.x, c.y}));
    EXPECT_EQ(calls[2].op, vh::DrawOp::Pixel);
    EXPECT_EQ(calls[2].points[0], c);
    EXPECT_EQ(calls[2].color, kSketchCentreColour);
    EXPECT_EQ(calls[3].op, vh::DrawOp::Arc);
    const vh::Point p1 = WorldToPage(3, 2, 1);
    // The first end is level with the centre, so the difference in x is the whole radius.
    const int r = p1.x - c.x;
    // The arc is drawn with the box of its full circle, not the smaller box around the part it
    // covers.
    EXPECT_EQ(calls[3].rect, (vh::Rect{c.x - r, c.y + r, c.x + r, c.y - r}));
    EXPECT_EQ(calls[3].points, (std::vector<vh::Point>{p1, WorldToPage(2, 3, 1)}));
    // A clip one unit further up misses the first line; the second line lies far above both.
    vh::RecordingDc missed;
    DrawSketchShapes(missed, vh::Rect{clip.left, a.y + 2, clip.right, a.y + 3}, 1);
    EXPECT_TRUE(std::none_of(missed.Calls().begin(), missed.Calls().end(),
                             [](const vh::DrawCall& call) { return call.op == vh::DrawOp::Line; }));
}

TEST_F(SketchShapes, ShapesReachingBeyondTheCoordinateRangeAreDrawnWhereTheyCrossTheClip) {
    // Ends far off the page sit at the ends of the coordinate range; the boxes around them must not wrap.
    g_sketchLines.Append(SketchLine{1, -1e30f, 1, 1e30f, 1, 0});
    g_sketchCircles.Append(SketchCircle{1, 2, 2, 1e30f, 2, 0});
    const vh::Point c = WorldToPage(2, 2, 1);
    const vh::Rect clip{c.x - 1000, c.y - 1000, c.x + 1000, c.y + 1000};
    vh::RecordingDc dc;
    DrawSketchShapes(dc, clip, 1);
    const std::vector<vh::DrawCall> calls = dc.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, vh::DrawOp::Line);
    EXPECT_EQ(calls[0].points, (std::vector<vh::Point>{WorldToPage(-1e30f, 1, 1), WorldToPage(1e30f, 1, 1)}));
    EXPECT_EQ(calls[1].op, vh::DrawOp::Ellipse);
    EXPECT_LT(calls[1].rect.left, clip.left);
    // The right side stops at the largest 32-bit value. A sum that wrapped would turn negative,
    // and the circle would seem to lie left of the clip.
    EXPECT_EQ(calls[1].rect.right, INT32_MAX);
    // The box has its largest y in top, the clip has it in bottom. These two checks therefore say
    // that the box reaches past the clip both upwards and downwards.
    EXPECT_GT(calls[1].rect.top, clip.bottom);
    EXPECT_LT(calls[1].rect.bottom, clip.top);
    EXPECT_EQ(calls[2].op, vh::DrawOp::Pixel);
}

TEST_F(SketchShapes, CircleAndArcBoxesInEveryKind) {
    g_sketchCircles.Append(SketchCircle{1, 2, 2, 3, 2, 0});
    g_sketchArcs.Append(SketchArc{1, 2, 2, 3, 2, 2, 5, 0});  // a quarter from 0 to 90 degrees
    const vh::Point c = WorldToPage(2, 2, 1);
    const int r = WorldToPage(3, 2, 1).x - c.x;
    vh::Rect page;
    GetCircleRect(1, kSketchPageRect, &page, nullptr);
    EXPECT_EQ(page, (vh::Rect{c.x - r, c.y + r, c.x + r, c.y - r}));
    float world[4];
    GetArcRect(1, kSketchWorldRect, nullptr, world);
    // The second end is 3 units above the centre but the radius is 1, so the arc stops at (2, 3)
    // and the box runs from 2 to 3 both ways, low corner first. The tolerance allows for rounding
    // to whole page units.
    EXPECT_NEAR(world[0], 2, 0.02);
    EXPECT_NEAR(world[1], 2, 0.02);
    EXPECT_NEAR(world[2], 3, 0.02);
    EXPECT_NEAR(world[3], 3, 0.02);
    vh::Rect device;
    GetArcRect(1, kSketchDeviceRect, &device, nullptr);
    // Device y grows downwards, so top is the smaller value here, the reverse of the page box.
    EXPECT_LT(device.top, device.bottom);
    vh::Rect untouched{1, 2, 3, 4};
    // There is no circle 7, and the output keeps its old contents; a caller cannot tell this from
    // the rectangle alone.
    GetCircleRect(7, kSketchPageRect, &untouched, nullptr);
    EXPECT_EQ(untouched, (vh::Rect{1, 2, 3, 4}));
}

TEST_F(SketchShapes, AFluxSectionIsPickedWithinTwentyPageUnits) {
    double x = 0, y = 0;
    int section = 7, segment = 7;
    // With no flux sections the result is -1 and the section index is left alone; below, 0 means
    // the nearest one is too far away and 1 that it is picked.
    EXPECT_EQ(FindNearestFluxSectionSegment(&x, &y, &section, &segment), -1);
    EXPECT_EQ(section, 7);

    FluxSectionRecord flux;
    flux.number = 1;
    flux.segments = {LineSegment{0, 0, 2, 0}, LineSegment{2, 0, 4, 0}};
    g_fluxSections.Append(flux);
    // World (3, 0) is the middle of the second segment, well away from the joint at x = 2, so the
    // answer is section 0, segment 1, both counted from 0.
    const vh::Point on = WorldToPage(3, 0, 1);
    struct Case {
        int above;
        int result;
    } cases[] = {{20, 1}, {21, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.above);
        PageToWorld(on.x, on.y + k.above, &x, &y, 1);
        EXPECT_EQ(FindNearestFluxSectionSegment(&x, &y, &section, &segment), k.result);
        EXPECT_EQ(section, 0);
        EXPECT_EQ(segment, 1);
    }
    PageToWorld(on.x, on.y + 20, &x, &y, 1);
    // Emptied so that the count below covers this one call.
    view.cursor.clear();
    FindNearestFluxSectionSegment(&x, &y, &section, &segment);
    EXPECT_NEAR(y, 0, 0.02);  // onto the section, within a page unit
    EXPECT_EQ(view.cursor.size(), 1u);
}

}  // namespace
