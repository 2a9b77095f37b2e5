#include "framework/app/view_window.h"

#include <memory>

#include "framework/app/app_windows.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/app/view_paint.h"
#include "framework/app/view_scroll_bars.h"
#include "framework/core/messages.h"
#include "framework/document/drawing_document.h"
#include "framework/document/problem_hold.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/page/scrolling.h"
#include "framework/page/view_surface.h"
#include "framework/page/view_transforms.h"
#include "framework/page/window_page_view.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/pointer_steps.h"
#include "platform/ui/ui_resources.h"

namespace vh::framework {

namespace {

// The page machinery's view of the drawing view; a dialog that changes a drawing setting marks the
// problem modified.
class DrawingViewSurface : public WindowPageView {
  public:
    using WindowPageView::WindowPageView;
    void MarkModified() override { ActiveDocument().modified = 1; }
    // The Modify Objects frame stays with the pointer: the pixels that scroll take the old one along.
    void BeforeScroll() override {
        if (g_rubberBand.frameShown) ToggleMovingFrameOnView();
    }
    void AfterScroll() override {
        if (g_rubberBand.frameShown) ToggleMovingFrameOnView();
    }
};

std::unique_ptr<DrawingViewSurface> g_surface;

vh::Point PointOf(vh::LPARAM lParam) {
    return vh::Point{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)};
}

// The current tool may take a key (Modify Objects takes Delete and Ctrl+Z for its dialog).
bool ForwardKeyToTool(unsigned key, bool ctrl) {
    const ModeTool* tool = FindModeTool(g_currentMode);
    return g_currentMode != kModeNone && tool && tool->keyDown && tool->keyDown(key, ctrl);
}

void OnKeyDown(unsigned key, vh::LPARAM lParam) {
    if (key == VK_ESCAPE) {
        EndCurrentModeInView(vh::Point{});
        ReleaseModeCapture();
        return;
    }
    const bool ctrl = ((lParam >> 24) & vh::kModCtrl) != 0;
    if (ForwardKeyToTool(key, ctrl)) return;
    HandleViewScrollKey(static_cast<int>(key), ctrl);
}

void (*g_viewDestroyedHook)() = nullptr;

void OnDestroy(vh::Window& view) {
    if (g_viewDestroyedHook) g_viewDestroyedHook();
    CloseHelp();
    if (g_surface && CurrentPageView() == g_surface.get()) SetPageView(nullptr);
    SetDialogPlacementView(nullptr);
    if (MessageOwner() == &view) SetMessageOwner(nullptr);
    if (g_viewWindow == &view) g_viewWindow = nullptr;
    vh::PostQuitMessage(0);
}

}  // namespace

void SetViewDestroyedHook(void (*hook)()) {
    g_viewDestroyedHook = hook;
}

vh::LRESULT DrawingViewProc(vh::Window& view, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // Only the program sets the view's cursor.
            vh::SetWindowCursor(&view, g_viewCursor);
            return 0;
        case WM_PAINT:
            // The view is repainted whole when the tables come back from the thread that holds them.
            if (ProblemHeldByWorker()) return 0;
            if (auto* info = reinterpret_cast<vh::PaintInfo*>(lParam); info && info->dc)
                PaintDrawingView(*info->dc, info->dirty);
            return 0;
        case WM_MOUSEMOVE:
            OnViewMouseMove(static_cast<unsigned>(wParam), PointOf(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnViewLButtonDown(static_cast<unsigned>(wParam), PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            HandleViewLButtonUp(PointOf(lParam));
            return 0;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            EndCurrentModeInView(PointOf(lParam));
            return 0;
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            ReleaseModeCapture();
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<unsigned>(wParam), lParam);
            return 0;
        case WM_HSCROLL:
            ScrollViewHorizontally(static_cast<unsigned>(wParam), 0);
            return 0;
        case WM_VSCROLL:
            ScrollViewVertically(static_cast<unsigned>(wParam), 0);
            return 0;
        case WM_KILLFOCUS:
            // Focus leaving the program (to no window of ours) ends a tool that holds the mouse.
            if (g_mouseCaptured && wParam == 0 && !vh::GetFocus()) EndModeAndReleaseCapture();
            return vh::DefWindowProc(view, message, wParam, lParam);
        case WM_DESTROY:
            OnDestroy(view);
            return vh::DefWindowProc(view, message, wParam, lParam);
        default:
            return vh::DefWindowProc(view, message, wParam, lParam);
    }
}

vh::Window* CreateDrawingView(vh::Window* frame, int id) {
    vh::Window* view = vh::CreateWindow(id, frame, DrawingViewProc, frame ? frame->ClientRect() : vh::Rect{});
    if (!view) return nullptr;
    g_viewWindow = view;
    AttachViewScrollBars(view);
    g_surface = std::make_unique<DrawingViewSurface>(view);
    SetPageView(g_surface.get());
    // The tool dialogs open beside the drawing and the others over it.
    SetDialogPlacementView(view);
    // A script's mouse steps give world positions, as the user reads them in the status bar.
    vh::SetPointerStepTarget(view, [](double x, double y) { return WorldToDevice(x, y); });
    return view;
}

}  // namespace vh::framework
