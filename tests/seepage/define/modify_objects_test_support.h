#pragma once
// Modify Objects in Wendal DEFINE's real drawing view on the headless interface: a mesh opened from a
// fixture file with one drawing object of every kind beside it, driven with the view's mouse messages.
#include <cmath>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "framework/axes/axis_settings.h"
#include "framework/axes/drawing_axes.h"
#include "framework/defaults/view_fonts.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "tests/seepage/define/attribute_tool_test_support.h"

class ModifyObjectsTest : public AttributeToolTest {
  protected:
    static constexpr int kCmdModifyObjects = 210;

    void SetUp() override {
        AttributeToolTest::SetUp();
        g_gridSpacing[0] = g_gridSpacing[1] = 1;
        g_gridSnap = 1;
    }
    void TearDown() override {
        if (g_currentMode == kModeModifyObjects) RouteFrameCommand(kCmdModifyObjects);
        AttributeToolTest::TearDown();
    }

    // One object of every drawing kind beside the mesh (which lies in 0..12 x 0..14), none touching another.
    static void AddDrawingObjects() {
        g_sketchLines.Append(SketchLine{0, 15.2f, 7.3f, 18.4f, 7.3f});
        g_sketchCircles.Append(SketchCircle{0, 21.3f, 7.2f, 22.3f, 7.2f});
        g_sketchArcs.Append(SketchArc{0, 24.6f, 7.1f, 25.6f, 7.1f, 23.6f, 7.1f});
        TextLabel text;
        text.x = 15.3f;
        text.y = 9.6f;
        text.size = kDefaultTextSize;
        text.text = "Clay core";
        text.font = g_textFont;
        g_textLabels.Append(std::move(text));
        FluxSectionRecord section;
        section.segments = {LineSegment{20.1f, 9.4f, 22.1f, 9.4f}, LineSegment{22.1f, 9.4f, 22.1f, 10.4f}};
        g_fluxSections.Append(std::move(section));
        WaterTableLineRecord water;
        water.segments = {LineSegment{14.2f, 5.6f, 25.8f, 5.6f}};
        g_waterTableLines.Append(std::move(water));
        PictureObject picture;
        picture.kind = kPictureBitmap;
        picture.x1 = 14.2f, picture.y1 = 1.2f, picture.x2 = 17.2f, picture.y2 = 3.2f;
        picture.placed = 1;
        g_pictures.push_back(picture);
        SetAxes(30.0, 0.0, 36.0, 6.0, 3, 3);
        g_infiniteElementCount = 1;
        g_pole.x = 15.7f;
        g_pole.y = 6.5f;
    }

    static void SetAxes(double xMin, double yMin, double xMax, double yMax, int xCount, int yCount) {
        AxisSettings& a = g_axisSettings;
        a.xMin = xMin, a.yMin = yMin, a.xMax = xMax, a.yMax = yMax;
        a.xIncrements = xCount, a.yIncrements = yCount;
        a.leftAxis = a.bottomAxis = 1;
        a.axisNumbers = 0;
        BuildDrawingAxes();
    }

    void StartModify() {
        RouteFrameCommand(kCmdModifyObjects);
        ASSERT_EQ(g_currentMode, kModeModifyObjects);
    }

    void Press(float x, float y, unsigned keys = 0) {
        const vh::Point p = DeviceAt(x, y);
        Mouse(WM_MOUSEMOVE, p.x, p.y, keys);
        Mouse(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON | keys);
    }
    // Pointer moves with the button down, in steps, then the release; enough steps that the first five
    // moves a press ignores are spent on the way.
    void DragTo(vh::Point from, vh::Point to, unsigned keys = 0, int steps = 8) {
        for (int i = 1; i <= steps; ++i)
            Mouse(WM_MOUSEMOVE, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps,
                  MK_LBUTTON | keys);
        Mouse(WM_LBUTTONUP, to.x, to.y, keys);
    }
    void Drag(float x1, float y1, float x2, float y2, unsigned keys = 0) {
        Press(x1, y1, keys);
        DragTo(DeviceAt(x1, y1), DeviceAt(x2, y2), keys);
    }
    void Click(float x, float y, unsigned keys = 0) {
        Press(x, y, keys);
        const vh::Point p = DeviceAt(x, y);
        Mouse(WM_LBUTTONUP, p.x, p.y, keys);
    }
};
