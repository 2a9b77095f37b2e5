// The drawing modes' edits of a slope problem, without a view: points put into the lists that share a
// segment, the clicks of a polyline with their limits, soil lines that start and end along the line
// above, the direction a line load takes from the pointer, and the limit markers kept on the ground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "slope/define/drawmodes/anchor_drawing.h"
#include "slope/define/drawmodes/limit_markers.h"
#include "slope/define/drawmodes/line_load_drawing.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/geometry/point_lists.h"
#include "testsupport/message_box_texts.h"

extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope {
namespace {

PointList ListOf(std::initializer_list<int> numbers) {
    PointList list{};
    int k = 0;
    for (int n : numbers) list[k++] = n;
    return list;
}

PointList Counting(int count) {
    PointList list{};
    for (int k = 0; k < count; ++k) list[k] = k + 1;
    return list;
}

TEST(InsertPointBetween, OnlyAnAdjacentPairInItsOrderOfAListWithRoomTakesThePoint) {
    PointList full49 = Counting(49);
    PointList expected49{};
    for (int k = 0; k < 49; ++k) expected49[k < 10 ? k : k + 1] = k + 1;
    expected49[10] = 99;
    const struct {
        const char* name;
        PointList list;
        int first, second;
        bool inserted;
        PointList after;
    } cases[] = {
        {"middle of three", ListOf({1, 2, 3}), 2, 3, true, ListOf({1, 2, 99, 3})},
        {"first of repeated pairs", ListOf({1, 2, 1, 2}), 1, 2, true, ListOf({1, 99, 2, 1, 2})},
        {"49 entries become 50, no terminator", full49, 10, 11, true, expected49},
        {"50 entries refuse", Counting(50), 10, 11, false, Counting(50)},
        {"pair in the other order", ListOf({1, 2, 3}), 3, 2, false, ListOf({1, 2, 3})},
        {"points not adjacent", ListOf({1, 2, 3}), 1, 3, false, ListOf({1, 2, 3})},
        {"one point", ListOf({1}), 1, 2, false, ListOf({1})},
    };
    for (const auto& c : cases) {
        PointList list = c.list;
        EXPECT_EQ(InsertPointBetween(list, c.first, c.second, 99), c.inserted) << c.name;
        EXPECT_EQ(list, c.after) << c.name;
    }
}

class DrawModesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        ResetDrawingState(state, problem);
        vh::SetActiveStringTable(&g_bravik1StringTable);
        previous = vh::test::KeepMessageBoxTexts(messages);
    }
    void TearDown() override {
        vh::SetMessageBoxHandler(previous);
        vh::SetActiveStringTable(nullptr);
    }

    int Add(double x, double y) { return AddPoint(problem, x, y) + 1; }
    void Line(std::initializer_list<int> numbers) {
        LineRecord line;
        line.points = ListOf(numbers);
        problem.lines.Append(line);
    }
    // A click at a world point as the mode's tool makes it.
    int Click(Polyline kind, double x, double y) { return OnPolylineClick(problem, state, kind, x, y); }
    std::vector<int> Points(const PointList& list) {
        return {list.begin(), list.begin() + PointListCount(list)};
    }

    SlopeProblem problem;
    SlopeDrawingState state;
    std::vector<std::string> messages;
    vh::MessageBoxHandler previous;
};

