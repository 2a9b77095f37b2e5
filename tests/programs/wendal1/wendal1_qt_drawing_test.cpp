// The bundled examples drawn by Wendal DEFINE's drawing into an image of the Qt backend, as the view
// shows them. Each picture is also left in the test's working folder (the build tree) for a person to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "definecore/app/modify_kinds.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "framework/axes/axis_settings.h"
#include "framework/axes/drawing_axes.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/sketch/sketch_objects.h"
#include "platform/qt/painter/offscreen_image.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/draw/seepage_drawing.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "tests/seepage/define/draw/drawing_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class QtDrawing : public SeepageDrawingTest {
  protected:
    // Loads the example and draws it with its objects filling most of the image.
    // viewForm 1 draws as the view does (positions relative to the scroll position, the Modify Objects
    // feedback last).
    void DrawExample(const std::string& path, const std::string& picture, float marginFactor = 0.1f,
                     const std::function<void()>& prepare = {}, int viewForm = 0) {
        ASSERT_EQ(LoadSeepageDataFile(path), 1) << path;
        g_zoom = 1;
        UpdatePageMapping();
        // The mesh with a margin: a water table may reach far beyond it.
        float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
        for (const NodeRecord& n : g_nodes.Slots()) {
            if (n.number == 0) continue;
            box[0] = std::min(box[0], n.x), box[1] = std::min(box[1], n.y);
            box[2] = std::max(box[2], n.x), box[3] = std::max(box[3], n.y);
        }
        const float margin = marginFactor * std::max(box[2] - box[0], box[3] - box[1]);
        box[0] -= margin, box[1] -= margin, box[2] += margin, box[3] += margin;
        const vh::Point low = WorldToPage(box[0], box[1], 0), high = WorldToPage(box[2], box[3], 0);
        const double logicalPerPixel = 254.0 / 96.0;
        g_zoom = static_cast<float>(std::floor(100 * std::min(kWidth * logicalPerPixel / (high.x - low.x),
                                                              kHeight * logicalPerPixel / (high.y - low.y))) /
                                    100);
        UpdatePageMapping();
        const vh::Point a = WorldToPage(box[0], box[1], 0), b = WorldToPage(box[2], box[3], 0);
        image = std::make_unique<vh::OffscreenImage>(kWidth, kHeight);
        vh::DeviceContext& dc = image->Dc();
        dc.SetMapMode(MM_LOMETRIC);
        // the objects' box in the middle of the image
        // (the view form of a point is its page-top form moved by the scroll position and the page height)
        viewForm_ = viewForm;
        const int shiftX = viewForm ? g_scrollPosition[0] : 0;
        const int shiftY = viewForm ? g_scrollPosition[1] + g_pageSizeLogical[1] : 0;
        dc.SetWindowOrg((a.x + b.x) / 2 - static_cast<int>(kWidth * logicalPerPixel / 2) + shiftX,
                        (a.y + b.y) / 2 + static_cast<int>(kHeight * logicalPerPixel / 2) + shiftY);
        const vh::Rect all = dc.DPtoLP(vh::Rect{0, 0, kWidth, kHeight});
        if (prepare) prepare();
        vh::seepage::DrawSeepageProblem(dc, all, viewForm);
        image->SavePng(picture);
    }

    // The pixel at a world point.
    vh::ColorRef At(float x, float y) {
        const vh::Point p = image->Dc().LPtoDP(WorldToPage(x, y, viewForm_));
        return image->Pixel(p.x, p.y);
    }
    vh::ColorRef AtPage(vh::Point page) {
        const vh::Point p = image->Dc().LPtoDP(page);
        return image->Pixel(p.x, p.y);
    }

    int viewForm_ = 0;

    std::unique_ptr<vh::OffscreenImage> image;
};

TEST_F(QtDrawing, TheDamShowsItsMaterialAndItsHeadNodes) {
    DrawExample(VH_FIXTURES "/../../examples/seepage/dam.wnd", "seepage_example_dam.png");
    EXPECT_EQ(At(0.3f, 2.7f), vh::Rgb(255, 255, 128));  // material 1, inside element 3 away from its lines
    EXPECT_EQ(At(0.0f, 5.0f), vh::Rgb(255, 0, 0));      // node 6 on the reservoir side: a red head circle
    EXPECT_EQ(At(1.0f, 5.0f), vh::Rgb(0, 0, 0));        // node 17: a black node square
}

