// Modify Objects in Wendal DEFINE: every kind of object picked with a click or a rectangle, dragged,
// scaled by a grab handle and deleted, through the view's mouse messages.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "framework/graph/graph_objects.h"
#include "framework/modify/axes_selection.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/object_pick.h"
#include "framework/modify/selection_bounds.h"
#include "framework/page/rubber_band.h"
#include "framework/page/text_label_bounds.h"
#include "framework/sketchtext/text_drawing.h"
#include "tests/seepage/define/modify_objects_test_support.h"

namespace {

struct KindCase {
    const char* name;
    int kind;
    int index;
    float x;  // a point on the object
    float y;
};

// The text's point is its box's middle, measured when the test runs.
std::vector<KindCase> PickCases() {
    float box[4];
    GetTextLabelRect(1, kLabelWorldRect, box, nullptr);
    return {
        {"node", kKindNode, 0, 0.0f, 0.0f},
        {"element", kKindElement, 0, 2.1f, 1.9f},
        {"line", kKindSketchLine, 0, 16.8f, 7.3f},
        {"circle", kKindSketchCircle, 0, 21.3f, 7.2f},
        {"arc", kKindSketchArc, 0, 24.6f, 7.1f},
        {"text", kKindTextLabel, 0, (box[0] + box[2]) / 2, (box[1] + box[3]) / 2},
        {"flux section", kKindFluxSection, 0, 21.1f, 9.4f},
        {"water table", kKindWaterTable, 0, 17.0f, 5.6f},
        {"picture", kKindPicture, static_cast<int>(g_pictures.size()) - 1, 15.7f, 2.2f},
        {"axes", kKindAxes, 0, 30.0f, 3.0f},
        {"pole", kKindPole, 0, 15.7f, 6.5f},
    };
}

constexpr int kEveryKind[] = {kKindNode,      kKindElement,   kKindSketchLine,  kKindSketchCircle,
                              kKindSketchArc, kKindTextLabel, kKindFluxSection, kKindWaterTable,
                              kKindPicture,   kKindAxes,      kKindPole};

// The kinds of which anything is selected.
int SelectedKinds() {
    int kinds = 0;
    auto any = [](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(),
                           [](const auto& r) { return r.number != 0 && r.selected; });
    };
    if (any(g_nodes.Slots())) kinds |= kKindNode;
    if (any(g_elements.Slots())) kinds |= kKindElement;
    if (any(g_sketchLines.Slots())) kinds |= kKindSketchLine;
    if (any(g_sketchCircles.Slots())) kinds |= kKindSketchCircle;
    if (any(g_sketchArcs.Slots())) kinds |= kKindSketchArc;
    if (any(g_textLabels.Slots())) kinds |= kKindTextLabel;
    if (any(g_fluxSections.Slots())) kinds |= kKindFluxSection;
    if (any(g_waterTableLines.Slots())) kinds |= kKindWaterTable;
    for (const PictureObject& p : g_pictures)
        if (p.selection == 1) kinds |= kKindPicture;
    if (g_modifySelection.axesSelected) kinds |= kKindAxes;
    if (g_modifySelection.poleSelected) kinds |= kKindPole;
    return kinds;
}

class ModifyObjects : public ModifyObjectsTest {
  protected:
    void SetUp() override {
        ModifyObjectsTest::SetUp();
        AddDrawingObjects();
        StartModify();
    }
};

TEST_F(ModifyObjects, AClickSelectsTheObjectUnderItAndOnlyThat) {
    for (const KindCase& c : PickCases()) {
        Click(c.x, c.y);
        EXPECT_EQ(SelectedKinds(), c.kind) << c.name;
        EXPECT_TRUE(IsObjectSelected(c.kind, c.index)) << c.name;
        EXPECT_EQ(g_modifySelection.selectionExists, 1) << c.name;
    }
    Click(30, 30);
    EXPECT_EQ(SelectedKinds(), 0) << "a click on nothing deselects";
    EXPECT_EQ(g_modifySelection.selectionExists, 0);
}

