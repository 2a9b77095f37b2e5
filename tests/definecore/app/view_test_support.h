/*
 * Drives the real view through window messages, so a test exercises the same path a user's mouse
 * does. SetUp starts the interface and installs a backend before it makes the frame, the view and
 * a new problem, and updates the page mapping last. View modes, mode tools, page state and zoom
 * history are globals that outlive a test, so they are reset before the windows exist. The helpers
 * send their messages to the view window; ClickAt first turns its world point into a device point
 * with the mapping then in force.
 */
#pragma once
// A frame with the real drawing view inside it, on a headless interface, with the modes every DEFINE
// program shares; the built-in page at zoom 1.
#include <gtest/gtest.h>

#include <sstream>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_window.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/page/zoom.h"
#include "platform/ui/backend.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"

class ViewTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        vh::StartUi();
        auto backend = std::make_unique<vh::HeadlessBackend>(std::vector<vh::ScriptStep>{}, log_);
        vh::InstallBackend(std::move(backend));
        vh::definecore::ResetViewModeState();
        vh::definecore::ClearModeTools();
        vh::definecore::RegisterTransientModeTools();
        vh::framework::ResetPageState();
        vh::framework::ResetZoomHistory();
        vh::definecore::g_frameWindow =
            vh::CreateWindow(1, nullptr, vh::DefWindowProc, vh::Rect{0, 0, kWidth, kHeight});
        ASSERT_NE(vh::definecore::CreateDrawingView(vh::definecore::g_frameWindow, 2), nullptr);
        vh::definecore::g_viewWindow->Move(vh::Rect{0, 0, kWidth, kHeight});
        vh::definecore::NewProblem(0, 0);
        vh::framework::UpdatePageMapping();
    }

    void TearDown() override {
        vh::ShutdownUi();
        // These pointers are globals, cleared so that the next test finds no window of this one.
        vh::definecore::g_frameWindow = nullptr;
        vh::definecore::g_viewWindow = nullptr;
        vh::definecore::g_modelessDialog = nullptr;
    }

    void Mouse(unsigned message, int x, int y, unsigned keys = 0) {
        vh::SendMessage(vh::definecore::g_viewWindow, message, keys, vh::MAKELPARAM(x, y));
    }
    // The device point of a world point on the view, and a left click there.
    static vh::Point DeviceAt(float x, float y) {
        return vh::framework::ViewConversionDc(true)->LPtoDP(vh::framework::WorldToPage(x, y, 1));
    }
    void ClickAt(float x, float y) {
        const vh::Point p = DeviceAt(x, y);
        Mouse(WM_MOUSEMOVE, p.x, p.y);
        Mouse(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, p.x, p.y);
    }
    // Takes device points as they are, unlike ClickAt, which takes world points. The left button
    // is held during the second move, so the view sees a drag.
    void Drag(int x1, int y1, int x2, int y2) {
        Mouse(WM_MOUSEMOVE, x1, y1);
        Mouse(WM_LBUTTONDOWN, x1, y1, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, x2, y2, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x2, y2);
    }
    void RightClick() {
        Mouse(WM_RBUTTONDOWN, 10, 10);
        Mouse(WM_RBUTTONUP, 10, 10);
    }

    std::ostringstream log_;
};
