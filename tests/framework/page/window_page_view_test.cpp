/*
 * Runs the page code against a real window object on a headless backend, where the other page
 * tests use a fake view. The order matters: the interface and backend are started before the
 * window is created, and the view is registered before the page state and logical client size are
 * set up from it. Each test unregisters its view before shutting down, because the view is a local
 * object.
 */
#include "framework/page/window_page_view.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_transforms.h"
#include "platform/ui/backend.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace {

TEST(WindowPageView, ConvertsThroughTheWindowsClientArea) {
    vh::StartUi();
    std::ostringstream log;
    vh::InstallBackend(std::make_unique<vh::HeadlessBackend>(std::vector<vh::ScriptStep>{}, log));
    vh::Window* window = vh::CreateWindow(1, nullptr, nullptr, vh::Rect{50, 60, 450, 360});
    WindowPageView view(window);
    SetPageView(&view);
    ResetPageState();
    RefreshClientSizeLogical();

    EXPECT_EQ(view.ClientRect(), (vh::Rect{0, 0, 400, 300}));
    EXPECT_EQ(g_clientWidthLogical, 1058);
    EXPECT_EQ(g_clientHeightLogical, 794);
    EXPECT_TRUE(view.HasScrollBar(true));  // the 2667 x 2032 page is larger than the window
    EXPECT_TRUE(view.HasScrollBar(false));
    double x = 0, y = 0;
    DeviceToWorld(0, 300, &x, &y);  // the bottom-left pixel shows the page's corner
    EXPECT_NEAR(x, -3.81, 0.03);
    EXPECT_NEAR(y, -3.81, 0.03);
    view.Invalidate(true);
    view.Update();

    // At this zoom the page is about 533 units wide and fits into the 1058 of the window, so the
    // bar goes.
    g_zoom = 0.2f;
    UpdatePageMapping();
    EXPECT_FALSE(view.HasScrollBar(true));
    SetPageView(nullptr);
    vh::ShutdownUi();
}

TEST(WindowPageView, ASnapPutsThePointerOnTheGridPointOfTheWindow) {
    vh::StartUi();
    std::ostringstream log;
    auto owned = std::make_unique<vh::HeadlessBackend>(std::vector<vh::ScriptStep>{}, log);
    // The raw pointer is taken before ownership moves to the installed backend, and is used only
    // until ShutdownUi.
    vh::HeadlessBackend* backend = owned.get();
    vh::InstallBackend(std::move(owned));
    vh::Window* window = vh::CreateWindow(1, nullptr, nullptr, vh::Rect{0, 0, 400, 300});
    WindowPageView view(window);
    SetPageView(&view);
    ResetPageState();
    RefreshClientSizeLogical();

    double x = 1.3, y = 0.6;  // grid of 1 m: snaps to (1, 1)
    SnapToGrid(&x, &y, 1);
    ASSERT_EQ(backend->CursorMoves().size(), 1u);
    EXPECT_EQ(backend->CursorMoves()[0].window, window->Handle());
    double wx = 0, wy = 0;
    // The cursor is placed in client pixels, so it is converted back to world coordinates, and
    // whole-pixel rounding calls for a tolerance.
    const vh::Point p = backend->CursorMoves()[0].client;
    DeviceToWorld(p.x, p.y, &wx, &wy);
    EXPECT_NEAR(wx, 1.0, 0.1);  // one pixel is about 5 cm at 1:200
    EXPECT_NEAR(wy, 1.0, 0.1);
    SetPageView(nullptr);
    vh::ShutdownUi();
}

}  // namespace
