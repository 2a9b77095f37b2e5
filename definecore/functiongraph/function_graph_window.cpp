/*
 * Runs the graph's popup window, from its placement beside the editor through painting and input
 * to its teardown. The functions share g_functionGraph, whose window pointer is set during
 * WM_CREATE and tells the others whether a graph is open. Painting first brings ranges, size and
 * axes up to date, then renews the source from which printing draws the same graph. Mouse
 * positions become page coordinates before the editing functions see them.
 */
#include "definecore/functiongraph/function_graph_window.h"

#include <algorithm>

#include "definecore/functiongraph/graph_clipboard.h"
#include "definecore/functiongraph/graph_drawing.h"
#include "definecore/functiongraph/graph_editing.h"
#include "definecore/functiongraph/graph_ranges.h"
#include "definecore/functiongraph/graph_state.h"
#include "definecore/functiongraph/graph_surface.h"
#include "framework/core/messages.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "framework/printing/function_graph_page.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::definecore {

namespace {

constexpr int kMsgNeedTwoPoints = 1259;
constexpr int kStrTitleJoiner = 1160;  // " vs. "
constexpr int kSmallestSide = 300;
// The square is the client area: the title bar and the tool bar above it must find room on the screen too.
constexpr int kFrameAndToolBarHeight = 80;

FunctionGraphState& G() {
    return g_functionGraph;
}

vh::Point PageOf(vh::LPARAM lParam) {
    // The coordinates are extracted as signed values, so a captured mouse left of or above the
    // client area gives negative positions.
    return GraphClientToPage(vh::Point{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)});
}

// The markers of the selection on the window, hidden while the graph is printed.
bool ShowSelectionOnWindow(bool shown) {
    FunctionGraphState& g = G();
    // The previous visibility is returned so that a caller can restore it later; asking for the
    // present state leaves the markers alone.
    const bool was = !g.selectionHidden;
    if (was == shown) return was;
    g.selectionHidden = !shown;
    if (shown)
        ShowGraphSelectionMarkers();
    else
        HideGraphSelectionMarkers();
    return was;
}

// The source holds a copy of the window's size, so it must be installed again after a resize; each
// painting does so.
void InstallPrintSource() {
    FunctionGraphState& g = G();
    vh::framework::FunctionGraphSource source;
    source.window = g.window;
    source.size = vh::Size{g.width, g.height};
    source.draw = [](vh::DeviceContext& dc, vh::Size size) {
        // The hidden flag is read when the drawing runs, not when the source is installed, and the
        // size is that of the target passed in.
        DrawFunctionGraph(dc, GraphDrawingFor(dc, size.cx, size.cy, !G().selectionHidden));
    };
    source.showSelectedMarker = ShowSelectionOnWindow;
    vh::framework::SetFunctionGraphSource(std::move(source));
}

void MeasureClient() {
    const vh::Size client = MeasureGraphClientSize();
    G().width = client.cx;
    G().height = client.cy;
}

void PaintGraphWindow(vh::DeviceContext& dc, const vh::Rect& client) {
    FunctionGraphState& g = G();
    GraphExtents e;
    // Ranges are recomputed only if a point falls outside them: with x from 0 to 10, a point at 12
    // triggers it, while points between 2 and 5 leave the scale as it is.
    if (GetGraphPointExtents(e) &&
        (e.xMin < g.x.min || e.xMax > g.x.max || e.yMin < g.y.min || e.yMax > g.y.max))
        ComputeGraphRanges(&e);
    // Measured before the print source copies the size. The axis test follows the range update,
    // since axes built earlier would show the old ranges.
    MeasureClient();
    if (!GraphAxesCurrent()) BuildGraphAxes();
    InstallPrintSource();
    dc.FillRect(client, vh::WhiteBrush());
    PrepareGraphDc(dc, g.height);
    dc.SetBkMode(TRANSPARENT);
    DrawFunctionGraph(dc, GraphDrawingFor(dc, g.width, g.height, !g.selectionHidden));
    // Records the marker positions that match this painting; the list is empty while the selection
    // is hidden.
    g.markers = g.selectionHidden ? std::vector<vh::Point>{} : SelectedPointPositions(g.width, g.height);
}

