// Bravik DEFINE's Modify Objects over a small problem: moving, scaling and deleting points with what
// follows them, and the one-level undo that puts the problem back exactly.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/undo_flow.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "platform/base/string_table.h"
#include "platform/ui/messages.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/modify/slope_modify_dialog.h"
#include "slope/define/modify/slope_modify_edits.h"
#include "slope/define/modify/slope_modify_undo.h"
#include "slope/define/modify/slope_object_kinds.h"
#include "slope/files/slope_geometry.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope {
namespace {

PointList List(std::initializer_list<int> numbers) {
    PointList l{};
    int i = 0;
    for (int n : numbers) l[i++] = n;
    return l;
}

// What Modify Objects may change, in a form two problems compare by.
struct Shape {
    std::vector<std::tuple<int, float, float>> points;
    std::vector<PointList> lists;
    std::vector<std::tuple<int, int, float, float>> anchors;
    float leftLimit, rightLimit;
    std::vector<int> corners;
    bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const SlopeProblem& p) {
    Shape s;
    for (const SlopePointRecord& r : p.points.Slots()) s.points.emplace_back(r.number, r.x, r.y);
    for (const LineRecord& r : p.lines.Slots()) s.lists.push_back(r.points);
    for (const PressureLineRecord& r : p.pressureLines.Slots()) s.lists.push_back(r.points);
    s.lists.push_back(p.tensionCrack.points);
    for (const AnchorRecord& a : p.anchors.Slots())
        s.anchors.emplace_back(a.outsidePoint, a.insidePoint, a.bondEndX, a.bondEndY);
    s.leftLimit = p.limits.leftX;
    s.rightLimit = p.limits.rightX;
    const SlipRadiusDefinition& r = p.radius;
    s.corners = {r.upperLeft, r.lowerLeft, r.lowerRight, r.upperRight, r.topLeft, r.topRight, p.axisPoint};
    return s;
}

class SlopeModify : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik1StringTable);
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        SlopeViewFlags()[kViewPoints] = 1;
        // Ground 1-2-3 over line 4-5, a pressure line and an anchor on the ground, the limits on it,
        // the radius below it.
        for (auto [x, y] : {std::pair{0.f, 10.f},
                            {20.f, 10.f},
                            {40.f, 0.f},
                            {0.f, -5.f},
                            {40.f, -5.f},
                            {5.f, 10.f},
                            {15.f, 10.f},
                            {30.f, 3.f},
                            {10, 2},
                            {30, 2},
                            {10, 0},
                            {30, 0}})
            AddPoint(problem, x, y);
        problem.lines.Append({0, List({1, 2, 3})});
        problem.lines.Append({0, List({4, 5})});
        problem.pressureLines.Append({0, List({6, 2, 7}), 5, 0});
        AnchorRecord anchor;
        anchor.outsidePoint = 8;
        anchor.insidePoint = 2;
        anchor.bondedLength = 2;
        LocateAnchorPoint(problem.points, anchor);
        problem.anchors.Append(anchor);
        problem.limits = {1, 5, 35};
        problem.radius = {9, 10, 11, 12, 2, 9, 10};
        InstallSlopeModifyObjects(problem);
        ASSERT_EQ(SlopeModifyUndo(problem).Init(), 1);
    }
    void TearDown() override {
        SlopeModifyUndo(problem).Free();
        vh::SetActiveStringTable(nullptr);
    }
    void Select(std::initializer_list<int> numbers) {
        vh::framework::DeselectAllObjects(false);
        for (int n : numbers) problem.points.Slot(n).highlight = 1;
    }

    SlopeProblem problem;
};