TEST_F(QtDrawing, TheDrainageColumnShowsItsMaterial) {
    DrawExample(VH_FIXTURES "/../../examples/seepage/drainage.wnd", "seepage_example_drainage.png");
    EXPECT_EQ(At(0.75f, 0.05f), vh::Rgb(255, 255, 128));  // the bottom element, between the numbers
}

TEST_F(QtDrawing, TheFixtureShowsNullElementsGrey) {
    DrawExample(VH_FIXTURES "/seepage/draw_every_kind.wnd", "seepage_every_kind.png");
    EXPECT_EQ(At(7.0f, 1.0f), vh::Rgb(242, 242, 242));  // element 3, a null element: light grey
    EXPECT_EQ(At(4.5f, 2.5f), vh::Rgb(255, 255, 128));  // element 2 of material 1
}

TEST_F(QtDrawing, TheDamCarriesItsSketchedAxes) {
    DrawExample(VH_FIXTURES "/../../examples/seepage/dam.wnd", "seepage_example_dam_axes.png", 0.3f, [] {
        vh::definecore::AxisSettings& a = vh::definecore::g_axisSettings;
        a = vh::definecore::AxisSettings{};
        a.xMin = a.yMin = -1;
        a.xMax = a.yMax = 11;
        a.xIncrements = a.yIncrements = 6;
        vh::definecore::SetAxisTitles("Distance (m)", "Elevation (m)");
        g_viewFlags[kViewAxes] = 1;
        vh::definecore::BuildDrawingAxes();
    });
    EXPECT_EQ(At(4.0f, -1.0f), vh::Rgb(0, 0, 0));        // the bottom axis below the dam
    EXPECT_EQ(At(-1.0f, 4.0f), vh::Rgb(0, 0, 0));        // the left axis beside it
    EXPECT_EQ(At(-0.8f, 5.0f), vh::Rgb(0, 0, 0));        // a tick on it
    EXPECT_EQ(At(5.0f, -0.8f), vh::Rgb(0, 0, 0));        // a tick on the bottom axis
    EXPECT_EQ(At(4.0f, -3.0f), vh::Rgb(255, 255, 255));  // below the numbers and above the title
}

// Modify Objects inverts what it marks: a node's square, an element's hatching, a square on a sketch
// line's middle, and the eight grab handles around the selection. (The picture is for looking.)
TEST_F(QtDrawing, TheSelectionShowsItsMarksAndHandles) {
    using namespace vh::definecore;
    DrawExample(
        VH_FIXTURES "/../../examples/seepage/dam.wnd", "modify_objects_selection.png", 0.3f,
        [] {
            g_sketchLines.Append(SketchLine{0, -1.0f, 11.0f, 4.0f, 11.0f});
            g_currentMode = kModeModifyObjects;
            ASSERT_EQ(SetObjectSelected(kKindNode, 16, false), 1);
            ASSERT_EQ(SetObjectSelected(kKindElement, 2, false), 1);
            ASSERT_EQ(SetObjectSelected(kKindSketchLine, 0, false), 1);
        },
        1);
    EXPECT_EQ(At(1.0f, 5.0f), vh::Rgb(255, 255, 255)) << "node 17's black square inverted";
    int hatched = 0;  // the material's yellow turned dark blue by the hatching
    for (float x = 0.2f; x < 0.8f; x += 0.01f) hatched += At(x, 2.5f) == vh::Rgb(0, 0, 127);
    EXPECT_GT(hatched, 2) << "element 3 hatched";
    vh::Point handle;
    ASSERT_TRUE(GetSelectionHandlePosition(7, &handle));
    EXPECT_EQ(AtPage(handle), vh::Rgb(0, 0, 0)) << "the upper right handle on white paper";
    g_currentMode = kModeNone;
    ResetModifySelectionState();
}

}  // namespace
