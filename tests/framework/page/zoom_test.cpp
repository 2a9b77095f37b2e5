#include "framework/page/zoom.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_view.h"
#include "framework/page/view_transforms.h"

using namespace vh::framework;

namespace {

void SetZoomInRect(float x1, float y1, float x2, float y2) {
    g_zoomHistory.zoomInRect[0] = x1;
    g_zoomHistory.zoomInRect[1] = y1;
    g_zoomHistory.zoomInRect[2] = x2;
    g_zoomHistory.zoomInRect[3] = y2;
}

TEST(ZoomHistory, TwentyZoomInsThenZoomOutsWalkBack) {
    FakeView view(400, 300);
    StartPage();
    std::vector<float> zoomBefore;  // zoomBefore[k] is the zoom before zoom-in k + 1
    for (int k = 0; k < 20; ++k) {
        zoomBefore.push_back(g_zoom);
        double cx = 0, cy = 0;
        GetViewCentreWorld(&cx, &cy);
        // a window slightly smaller than the view each time
        SetZoomInRect(static_cast<float>(cx - 10 / (k + 1.0)), static_cast<float>(cy - 8 / (k + 1.0)),
                      static_cast<float>(cx + 10 / (k + 1.0)), static_cast<float>(cy + 8 / (k + 1.0)));
        ApplyZoom(kCmdZoomIn);
    }
    EXPECT_EQ(g_zoomHistory.index, 19);  // slot 19 was written twice
    EXPECT_FLOAT_EQ(g_zoomHistory.zoom[19], zoomBefore[19]);
    EXPECT_FLOAT_EQ(g_zoomHistory.zoom[1], zoomBefore[0]);

    HandleZoomCommand(kCmdZoomOut);
    EXPECT_EQ(g_zoomHistory.index, 18);
    EXPECT_FLOAT_EQ(g_zoom, zoomBefore[17]);  // the state before the eighteenth zoom
    for (int k = 0; k < 17; ++k) HandleZoomCommand(kCmdZoomOut);
    EXPECT_EQ(g_zoomHistory.index, 1);
    EXPECT_FLOAT_EQ(g_zoom, zoomBefore[0]);

    HandleZoomCommand(kCmdZoomOut);  // history exhausted: the page
    EXPECT_EQ(g_zoomHistory.index, 0);
    EXPECT_FLOAT_EQ(g_zoom, 0.36f);
}

TEST(ZoomHistory, ZoomInFitsTheRectangleAndCentresOnIt) {
    FakeView view(400, 300);  // 21.16 x 15.88 m of world at zoom 1
    StartPage();
    SetZoomInRect(10, 10, 15.29f, 12);  // 5.29 m wide: the width binds, 21.16 / 5.29 = 4
    ApplyZoom(kCmdZoomIn);
    EXPECT_FLOAT_EQ(g_zoom, 4);
    double cx = 0, cy = 0;
    GetViewCentreWorld(&cx, &cy);
    EXPECT_NEAR(cx, 12.645, 0.02);
    EXPECT_NEAR(cy, 11, 0.02);
    EXPECT_EQ(g_zoomHistory.index, 2);
    EXPECT_FLOAT_EQ(g_zoomHistory.zoom[1], 1);
    EXPECT_GT(view.invalidations, 0);
}

TEST(ZoomCommands, PageAndHundredPercent) {
    FakeView view(400, 300);
    StartPage();
    HandleZoomCommand(kCmdZoomPage);
    // the page widened by 4 % each side: 53.34 x 1.08 m across 21.16 m, 40.64 x 1.08 m across 15.88 m
    EXPECT_FLOAT_EQ(g_zoom, 0.36f);
    EXPECT_EQ(g_zoomHistory.index, 0);

    g_scrollPosition[0] = -50;
    HandleZoomCommand(kCmdZoom100);
    EXPECT_FLOAT_EQ(g_zoom, 1);
    EXPECT_EQ(g_zoomHistory.index, 2);
    EXPECT_FLOAT_EQ(g_zoomHistory.zoom[1], 0.36f);
    // the window's centre is in the history but the view is back at the page's bottom-left corner
    EXPECT_EQ(g_scrollPosition[0], 0);
    EXPECT_EQ(g_scrollPosition[1], -2032);
}

TEST(ZoomCommands, ObjectsBeyondThePageWidenThePageSymmetrically) {
    FakeView view(400, 300);
    StartPage();
    SetObjectsExtentsCollector([](float box[4]) {
        box[0] = -13.81f;  // 10 m left of the page
        box[1] = 0;
        box[2] = 20;
        box[3] = 1;
    });
    HandleZoomCommand(kCmdZoomObjects);
    // extents widened by 20 units (0.4 m): the overhang 10.4 m goes on both sides of the page,
    // 21.16 / (53.34 + 20.8) = 0.285
    EXPECT_FLOAT_EQ(g_zoom, 0.29f);
    EXPECT_EQ(g_zoomHistory.index, 1);
    SetObjectsExtentsCollector(nullptr);
}

TEST(ZoomCommands, NothingVisibleOrNoWindowChangesNothing) {
    FakeView view(400, 300);
    StartPage();
    g_zoom = 2;
    UpdatePageMapping();
    SetObjectsExtentsCollector([](float*) {});
    HandleZoomCommand(kCmdZoomObjects);
    EXPECT_FLOAT_EQ(g_zoom, 2);
    SetObjectsExtentsCollector(nullptr);

    view.client_ = vh::Rect{0, 0, 0, 0};
    HandleZoomCommand(kCmdZoomPage);
    EXPECT_FLOAT_EQ(g_zoom, 2);
}

TEST(ZoomCommands, SnapGridTogglesSnapAndGrid) {
    FakeView view(400, 300);
    StartPage();
    EXPECT_EQ(HandleZoomCommand(kCmdSnapGrid), 1);
    EXPECT_EQ(g_gridSnap, 1);
    EXPECT_EQ(g_gridShown, 1);
    HandleZoomCommand(kCmdSnapGrid);
    EXPECT_EQ(g_gridSnap, 0);
    EXPECT_EQ(g_gridShown, 0);
    EXPECT_EQ(HandleZoomCommand(251), 0);
}

TEST(ZoomCommands, AProgramsOwnIdsReachTheSameTools) {
    FakeView view(400, 300);
    StartPage();
    ZoomCommandIds contour{258, 265, 266, 267, 268, 269};
    EXPECT_EQ(HandleZoomCommand(268, contour), 1);  // Zoom Page
    EXPECT_FLOAT_EQ(g_zoom, 0.36f);
    EXPECT_EQ(HandleZoomCommand(269, contour), 1);  // 100 %
    EXPECT_FLOAT_EQ(g_zoom, 1);
    EXPECT_EQ(HandleZoomCommand(267, contour), 1);  // Zoom Out back to the page
    EXPECT_FLOAT_EQ(g_zoom, 0.36f);
    EXPECT_EQ(HandleZoomCommand(262, contour), 0);  // the DEFINE id means nothing there
    EXPECT_EQ(HandleZoomCommand(258, contour), 1);
    EXPECT_EQ(g_gridSnap, 1);
}

}  // namespace
