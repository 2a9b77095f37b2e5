// Wendal DEFINE shows the problem: the zoom fits what the drawing shows, and a node drawn with the
// mouse appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_paint.h"
#include "framework/page/page_state.h"
#include "framework/page/view_transforms.h"
#include "platform/gdi/recording_dc.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

using Wendal1Drawing = Wendal1Session;

constexpr const char* kFixture = VH_FIXTURES "/seepage/draw_every_kind.wnd";

void ExpectViewCentredOnTheProblem() {
    double x = 0, y = 0;
    GetViewCentreWorld(&x, &y);
    // the objects reach from x -0.4 to about 15 m and from y -1.4 to about 9 m
    EXPECT_NEAR(x, 7.3, 1.0);
    EXPECT_NEAR(y, 3.6, 1.0);
}

TEST_F(Wendal1Drawing, ZoomObjectsAndAllObjectsFitTheProblem) {
    Start(
        "command 260\n"
        "command 262\n"
        "select 3017 9\n");
    ASSERT_EQ(LoadSeepageDataFile(kFixture), 1);
    Step();  // Zoom Objects
    const float objects = g_zoom;
    EXPECT_GT(objects, 2.0f);
    ExpectViewCentredOnTheProblem();
    Step();  // Zoom Page
    EXPECT_LT(g_zoom, 1.0f);
    Step();  // the zoom box's All Objects
    EXPECT_FLOAT_EQ(g_zoom, objects);
    ExpectViewCentredOnTheProblem();
}

TEST_F(Wendal1Drawing, DrawNodesShowsTheNodeItAdds) {
    Start("command 172\n");
    Step();
    const vh::Rect client = g_viewWindow->ClientRect();
    auto paint = [&] {
        auto dc = std::make_unique<vh::RecordingDc>(vh::DeviceInfo{client.Width(), client.Height(), 96, 96});
        PaintDrawingView(*dc, client);
        return dc;
    };
    paint();  // the window as the screen shows it before the click
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(300, 200));
    vh::SendMessage(g_viewWindow, WM_LBUTTONDOWN, MK_LBUTTON, vh::MAKELPARAM(300, 200));
    vh::SendMessage(g_viewWindow, WM_LBUTTONUP, 0, vh::MAKELPARAM(300, 200));
    backend_->Settle();
    ASSERT_EQ(g_nodes.Count(), 1);

    const auto dc = paint();
    int squares = 0;
    for (const vh::DrawCall& c : dc->Calls()) {
        if (c.op != vh::DrawOp::Rectangle || c.state.brush.color != 0x02000000) continue;
        const vh::Rect device = dc->LPtoDP(c.rect);
        EXPECT_NEAR((device.left + device.right) / 2.0, 300, 2);
        EXPECT_NEAR((device.top + device.bottom) / 2.0, 200, 2);
        ++squares;
    }
    EXPECT_EQ(squares, 1);
}

TEST_F(Wendal1Drawing, ScriptMouseStepsWorkAtWorldPositionsOfTheView) {
    Start(
        "command 172\n"
        "mouse move 2 3\n"
        "mouse press 2 3\n"
        "mouse release 2 3\n"
        "mouse press 12.5 -1\n"
        "mouse release 12.5 -1\n"
        "mouse rpress 0 0\n"
        "mouse rrelease 0 0\n");
    while (Step()) {
    }
    // The nearest pixel is taken: a node lies within one pixel's worth of world of the position asked for.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    DeviceToWorld(0, 0, &x0, &y0);
    DeviceToWorld(1, 1, &x1, &y1);
    const double pixel = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    ASSERT_EQ(g_nodes.Count(), 2);
    const NodeRecord* first = g_nodes.Find(1);
    const NodeRecord* second = g_nodes.Find(2);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->x, 2, pixel);
    EXPECT_NEAR(first->y, 3, pixel);
    EXPECT_NEAR(second->x, 12.5, pixel);
    EXPECT_NEAR(second->y, -1, pixel);
    EXPECT_EQ(g_currentMode, kModeNone) << "the right button ends Draw Nodes";
    EXPECT_EQ(log_.str(), "");
}

}  // namespace