// A segment two soil lines share, drawn the same way, takes the point in both; a line that runs the
// other way along it, and the line of another table, keep theirs.
TEST_F(DrawModesTest, AnInsertClickReachesEveryListRunningAlongTheSegment) {
    const int a = Add(0, 0), b = Add(10, 0), c = Add(20, 5);
    Line({a, b, c});
    Line({a, b});
    Line({b, a});
    PiezometricLineRecord piezometric;
    piezometric.points = ListOf({a, b});
    problem.piezometricLines.Append(piezometric);
    state.Of(Polyline::SoilLines) = {1, 0, true};
    ASSERT_TRUE(InsertPointOnPolyline(problem, state, Polyline::SoilLines, 5, 0.05));
    const int d = problem.points.Count();
    EXPECT_EQ(Points(problem.lines.Slot(1).points), (std::vector<int>{a, d, b, c}));
    EXPECT_EQ(Points(problem.lines.Slot(2).points), (std::vector<int>{a, d, b}));
    EXPECT_EQ(Points(problem.lines.Slot(3).points), (std::vector<int>{b, a}));
    EXPECT_EQ(Points(problem.piezometricLines.Slot(1).points), (std::vector<int>{a, b}));
    EXPECT_NEAR(problem.points.Slot(d).y, 0, 0.02) << "on the segment, to a page unit";
    EXPECT_TRUE(problem.modified);

    // Beyond a segment's ends, or farther than the square root of half the pick distance squared, nothing.
    const int before = problem.points.Count();
    EXPECT_FALSE(InsertPointOnPolyline(problem, state, Polyline::SoilLines, -3, 0));
    double x = 5, y = 0;
    const vh::Point on = vh::framework::WorldToPage(5, 0, 1);
    vh::framework::PageToWorld(on.x, on.y + 15, &x, &y, 1);
    EXPECT_FALSE(InsertPointOnPolyline(problem, state, Polyline::SoilLines, x, y));
    EXPECT_EQ(problem.points.Count(), before);
}