void UpdateToolBarState(int command, vh::CommandState& state) {
    const FunctionGraphState& g = G();
    switch (command) {
        case kCmdGraphAddPoint:
            state.check = g.editing == kGraphAdding ? 1 : 0;
            break;
        case kCmdGraphSelectPoint:
            // The rectangle mode counts as selecting, so the button stays checked during it.
            state.check = g.editing == kGraphSelecting || g.editing == kGraphRectangle ? 1 : 0;
            break;
        case kCmdGraphCopy:
        case kCmdGraphPrint:
            break;
        default:
            return;
    }
    // Reached only by the four graph commands; others have returned above with their state
    // untouched.
    state.enabled = !g.printing;
}

void PrintWithList() {
    FunctionGraphState& g = G();
    // The flag is set and the buttons refreshed before the call, so the graph's commands are
    // disabled while printing runs.
    g.printing = true;
    vh::UpdateCommandStates(g.window);
    g.host->PrintPointsAndGraph();
    // The editor may have closed the graph meanwhile.
    if (!g.window) return;
    g.printing = false;
    vh::UpdateCommandStates(g.window);
}

void OnGraphCommand(int command) {
    switch (command) {
        case kCmdGraphAddPoint:
            StartAddingPoints();
            break;
        case kCmdGraphSelectPoint:
            StartSelectingPoints();
            break;
        case kCmdGraphCopy:
            CopyGraphToClipboard();
            break;
        case kCmdGraphPrint:
            PrintWithList();
            break;
        default:
            break;
    }
}

void OnCreate(vh::Window& window) {
    FunctionGraphState& g = G();
    // Must come first: setting the title returns at once without a window. The host was stored
    // before the window was created.
    g.window = &window;
    SetGraphWindowTitle();
    vh::AddWindowToolBar(&window, kGraphToolBar);
    vh::SetCommandStateHandler(&window, UpdateToolBarState);
    g.editing = kGraphIdle;
    // Selecting is started through the same command as the button, so the window opens in that
    // mode.
    OnGraphCommand(kCmdGraphSelectPoint);
}

void DeletePlotAxes() {
    using namespace vh::framework;
    for (AxisObjects& side : g_axisLabelCache.sides[kGraphLayerPlotWindow])
        if (side.group > 0) DeleteGraphObject(&side.group);
}

void OnDestroy(vh::Window& window) {
    FunctionGraphState& g = G();
    // A window that never became the current graph must not reset the state of the one that is.
    if (g.window != &window) return;
    if (vh::GetCapture() == &window) vh::ReleaseCapture();
    // The View button was disabled on opening and is given back here. The editor's selection is
    // emptied without touching its list.
    if (g.host) {
        vh::EnableDlgItem(g.host->EditorWindow(), kEditorViewButton, true);
        g.host->SelectPoints({}, false);
    }
    vh::framework::SetFunctionGraphSource({});
    DeletePlotAxes();
    // Last, because the steps above still need the window and the host.
    ResetFunctionGraphState();
}

// The repeat count of a key message, as the keyboard reports it (at least once).
int RepeatCount(vh::LPARAM lParam) {
    // The low 16 bits carry the count: 0x00500003 gives 3, and a count of 0 is raised to 1.
    return std::max(1, static_cast<int>(lParam & 0xFFFF));
}

}  // namespace

// Places a square on the side of the editor with more room, the right on a tie. On a 1920 by 1080
// desktop at the origin, an editor spanning x 100 to 700 leaves 1220 on the right and 100 on the
// left; the side becomes min(1220, 1000) = 1000, and the square runs from (700, 40) to (1700,
// 1040).
vh::Rect GraphWindowPlacement(const vh::Rect& editor, const vh::Rect& desktop) {
    const int right = desktop.right - editor.right, left = editor.left - desktop.left;
    int x = right >= left ? editor.right : desktop.left;
    int side = std::min(std::max(right, left), desktop.Height() - kFrameAndToolBarHeight);
    // An editor that leaves no room beside it: the graph goes over it rather than vanishing.
    side = std::max(side, std::min({kSmallestSide, desktop.Width(), desktop.Height()}));
    // Pulls the square back onto the desktop: an editor filling a width of 1920 gives x 1920 and
    // side 300, which becomes 1620. The inner maximum keeps the upper bound from falling below the
    // lower one, as std::clamp requires.
    x = std::clamp(x, desktop.left, std::max(desktop.left, desktop.right - side));
    const int top = desktop.top + (desktop.Height() - side) / 2;
    return vh::Rect{x, top, x + side, top + side};
}