TEST_F(ModifyObjects, CtrlAddsToTheSelectionAndAPressOnASelectedObjectKeepsIt) {
    int expected = 0;
    for (const KindCase& c : PickCases()) {
        Click(c.x, c.y, MK_CONTROL);
        expected |= c.kind;
        EXPECT_EQ(SelectedKinds(), expected) << c.name;
    }
    const KindCase line = PickCases()[2];
    Click(line.x, line.y);
    EXPECT_EQ(SelectedKinds(), expected) << "pressing on a selected object keeps the whole selection";
}

// A rectangle takes what lies wholly inside it; objects it only crosses stay as they were.
TEST_F(ModifyObjects, ARectangleSelectsWhatLiesWhollyInsideIt) {
    struct Case {
        const char* name;
        float box[4];
        int kinds;
    };
    float text[4];
    GetTextLabelRect(1, kLabelWorldRect, text, nullptr);
    const Case cases[] = {
        {"node", {-0.3f, -0.3f, 0.3f, 0.3f}, kKindNode},
        {"element and its nodes", {-0.3f, -0.3f, 4.3f, 4.3f}, kKindNode | kKindElement},
        {"line", {15.0f, 7.0f, 18.6f, 7.6f}, kKindSketchLine},
        {"circle", {20.1f, 6.0f, 22.5f, 8.4f}, kKindSketchCircle},
        {"arc", {23.4f, 5.9f, 25.8f, 8.3f}, kKindSketchArc},
        {"text", {text[0] - 0.2f, text[1] - 0.2f, text[2] + 0.2f, text[3] + 0.2f}, kKindTextLabel},
        {"flux section", {19.5f, 8.8f, 22.7f, 11.0f}, kKindFluxSection},
        {"water table", {14.0f, 5.4f, 26.0f, 5.8f}, kKindWaterTable},
        {"picture", {14.0f, 1.0f, 17.4f, 3.4f}, kKindPicture},
        {"pole", {15.2f, 6.0f, 16.2f, 7.0f}, kKindPole},
        {"half the flux section", {19.5f, 8.8f, 21.5f, 11.0f}, 0},
        {"half the picture", {14.0f, 1.0f, 16.0f, 3.4f}, 0},
    };
    for (const Case& c : cases) {
        DeselectAllObjects(true);
        Drag(c.box[0], c.box[1], c.box[2], c.box[3]);
        EXPECT_EQ(SelectedKinds(), c.kinds) << c.name;
        EXPECT_EQ(g_modifySelection.selectionExists, c.kinds != 0) << c.name;
    }
    // The axes' labels and ticks reach beyond their ranges.
    DeselectAllObjects(true);
    float axes[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    ASSERT_TRUE(GetAxesExtent(axes));
    Drag(axes[0] - 0.2f, axes[1] - 0.2f, axes[2] + 0.2f, axes[3] + 0.2f);
    EXPECT_EQ(SelectedKinds(), kKindAxes);
}

// Nodes count on the rectangle's edges; an element needs every corner inside.
TEST_F(ModifyObjects, ANodeOnTheRectanglesEdgeIsTakenAnElementReachingOutOfItIsNot) {
    g_dragStartWorld[0] = g_dragStartWorld[1] = -1;
    g_rubberBand.first = WorldToPage(-1, -1, 1);
    SelectObjectsInRectangle(4, 3.9, false);
    EXPECT_TRUE(IsObjectSelected(kKindNode, 1)) << "node 2 at (4, 0) on the right edge";
    EXPECT_FALSE(IsObjectSelected(kKindNode, 5)) << "node 6 at (4, 4) above it";
    EXPECT_FALSE(IsObjectSelected(kKindElement, 0)) << "element 1 has its corner (4, 4) outside";
    SelectObjectsInRectangle(4.1, 4.1, false);
    EXPECT_TRUE(IsObjectSelected(kKindElement, 0));
    EXPECT_EQ(g_modifySelection.selectionExists, 1);
}

TEST_F(ModifyObjects, CtrlKeepsTheSelectionWhenARectangleStartsOnNothing) {
    Click(16.8f, 7.3f);
    Drag(20.1f, 6.0f, 22.5f, 8.4f, MK_CONTROL);
    EXPECT_EQ(SelectedKinds(), kKindSketchLine | kKindSketchCircle);
    Drag(23.4f, 5.9f, 25.8f, 8.3f);
    EXPECT_EQ(SelectedKinds(), kKindSketchArc) << "without Ctrl the press on nothing deselects first";
}

// Every drawing kind moves by the same offset; the picked line's nearer end lands on the grid, the axes'
// ends on whole divisions.
TEST_F(ModifyObjects, DraggingMovesEverySelectedKindAndPutsThePickedObjectOnTheGrid) {
    SelectAllOfKinds(kKindSketch | kKindFluxSection | kKindWaterTable | kKindPicture | kKindAxes | kKindPole,
                     1, true);
    const SketchLine line = g_sketchLines.Slot(1);
    const SketchCircle circle = g_sketchCircles.Slot(1);
    const SketchArc arc = g_sketchArcs.Slot(1);
    const float textX = g_textLabels.Slot(1).x, textY = g_textLabels.Slot(1).y;
    const LineSegment section = g_fluxSections.Slot(1).segments[1];
    const LineSegment water = g_waterTableLines.Slot(1).segments[0];
    const PictureObject picture = g_pictures.back();
    const float poleX = g_pole.x, poleY = g_pole.y;

    // Pressed in the middle of the line, whose ends are equally near: the second end is the one snapped.
    Drag(16.8f, 7.3f, 19.8f, 9.3f);
    const SketchLine& moved = g_sketchLines.Slot(1);
    EXPECT_FLOAT_EQ(moved.x2, 22.0f);
    EXPECT_FLOAT_EQ(moved.y2, 9.0f);
    const float dx = moved.x2 - line.x2, dy = moved.y2 - line.y2;
    EXPECT_FLOAT_EQ(moved.x1, line.x1 + dx);
    EXPECT_FLOAT_EQ(moved.y1, line.y1 + dy);
    const SketchCircle& c = g_sketchCircles.Slot(1);
    EXPECT_FLOAT_EQ(c.centreX, circle.centreX + dx);
    EXPECT_FLOAT_EQ(c.pointY, circle.pointY + dy);
    const SketchArc& a = g_sketchArcs.Slot(1);
    EXPECT_FLOAT_EQ(a.x2, arc.x2 + dx);
    EXPECT_FLOAT_EQ(a.centreY, arc.centreY + dy);
    EXPECT_FLOAT_EQ(g_textLabels.Slot(1).x, textX + dx);
    EXPECT_FLOAT_EQ(g_textLabels.Slot(1).y, textY + dy);
    EXPECT_FLOAT_EQ(g_fluxSections.Slot(1).segments[1].y2, section.y2 + dy);
    EXPECT_FLOAT_EQ(g_waterTableLines.Slot(1).segments[0].x1, water.x1 + dx);
    EXPECT_FLOAT_EQ(g_pictures.back().x2, picture.x2 + dx);
    EXPECT_FLOAT_EQ(g_pictures.back().y1, picture.y1 + dy);
    EXPECT_FLOAT_EQ(g_pole.x, poleX + dx);
    EXPECT_FLOAT_EQ(g_pole.y, poleY + dy);
    // The axes (divisions of 2) moved by about 3.6 and 1.7: their low ends rounded up to 34 and 2, the
    // high ends after them.
    EXPECT_EQ(g_axisSettings.xMin, 34.0);
    EXPECT_EQ(g_axisSettings.xMax, 40.0);
    EXPECT_EQ(g_axisSettings.yMin, 2.0);
    EXPECT_EQ(g_axisSettings.yMax, 8.0);
    EXPECT_EQ(g_axisSettings.xIncrements, 3);
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(g_modifySelection.selectionExists, 1);
    EXPECT_EQ(g_modifySelection.movingSelection, 0);
}

// Five pointer moves after a press are a click's jitter: the release changes nothing.
TEST_F(ModifyObjects, TheFirstFivePointerMovesNeverMoveAnything) {
    const SketchLine line = g_sketchLines.Slot(1);
    g_modified = 0;
    Press(16.8f, 7.3f);
    DragTo(DeviceAt(16.8f, 7.3f), DeviceAt(20.8f, 9.3f), 0, 5);
    EXPECT_EQ(g_sketchLines.Slot(1).x1, line.x1);
    EXPECT_EQ(g_sketchLines.Slot(1).y1, line.y1);
    EXPECT_EQ(g_modified, 0);
    EXPECT_TRUE(IsObjectSelected(kKindSketchLine, 0));
}

class ModifyScale : public ModifyObjects {
  protected:
    // Presses grab handle h of the selection and drags it to the world point (snapped to the grid).
    void DragHandle(int handle, float x, float y) {
        vh::Point page;
        ASSERT_TRUE(GetSelectionHandlePosition(handle, &page));
        const vh::Point from = ViewConversionDc(true)->LPtoDP(page);
        Mouse(WM_MOUSEMOVE, from.x, from.y);
        Mouse(WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        ASSERT_EQ(g_modifySelection.draggedHandle, handle);
        DragTo(from, DeviceAt(x, y));
    }
};

// The factor is the ratio of the widths as a fraction: a line dragged from 3.2 to 4.8 wide grows by half.
TEST_F(ModifyScale, AHandleScalesBySizesThatAreNotWholeMultiples) {
    Click(16.8f, 7.3f);
    // Over a handle the pointer shows the direction that handle sizes in.
    const int cursors[] = {IDC_SIZENESW, IDC_SIZENS,   IDC_SIZENWSE, IDC_SIZEWE,
                           IDC_SIZEWE,   IDC_SIZENWSE, IDC_SIZENS,   IDC_SIZENESW};
    for (int handle = 0; handle < 8; ++handle) {
        vh::Point page;
        ASSERT_TRUE(GetSelectionHandlePosition(handle, &page));
        const vh::Point p = ViewConversionDc(true)->LPtoDP(page);
        Mouse(WM_MOUSEMOVE, p.x, p.y);
        EXPECT_EQ(g_viewCursor, cursors[handle]) << handle;
    }
    Mouse(WM_MOUSEMOVE, DeviceAt(16.8f, 7.3f).x, DeviceAt(16.8f, 7.3f).y);
    EXPECT_EQ(g_viewCursor, kCursorSelectObject);
    DragHandle(4, 20.0f, 7.3f);
    const SketchLine& line = g_sketchLines.Slot(1);
    EXPECT_NEAR(line.x1, 15.2f, 0.01f) << "the left side stays";
    EXPECT_NEAR(line.x2, 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(line.y1, 7.3f) << "a box without height keeps its height";
    EXPECT_FLOAT_EQ(line.y2, 7.3f);
}

// A circle takes the smaller of the two factors; a text grows with the vertical one; the left-middle
// handle dragged past the right side mirrors about it.
TEST_F(ModifyScale, CirclesStayRoundTextsFollowTheHeightAndAHandlePastTheFarSideMirrors) {
    g_gridSnap = 0;  // the handles go exactly where they are dragged
    Click(21.3f, 7.2f);
    float box[4];
    ASSERT_TRUE(SelectedObjectsBox(box));
    // The box becomes twice as wide and one and a half times as high about its lower-left corner.
    DragHandle(7, box[0] + 2 * (box[2] - box[0]), box[1] + 1.5f * (box[3] - box[1]));
    const SketchCircle& c = g_sketchCircles.Slot(1);
    const float radius = std::hypot(c.pointX - c.centreX, c.pointY - c.centreY);
    EXPECT_NEAR(radius, 1.5f, 0.03f);
    EXPECT_NEAR(c.centreX, box[0] + 2 * (21.3f - box[0]), 0.03f);
    EXPECT_NEAR(c.centreY, box[1] + 1.5f * (7.2f - box[1]), 0.03f);

    float text[4];
    GetTextLabelRect(1, kLabelWorldRect, text, nullptr);
    Click((text[0] + text[2]) / 2, (text[1] + text[3]) / 2);
    ASSERT_TRUE(SelectedObjectsBox(box));
    DragHandle(6, 0, box[1] + 2 * (box[3] - box[1]));
    EXPECT_NEAR(g_textLabels.Slot(1).size, 2 * kDefaultTextSize, 0.5f);
    // Dragged down past its bottom the text turns over: its size stays a size.
    ASSERT_TRUE(SelectedObjectsBox(box));
    DragHandle(6, 0, box[1] - (box[3] - box[1]));
    EXPECT_NEAR(g_textLabels.Slot(1).size, 2 * kDefaultTextSize, 0.5f);

    Click(16.8f, 7.3f);
    DragHandle(3, 21.0f, 7.3f);  // past the right end at 18.4
    const SketchLine& line = g_sketchLines.Slot(1);
    EXPECT_NEAR(line.x2, 18.4f, 0.01f) << "the right side stays";
    EXPECT_NEAR(line.x1, 21.0f, 0.05f) << "the left end went over to the right";
}

// Scaled axes keep their division size: the dragged end is rounded down to a whole division and the
// count follows the new length.
TEST_F(ModifyScale, ScaledAxesAreRoundedToTheirDivisions) {
    Click(30.0f, 3.0f);
    ASSERT_EQ(SelectedKinds(), kKindAxes);
    float box[4];
    ASSERT_TRUE(SelectedObjectsBox(box));
    DragHandle(4, box[2] + 3.3f, 3.0f);
    EXPECT_EQ(g_axisSettings.xMin, 30.0);
    EXPECT_EQ(g_axisSettings.xMax, 38.0);
    EXPECT_EQ(g_axisSettings.xIncrements, 4);
    EXPECT_EQ(g_axisSettings.yMin, 0.0);
    EXPECT_EQ(g_axisSettings.yMax, 6.0);
    EXPECT_EQ(g_axisSettings.yIncrements, 3);
}

// Axes without width have no division to round to: scaling and moving them keeps them where they went
// instead of sending them to x = 0.
TEST_F(ModifyScale, AxesWithoutWidthKeepTheirPlaceWhenScaledOrMoved) {
    SetAxes(30.0, 0.0, 30.0, 6.0, 3, 3);
    Click(30.0f, 3.0f);
    ASSERT_EQ(SelectedKinds(), kKindAxes);
    float box[4];
    ASSERT_TRUE(SelectedObjectsBox(box));
    DragHandle(7, box[2] + 1.0f, box[3] + 2.2f);
    EXPECT_EQ(g_axisSettings.xMin, 30.0);
    EXPECT_EQ(g_axisSettings.xMax, 30.0);
    EXPECT_EQ(g_axisSettings.xIncrements, 3);
    EXPECT_GT(g_axisSettings.yMax, 6.0);
    EXPECT_EQ(std::fmod(g_axisSettings.yMax, 2.0), 0.0) << "the other axis still rounds";

    // The axes get no grid correction: they move by the snapped release less the press.
    Drag(30.0f, 3.0f, 31.0f, 3.0f);
    EXPECT_NEAR(g_axisSettings.xMin, 31.0, 0.05);
    EXPECT_EQ(g_axisSettings.xMax, g_axisSettings.xMin);
}

// Ending the mode in the middle of a drag drops the drag: nothing moves and nothing stays selected.
TEST_F(ModifyObjects, EndingTheModeDropsADragAndTheSelection) {
    const SketchLine line = g_sketchLines.Slot(1);
    Press(16.8f, 7.3f);
    const vh::Point from = DeviceAt(16.8f, 7.3f), to = DeviceAt(20.8f, 9.3f);
    for (int i = 1; i <= 8; ++i)
        Mouse(WM_MOUSEMOVE, from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8, MK_LBUTTON);
    RightClick();
    EXPECT_EQ(g_currentMode, 0);
    EXPECT_EQ(g_sketchLines.Slot(1).x1, line.x1);
    EXPECT_EQ(SelectedKinds(), 0);
    EXPECT_EQ(g_modifySelection.selectionExists, 0);
    EXPECT_EQ(g_modifySelection.movingSelection, 0);

    StartModify();
    Click(16.8f, 7.3f);
    RouteFrameCommand(kCmdModifyObjects);
    EXPECT_EQ(g_currentMode, 0) << "the command chosen again ends the mode";
    EXPECT_EQ(SelectedKinds(), 0);
}

TEST_F(ModifyObjects, DeletingTakesTheSelectedDrawingObjectsAndShortensTheirTables) {
    g_sketchLines.Append(SketchLine{0, 15.2f, 8.3f, 18.4f, 8.3f});
    Click(16.8f, 8.3f);  // the second line
    Click(21.1f, 9.4f, MK_CONTROL);
    Click(15.7f, 2.2f, MK_CONTROL);
    Click(30.0f, 3.0f, MK_CONTROL);
    const std::size_t pictures = g_pictures.size();
    EXPECT_TRUE(DeleteSelectedPictures());
    EXPECT_TRUE(DeleteSelectedDrawingObjects());
    EXPECT_EQ(g_sketchLines.Count(), 1) << "the free slot at the end is cut off";
    EXPECT_TRUE(g_sketchLines.InUse(1));
    EXPECT_EQ(g_fluxSections.Count(), 0);
    EXPECT_EQ(g_pictures.size(), pictures - 1);
    EXPECT_EQ(g_axisSettings.leftAxis + g_axisSettings.bottomAxis, 0);
    GraphBox axes;
    EXPECT_FALSE(GraphLayerExtent(kGraphLayerDrawing, axes));
    EXPECT_EQ(g_modifySelection.axesSelected, 0);
    EXPECT_EQ(g_sketchCircles.Count(), 1);
    EXPECT_EQ(g_waterTableLines.Count(), 1);
}

}  // namespace

class ModifyAutoFit : public ModifyObjectsTest {
  protected:
    // Only the sketch objects shown: the page's fit depends on them alone.
    void SetUp() override {
        ModifyObjectsTest::SetUp();
        for (int flag = 1; flag <= kViewFlagCount; ++flag) g_viewFlags[flag] = 0;
        g_viewFlags[kViewSketchObjects] = 1;
        page_ = g_pageExtents;
        StartModify();
    }
    // A line on the left at `left` from the page's left edge, one 2 from the right edge; the right one is
    // moved 3 to the right, 1 past the edge.
    void MoveRightLinePastTheEdge(float left) {
        g_sketchLines.Append(SketchLine{0, page_.xMin + left, 2, page_.xMin + left + 2, 2});
        g_sketchLines.Append(SketchLine{0, page_.xMax - 4, 3, page_.xMax - 2, 3});
        Click(page_.xMax - 3, 3);
        ASSERT_TRUE(IsObjectSelected(kKindSketchLine, 1));
        MoveSelectedObjects(3, 0);
        FinishSelectionChange(true);
    }
    PageExtents page_;
};

TEST_F(ModifyAutoFit, APageSlidesAfterObjectsMovedPastOneEdgeAndGrowsWhenOthersWouldLeaveIt) {
    MoveRightLinePastTheEdge(6);
    EXPECT_NEAR(g_pageExtents.xMin, page_.xMin + 1, 0.01) << "the left edge follows the overhang";
    EXPECT_GT(g_pageExtents.xMax, page_.xMax + 1);
    EXPECT_NEAR(g_pageExtents.yMin, page_.yMin, 0.01);
    EXPECT_NEAR(g_pageExtents.yMax, page_.yMax, 0.01);
}

TEST_F(ModifyAutoFit, APageGrowsWhenSlidingWouldLeaveAnObjectOff) {
    MoveRightLinePastTheEdge(0.5f);
    EXPECT_LT(g_pageExtents.xMin, page_.xMin + 0.5f) << "the line on the left stays on the page";
    EXPECT_GT(g_pageExtents.xMax, page_.xMax + 1);
}

TEST_F(ModifyAutoFit, WithoutAutoFitThePageStays) {
    g_modifySelection.autoFitPage = 0;
    MoveRightLinePastTheEdge(6);
    EXPECT_EQ(g_pageExtents.xMin, page_.xMin);
    EXPECT_EQ(g_pageExtents.xMax, page_.xMax);
}