TEST_F(DrawModesTest, APolylineTakesEachPointOnceAndFiftyAtMost) {
    Line({});
    state.Of(Polyline::SoilLines) = {1, 0, false};
    const int a = Add(0, 0);
    EXPECT_EQ(Click(Polyline::SoilLines, 0, 0), 1);
    EXPECT_EQ(Click(Polyline::SoilLines, 0, 0), 0) << "the same point again";
    EXPECT_EQ(Click(Polyline::SoilLines, 10, 0), 1);
    EXPECT_EQ(Points(problem.lines.Slot(1).points), (std::vector<int>{a, a + 1}));
    for (int k = 2; k < 50; ++k) ASSERT_EQ(Click(Polyline::SoilLines, 10.0 * k, 0), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Click(Polyline::SoilLines, 1000, 0), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The maximum number of points allowed per line is 50 ");
    EXPECT_EQ(PointListCount(problem.lines.Slot(1).points), 50);
}

// A crack line drawn through points that were there already changes the problem, as one through new
// points does.
TEST_F(DrawModesTest, ACrackLineThroughExistingPointsMarksTheProblemModified) {
    Add(0, 0);
    Add(10, 0);
    problem.modified = false;
    EXPECT_EQ(Click(Polyline::TensionCrack, 0, 0), 1);
    EXPECT_EQ(Click(Polyline::TensionCrack, 10, 0), 1);
    EXPECT_EQ(Points(problem.tensionCrack.points), (std::vector<int>{1, 2}));
    EXPECT_EQ(problem.points.Count(), 2);
    EXPECT_TRUE(problem.modified);
}

// Line 2 starting on a point of line 1 takes line 1 up to it; ending on another point of line 1 takes
// the rest of line 1 from there.
TEST_F(DrawModesTest, ALowerSoilLineStartsAndEndsAlongTheLineAbove) {
    const int p1 = Add(0, 100), p2 = Add(100, 100), p3 = Add(200, 100), p4 = Add(300, 100),
              p5 = Add(400, 100);
    Line({p1, p2, p3, p4, p5});
    Line({});
    state.Of(Polyline::SoilLines) = {2, 0, false};
    EXPECT_EQ(Click(Polyline::SoilLines, 100, 100), 1);
    EXPECT_EQ(Points(problem.lines.Slot(2).points), (std::vector<int>{p1, p2}));
    EXPECT_EQ(state.Of(Polyline::SoilLines).placed, 2);
    EXPECT_EQ(Click(Polyline::SoilLines, 150, 0), 1);
    const int below = problem.points.Count();
    EXPECT_EQ(Click(Polyline::SoilLines, 300, 100), 1);
    EXPECT_TRUE(FollowUpperLineToEnd(problem, state));
    EXPECT_EQ(Points(problem.lines.Slot(2).points), (std::vector<int>{p1, p2, below, p4, p5}));
}

TEST_F(DrawModesTest, DeletingMarkedPointsTakesThemOutOfEveryList) {
    const int a = Add(0, 0), b = Add(5, 0), c = Add(10, 0);
    Line({a, b, c});
    problem.tensionCrack.points = ListOf({b, c});
    problem.points.Slot(b).highlight = 1;
    problem.points.Slot(c).highlight = 1;
    ASSERT_EQ(DeleteMarkedPoints(problem), 1);
    EXPECT_EQ(problem.points.Count(), 1) << "the free slots at the end go";
    EXPECT_EQ(Points(problem.lines.Slot(1).points), (std::vector<int>{a}));
    EXPECT_EQ(PointListCount(problem.tensionCrack.points), 0);
}

// Apply places the inside point at the length and direction from the outside point; a point that a soil
// line also runs through stays where it is, and the anchor gets a point of its own.
TEST_F(DrawModesTest, AnAnchorsInsidePointMovesOnlyWhenNothingElseStandsOnIt) {
    const int out = Add(10, 10), in = Add(20, 10), shared = Add(20, 0);
    Line({shared, out});
    AnchorRecord own{1, out, in, 100, 1, 0, 0, 0};
    ASSERT_TRUE(PlaceAnchorInsidePoint(problem, own, 5, 0));
    EXPECT_EQ(own.insidePoint, in);
    EXPECT_NEAR(problem.points.Slot(in).x, 5, 1e-5)
        << "5 in the negative x direction: the anchor points along +x";
    EXPECT_NEAR(problem.points.Slot(in).y, 10, 1e-5);

    AnchorRecord onLine{2, out, shared, 100, 1, 0, 0, 0};
    problem.anchors.Append(onLine);
    ASSERT_TRUE(PlaceAnchorInsidePoint(problem, onLine, 8, 90));
    EXPECT_NE(onLine.insidePoint, shared);
    EXPECT_FLOAT_EQ(problem.points.Slot(shared).x, 20) << "the soil line's point stays";
    EXPECT_FLOAT_EQ(problem.points.Slot(shared).y, 0);
    EXPECT_NEAR(problem.points.Slot(onLine.insidePoint).x, 10, 1e-5);
    EXPECT_NEAR(problem.points.Slot(onLine.insidePoint).y, 2, 1e-5);
}

TEST(LoadDirection, AnglesFromThePointToThePointerWithAndWithoutReversing) {
    const struct {
        double dx, dy;
        bool reverse;
        double degrees;
    } cases[] = {
        {1, 1, false, 45},      {1, 1, true, 225},     {-1, -1, false, 225},
        {-1, -1, true, 45},     {1, -1, false, 315},   {1, -1, true, 135},
        {0, 2, false, 90},      {0, 2, true, 270},     {0, -2, false, 270},
        {0, -2, true, 90},      {5e-5, 0, false, 270}, {2, 0, false, 0},
        {2, 0, true, 180},      {-2, 0, false, 180},   {-2, 0, true, 0},
        {-2, 5e-5, false, 180}, {-2, 5e-5, true, 0},   {-2, 2e-4, false, 179.99427},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(LoadDirectionDegrees(c.dx, c.dy, c.reverse), c.degrees, 1e-4)
            << c.dx << ", " << c.dy << (c.reverse ? " reversed" : "");
}

TEST(LimitDrag, AMarkerStaysOnTheGroundAndTakesTheOtherAlongWhenTheyWouldCross) {
    const struct {
        const char* name;
        int side;
        double x;
        float left, right;
        int changed;
    } cases[] = {
        {"left within", 0, 12, 12, 50, 1},
        {"left before the ground", 0, -5, 0, 50, 1},
        {"left past the right marker", 0, 60, 60, 60, 3},
        {"left past the ground's end", 0, 90, 80, 80, 3},
        {"right within", 1, 45, 10, 45, 2},
        {"right past the ground's end", 1, 99, 10, 80, 2},
        {"right before the left marker", 1, 5, 5, 5, 3},
        {"right before the ground", 1, -20, 0, 0, 3},
        {"nothing moves", 1, 50, 10, 50, 0},
    };
    for (const auto& c : cases) {
        SlipSurfaceLimits limits{0, 10, 50};
        EXPECT_EQ(DragSlipLimit(limits, c.side, c.x, 0, 80), c.changed) << c.name;
        EXPECT_FLOAT_EQ(limits.leftX, c.left) << c.name;
        EXPECT_FLOAT_EQ(limits.rightX, c.right) << c.name;
        EXPECT_EQ(limits.specified, c.changed ? 1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace vh::slope