// Soil line 1 moved as a whole takes the slip limits with it; Undo puts back every point, the anchor's
// bonded end and the limits.
TEST_F(SlopeModify, MovingTheGroundMovesTheLimitsAndUndoPutsEverythingBack) {
    const Shape before = ShapeOf(problem);
    Select({1, 2, 3});
    vh::framework::MoveSelectedObjects(2, 1);
    EXPECT_FLOAT_EQ(problem.points.Slot(2).x, 22);
    EXPECT_FLOAT_EQ(problem.points.Slot(2).y, 11);
    EXPECT_FLOAT_EQ(problem.limits.leftX, 7);
    EXPECT_FLOAT_EQ(problem.limits.rightX, 37);
    EXPECT_NE(problem.anchors.Slot(1).bondEndX, std::get<2>(before.anchors[0]));
    EXPECT_EQ(SlopeModifyUndo(problem).State(), vh::framework::kUndoHeld);
    SlopeModifyUndo(problem).Undo();
    EXPECT_EQ(ShapeOf(problem), before);
    EXPECT_EQ(SlopeModifyUndo(problem).State(), vh::framework::kUndoEmpty);
    // One level: a second Undo changes nothing.
    problem.points.Slot(1).x = 99;
    SlopeModifyUndo(problem).Undo();
    EXPECT_FLOAT_EQ(problem.points.Slot(1).x, 99);
}

TEST_F(SlopeModify, MovingPartOfTheGroundLeavesTheLimits) {
    Select({1, 2});
    vh::framework::MoveSelectedObjects(2, 0);
    EXPECT_FLOAT_EQ(problem.limits.leftX, 5);
    EXPECT_FLOAT_EQ(problem.limits.rightX, 35);
}