int CreateGraphWindow(FunctionGraphHost& host) {
    FunctionGraphState& g = G();
    // Only one graph exists at a time; a second request repaints it and counts as success.
    if (g.window) {
        RepaintGraphWindow();
        return 1;
    }
    vh::Window* editor = host.EditorWindow();
    if (host.Points().size() < 2) {
        vh::framework::ShowResourceMessage(editor, kMsgNeedTwoPoints);
        return 0;
    }
    vh::EnableDlgItem(editor, kEditorViewButton, false);
    ResetFunctionGraphState();
    // Stored after the reset, which would otherwise discard it, and before the window is created,
    // because WM_CREATE already asks the host for captions and axis kinds.
    g.host = &host;
    const vh::Rect place = GraphWindowPlacement(vh::ScreenRect(editor), vh::DesktopRect());
    vh::Window* window = vh::CreatePopupWindow(0, editor, GraphWindowProc, place);
    // Creation counts only if WM_CREATE also registered the window in the state; otherwise the
    // window is destroyed and the View button enabled again.
    if (!window || !g.window) {
        if (window) vh::DestroyWindow(window);
        vh::EnableDlgItem(editor, kEditorViewButton, true);
        return 0;
    }
    // Placed again now that it has its tool bar, which a display puts above the client area.
    window->Move(place);
    vh::ShowWindow(window, true);
    return 1;
}

// The cleanup itself happens in the WM_DESTROY handler, so it also runs when the window is
// destroyed another way.
void DestroyGraphWindow() {
    if (G().window) vh::DestroyWindow(G().window);
}

vh::Window* GraphWindow() {
    return G().window;
}

void RepaintGraphWindow() {
    if (G().window) vh::InvalidateRect(G().window);
}

void ShowGraphSelection() {
    if (G().window && !G().selectionHidden) ShowGraphSelectionMarkers();
}

void SetGraphWindowTitle() {
    FunctionGraphState& g = G();
    if (!g.window || !g.host) return;
    // The setup is fetched anew so that changed axis kinds and end markers take effect along with
    // the captions; the ranges and the print source are then renewed to match.
    g.setup = g.host->Setup();
    auto caption = [](int id) { return id > 0 ? vh::LoadResString(id) : std::string(); };
    g.window->SetText(caption(g.setup.yCaptionId) + vh::LoadResString(kStrTitleJoiner) +
                      caption(g.setup.xCaptionId));
    ComputeGraphRanges(nullptr);
    InstallPrintSource();
    vh::InvalidateRect(g.window);
}

vh::LRESULT GraphWindowProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            break;
        case WM_DESTROY:
            OnDestroy(window);
            break;
        case WM_SIZE:
            vh::InvalidateRect(&window);
            break;
        case WM_PAINT: {
            const auto* paint = reinterpret_cast<const vh::PaintInfo*>(lParam);
            // Painting needs a device context and the registered window; otherwise the message is
            // consumed without drawing.
            if (paint && paint->dc && G().window == &window)
                PaintGraphWindow(*paint->dc, window.ClientRect());
            return 0;
        }
        case WM_COMMAND:
            OnGraphCommand(static_cast<int>(vh::LOWORD(wParam)));
            return 0;
        case WM_KEYDOWN:
            GraphKeyDown(static_cast<unsigned>(wParam), RepeatCount(lParam));
            break;
        case WM_MOUSEMOVE:
            GraphMouseMove(PageOf(lParam));
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:  // the second press of a quick pair is a press like any other
            GraphLeftButtonDown(PageOf(lParam));
            break;
        case WM_LBUTTONUP:
            GraphLeftButtonUp(PageOf(lParam));
            break;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            GraphOtherButtonDown();
            break;
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            vh::ReleaseCapture();
            break;
        default:
            break;
    }
    // Mouse, key, size and lifetime messages still get the default handling after their own;
    // painting and commands have already returned.
    return vh::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace vh::definecore