// A factor of one changes nothing; -1 about x = 20 mirrors the points, and the lists that now run right to
// left are turned round.
TEST_F(SlopeModify, ScaleOneIsTheIdentityAndMinusOneMirrorsAndReorders) {
    Select({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const Shape before = ShapeOf(problem);
    ScaleSelectedPoints(problem, vh::framework::PointMap{});
    EXPECT_EQ(ShapeOf(problem), before);

    vh::framework::PointMap mirror;
    mirror.kx = -1;
    mirror.fx = 20;
    ScaleSelectedPoints(problem, mirror);
    EXPECT_FLOAT_EQ(problem.points.Slot(1).x, 40);
    EXPECT_FLOAT_EQ(problem.points.Slot(3).x, 0);
    EXPECT_EQ(problem.lines.Slot(1).points, List({3, 2, 1}));
    EXPECT_EQ(problem.lines.Slot(2).points, List({5, 4}));
    EXPECT_EQ(problem.pressureLines.Slot(1).points, List({7, 2, 6}));
    // The solver starts the radius from its top corners as they now stand.
    EXPECT_EQ(problem.radius.topLeft, 10);
    EXPECT_EQ(problem.radius.topRight, 9);
}

// A point used by the ground, a pressure line and an anchor goes from all of them; Undo brings every list
// back as it was.
TEST_F(SlopeModify, DeletingAPointThenUndoRestoresEveryList) {
    const Shape before = ShapeOf(problem);
    Select({2});
    SlopeModifyUndo(problem).Take();
    vh::framework::DeleteSelectedDrawingObjects();
    EXPECT_FALSE(problem.points.InUse(2));
    EXPECT_EQ(problem.lines.Slot(1).points, List({1, 3}));
    EXPECT_EQ(problem.pressureLines.Slot(1).points, List({6, 7}));
    EXPECT_EQ(problem.anchors.Count(), 0);
    SlopeModifyUndo(problem).Undo();
    EXPECT_EQ(ShapeOf(problem), before);
}

// With the points hidden, a soil line is selected as a whole through its points, and hiding the lines
// deselects it.
TEST_F(SlopeModify, HidingAKindDeselectsItsObjects) {
    SlopeViewFlags()[kViewPoints] = 0;
    SlopeViewFlags()[kViewSoilLines] = 1;
    vh::framework::SelectObjectsOfKind(kKindSoilLine, 1);
    EXPECT_TRUE(vh::framework::IsObjectSelected(kKindSoilLine, 0));
    EXPECT_EQ(problem.points.Slot(3).highlight, 1);
    EXPECT_EQ(problem.points.Slot(6).highlight, 0);
    vh::framework::SelectObjectsOfKind(kKindSoilLine, 0);
    EXPECT_FALSE(vh::framework::IsObjectSelected(kKindSoilLine, 0));
}

// The world point halfway between two page points.
std::pair<double, double> WorldMidpoint(vh::Point a, vh::Point b) {
    double x = 0, y = 0;
    vh::framework::PageToWorld((a.x + b.x) / 2, (a.y + b.y) / 2, &x, &y, 1);
    return {x, y};
}

std::vector<int> SelectedPoints(const SlopeProblem& p) {
    std::vector<int> out;
    for (const SlopePointRecord& r : p.points.Slots())
        if (r.number != 0 && r.highlight) out.push_back(r.number);
    return out;
}

// With the points hidden, a click on an anchor's shaft or on a line load's arrow picks the object, whose
// points then move, go and come back with Undo like those of any other object.
TEST_F(SlopeModify, AClickPicksAnAnchorOrALineLoadThatThenMovesDeletesAndUndoes) {
    SlopeViewFlags()[kViewPoints] = 0;
    SlopeViewFlags()[kViewAnchors] = 1;
    SlopeViewFlags()[kViewLineLoads] = 1;
    SlopePointRecord& loaded = problem.points.Slot(7);
    loaded.loadFlag = 1;
    loaded.loadDirection = 270;
    const auto page = [this](int n) {
        return vh::framework::WorldToPage(problem.points.Slot(n).x, problem.points.Slot(n).y, 1);
    };
    const vh::Point at = page(7);
    const int s = SlopeSymbolHalfSize(vh::framework::g_zoom);
    const struct {
        const char* name;
        std::pair<double, double> click;
        std::vector<int> picked;
        int deleted;
    } cases[] = {
        {"anchor shaft", WorldMidpoint(page(8), page(2)), {2, 8}, 8},
        {"line-load arrow",
         WorldMidpoint(vh::framework::PolarOffset(at.x, at.y, 270, 3 * s),
                       vh::framework::PolarOffset(at.x, at.y, 270, 7 * s)),
         {7},
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Shape before = ShapeOf(problem);
        vh::framework::DeselectAllObjects(false);
        vh::framework::ModifyObjectsMouseDown(c.click.first, c.click.second, MK_LBUTTON);
        EXPECT_EQ(SelectedPoints(problem), c.picked);
        vh::framework::MoveSelectedObjects(1, 0);
        for (int n : c.picked)
            EXPECT_FLOAT_EQ(problem.points.Slot(n).x, std::get<1>(before.points[n - 1]) + 1);
        SlopeModifyUndo(problem).Undo();
        EXPECT_EQ(ShapeOf(problem), before);
        vh::framework::DeselectAllObjects(false);
        problem.points.Slot(c.deleted).highlight = 1;
        SlopeModifyUndo(problem).Take();
        vh::framework::DeleteSelectedDrawingObjects();
        EXPECT_FALSE(problem.points.InUse(c.deleted));
        SlopeModifyUndo(problem).Undo();
        EXPECT_EQ(ShapeOf(problem), before);
    }
}

// Shift presses on points chain straight runs: the second selects every point along the run from the
// first (the ground's 1, 6, 7, 2 but not 8 below the next run), a third with Ctrl adds the next run, and a
// press without Shift ends the chain.
TEST_F(SlopeModify, ShiftPressesOnPointsSelectTheRunsBetweenThem) {
    const auto press = [this](int n, unsigned keys) {
        const SlopePointRecord& p = problem.points.Slot(n);
        vh::framework::ModifyObjectsMouseDown(p.x, p.y, MK_LBUTTON | keys);
    };
    const struct {
        int point;
        unsigned keys;
        std::vector<int> selected;
    } presses[] = {
        {1, MK_SHIFT, {1}}, {2, MK_SHIFT, {1, 2, 6, 7}}, {3, MK_SHIFT | MK_CONTROL, {1, 2, 3, 6, 7}},
        {5, 0, {5}},        {4, MK_SHIFT, {4}},          {5, MK_SHIFT, {4, 5}},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.point);
        press(p.point, p.keys);
        EXPECT_EQ(SelectedPoints(problem), p.selected);
    }
}

}  // namespace
}  // namespace vh::slope
