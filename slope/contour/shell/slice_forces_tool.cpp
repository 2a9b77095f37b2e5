/*
 * Runs the slice forces mode around one shared state: the problem, the chosen slice, its diagram,
 * the dialog and the diagram window. A click, or a change of method, goes through
 * SelectSliceForForces, which marks the slice in the view, builds the diagram, opens the window
 * and posts a refill to the dialog. Painting, copying and printing then draw from that stored
 * diagram. Closing the diagram window only drops the slice, whereas closing the dialog ends the
 * mode, whose end callback takes down both windows. RegisterSliceForcesMode has to run before the
 * mode can be chosen.
 */
#include "slope/contour/shell/slice_forces_tool.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/listoutput/list_dialog_layout.h"
#include "framework/listoutput/list_output.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/page/view_transforms.h"
#include "framework/printing/print_document.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/message_queue.h"
#include "slope/contour/draw/slice_force_diagram_drawing.h"
#include "slope/contour/draw/slice_force_rows.h"
#include "slope/contour/shell/slope_contour_traits.h"
#include "slope/contour/slice_pick.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kPromptSliceForces = 4016;
constexpr int kNoCriticalSurface = 4043;
constexpr int kSliceWindowTitle = 1420;
constexpr int kSliceWindowId = 4022;
constexpr int kHelpSliceForces = IDD_SLICE_FORCES;
// A critical factor at or above this value counts as no critical surface when the mode is chosen.
constexpr float kNoFactorCode = 990.0f;
// The longest caption ("Anisotropic Strength Modifier") stays in its column.
constexpr int kSliceListTabStop = 110;
constexpr int kWindowWidth = 400;
constexpr int kWindowHeight = 380;
// Square, so that no way of shrinking the window squeezes the diagram into a sliver.
constexpr int kWindowMinimum = 140;
// What a window manager adds round a window's inside: a title bar above, a border on the other sides.
constexpr int kTitleBar = 30;
constexpr int kBorder = 6;

// Where the dialog's controls stand in its template: what a resize keeps.
struct ToolState {
    SlopeResultProblem* problem = nullptr;
    // Counted from 1, with 0 for no slice; the diagram builder takes the index from 0, so callers
    // pass selected - 1.
    int selected = 0;
    SliceForceDiagram diagram;
    vh::Dialog* dialog = nullptr;
    vh::Window* window = nullptr;
    ListDialogLayout layout;
    // True only once the layout has noted the controls; until then WM_SIZE must not lay anything
    // out.
    bool laidOut = false;
    vh::Size rememberedSize{};  // the dialog's client size when the user last sized it
};

ToolState& Tool() {
    static ToolState state;
    return state;
}

// The view's device rectangle over slice n, a pixel wider all round for the hatch's edges; empty when
// the shown surface has no such slice.
vh::Rect SliceViewRect(const SlopeResultProblem& p, int n) {
    SliceBoundaryEntry l, r;
    if (!SliceCorners(p, n, l, r)) return {};
    const std::unique_ptr<vh::DeviceContext> dc = ViewConversionDc(true);
    const float corners[4][2] = {{l.x, l.top}, {l.x, l.y}, {r.x, r.y}, {r.x, r.top}};
    vh::Rect box{};
    for (int i = 0; i < 4; ++i) {
        // The four corners are converted one by one and the box grown round them, so the result is
        // ordered left to right and top to bottom whichever way the page axes run. The first
        // corner seeds the box, as starting from zero would stretch it to the origin.
        const vh::Point at = dc->LPtoDP(WorldToPage(corners[i][0], corners[i][1], 1));
        box = i == 0 ? vh::Rect{at.x, at.y, at.x, at.y}
                     : vh::Rect{std::min(box.left, at.x), std::min(box.top, at.y), std::max(box.right, at.x),
                                std::max(box.bottom, at.y)};
    }
    // The right and bottom edges of a rectangle are exclusive, hence 2 there against 1 on the left
    // and top: corners at 10 and 20 give 9 to 22, which covers pixels 9 to 21.
    return vh::Rect{box.left - 1, box.top - 1, box.right + 2, box.bottom + 2};
}

// Accepts 0 for no slice, so callers can pass the previous selection unchecked. An empty
// rectangle, from a slice the surface lacks, is skipped as well.
void InvalidateSlice(const SlopeResultProblem& p, int n) {
    if (!g_viewWindow || n < 1) return;
    const vh::Rect r = SliceViewRect(p, n);
    if (r.right > r.left) vh::InvalidateRect(g_viewWindow, &r);
}

void RefillDialog() {
    // Posted rather than filled at once: the dialog gets it as a command in its own message
    // handling, after the caller has finished changing the selection.
    if (Tool().dialog && !Tool().dialog->IsDestroyed())
        vh::PostMessage(Tool().dialog, WM_COMMAND, kSliceRefill);
}

// The window's outer size in millimetres on the screen: what a printed diagram is made as large as.
void WindowSizeMm(double& width, double& height) {
    // Both sizes stay zero when there is no window, which PrintDiagramPage takes as the sign to
    // use its fixed size.
    width = height = 0;
    vh::Window* w = Tool().window;
    if (!w) return;
    const vh::DeviceInfo screen = CurrentPageView() ? CurrentPageView()->Screen() : vh::DeviceInfo{};
    const vh::Rect r = vh::ScreenRect(w);
    // Pixels over dots per inch gives inches, and 25.4 turns them into millimetres: 400 pixels at
    // 96 dpi is about 105.8 mm. The lower limit of 1 prevents a division by zero when the screen's
    // resolution is unknown.
    width = r.Width() * 25.4 / std::max(screen.dpiX, 1);
    height = r.Height() * 25.4 / std::max(screen.dpiY, 1);
}

int PrintDiagramPage(PrinterDC& printer) {
    vh::DeviceContext* page = StartPrintPage(printer);
    if (!page) return 0;
    double width = 0, height = 0;
    WindowSizeMm(width, height);
    if (width <= 0 || height <= 0) {
        // Without the window the diagram takes the suggested size of its copy.
        width = 150;
        height = 120;
    }
    // The page mapping is set between save and restore, so EndPrintPage gets the device context in
    // the state StartPrintPage left it.
    page->SaveDC();
    MapSliceForcePage(*page, width, height);
    DrawSliceForceDiagram(*page, Tool().diagram, true);
    page->RestoreDC(-1);
    return EndPrintPage(printer) ? 1 : 0;
}

// The diagram as a picture of 150 x 120 mm, always in colour and with its title.
void CopyDiagram() {
    SetViewCursor(IDC_WAIT);
    vh::MetafileRecorder recorder(vh::MetafileArea{0, 0, kDiagramWidth, kDiagramHeight});
    DrawSliceForceDiagram(recorder, Tool().diagram, true, true, false);
    vh::MetafilePicture picture;
    // The one recording is offered in both metafile formats, so programs that read only the older
    // one can paste it too.
    picture.enhanced = recorder.EnhancedMetafile();
    picture.placeable = recorder.PlaceableMetafile();
    vh::ActiveClipboard().PutMetafiles(picture);
    vh::MessageBeep();
    SetViewCursor(IDC_CROSS);
}

vh::LRESULT SliceWindowProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // The diagram is mapped to the whole client area, so a new size moves everything and
            // repainting just the uncovered strip would leave a mixed picture.
            vh::InvalidateRect(&window);
            return 0;
        case WM_PAINT: {
            const auto* paint = reinterpret_cast<const vh::PaintInfo*>(lParam);
            if (!paint || !paint->dc) return 0;
            const vh::Rect client = window.ClientRect();
            paint->dc->FillRect(client, vh::WhiteBrush());
            // With no slice chosen the stored diagram may be left from an earlier one, so the
            // window stays white.
            if (Tool().selected < 1) return 0;
            paint->dc->SaveDC();
            MapSliceWindow(*paint->dc, client.Width(), client.Height());
            DrawSliceForceDiagram(*paint->dc, Tool().diagram, false);
            paint->dc->RestoreDC(-1);
            return 0;
        }
        case WM_CLOSE:
            vh::DestroyWindow(&window);
            return 0;
        case WM_DESTROY: {
            ToolState& t = Tool();
            // Only the window held in the state may clear the selection; the destruction of any
            // other must not disturb the current one.
            if (t.window != &window) return 0;
            t.window = nullptr;
            // Closing the diagram lets go of the slice; the tool stays for the next click.
            if (t.selected > 0 && t.problem) InvalidateSlice(*t.problem, t.selected);
            t.selected = 0;
            RefillDialog();
            return 0;
        }
        default:
            break;
    }
    return vh::DefWindowProc(window, message, wParam, lParam);
}

// In a corner of the screen away from the click, whole with its frame, and clear of the dialog whose
// list and buttons it explains: on a small screen the corner across from the click may be the dialog's.
vh::Rect WindowPlace(double x, double y) {
    // Without a view window the click counts as the desktop's top left corner.
    const vh::Rect desktop = vh::DesktopRect();
    vh::Point click{desktop.left, desktop.top};
    if (g_viewWindow) click = vh::framework::WorldToScreen(g_viewWindow, x, y);
    // The rectangle is the window's inside: its title bar stands above it and its border round it.
    const vh::Rect inside{desktop.left, desktop.top + kTitleBar, desktop.right, desktop.bottom - kBorder};
    std::vector<vh::Rect> avoid;
    if (const vh::Dialog* dialog = Tool().dialog; dialog && !dialog->IsDestroyed()) {
        // The dialog's rectangle is widened by the frame allowances, because the window to be
        // placed is measured by its inside. The bottom grows by 30 + 6 = 36 pixels, so that a
        // window placed below still has room for its title bar.
        vh::Rect frame = vh::ScreenRect(dialog);
        frame.top -= kTitleBar;
        frame.left -= kBorder;
        frame.right += kBorder;
        frame.bottom += kTitleBar + kBorder;  // the window's own title bar below the dialog
        avoid.push_back(frame);
    }
    return vh::FitOnDesktop(CornerClearOf(inside, vh::Size{kWindowWidth, kWindowHeight}, avoid, click, 10));
}

void OpenSliceWindow(double x, double y) {
    ToolState& t = Tool();
    // An open window is left where it is, so later clicks change the diagram without moving the
    // window from where the user put it.
    if (t.window && !t.window->IsDestroyed()) return;
    t.window = vh::CreatePopupWindow(kSliceWindowId, g_viewWindow, SliceWindowProc, WindowPlace(x, y));
    if (!t.window) return;
    t.window->SetText(vh::LoadResString(kSliceWindowTitle));
    t.window->SetMinimumTrackSize(vh::Size{kWindowMinimum, kWindowMinimum});
}

void CloseSliceWindow() {
    vh::Window* window = Tool().window;
    if (window && !window->IsDestroyed()) vh::DestroyWindow(window);
    Tool().window = nullptr;
}

// ---- the dialog ----

DialogListControls ListControls() {
    DialogListControls controls;
    controls.list = kSliceList;
    controls.alternativeList = 0;
    controls.title = kSliceListTitle;
    controls.description = controls.firstCaption = controls.secondCaption = 0;
    return controls;
}

void Refill(vh::Dialog& dialog) {
    ToolState& t = Tool();
    vh::Control* list = dialog.Item(kSliceList);
    if (!list || !t.problem) return;
    // The scroll position is read before the list is emptied and put back after filling, so going
    // from slice to slice keeps the same rows in sight. Redrawing is off meanwhile to avoid
    // flicker.
    const int top = list->TopIndex();
    list->SetRedraw(false);
    list->ResetContent();
    vh::SetDlgItemText(&dialog, kSliceListTitle, SliceForceListTitle(*t.problem, t.selected));
    if (t.selected > 0)
        for (const std::string& row : SliceForceListRows(*t.problem, t.diagram)) list->AddString(row);
    list->SetTopIndex(top);
    list->SetRedraw(true);
}

// The order matters. The dialog pointer and the selection are cleared before the diagram window is
// destroyed, so its WM_DESTROY handler finds no slice to repaint again and no dialog to refill.
// The slice has to be invalidated while its number is still known.
void EndTool() {
    ToolState& t = Tool();
    vh::Dialog* dialog = t.dialog;
    t.dialog = nullptr;
    if (t.selected > 0 && t.problem) InvalidateSlice(*t.problem, t.selected);
    t.selected = 0;
    CloseSliceWindow();
    t.laidOut = false;
    if (dialog && !dialog->IsDestroyed()) vh::EndDialog(dialog, 0);
    // The global pointer is cleared only if it still names this dialog, so another tool's dialog
    // that has taken its place is kept.
    if (g_modelessDialog == dialog) g_modelessDialog = nullptr;
}

vh::LRESULT SliceForcesDialogProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                  vh::LPARAM lParam) {
    ToolState& t = Tool();
    switch (message) {
        case WM_INITDIALOG: {
            ListDialogLayout& l = t.layout;
            l.Note(dialog, kSliceList, {kSliceCopyDiagram, kSliceCopyData, kSlicePrint}, IDCANCEL);
            const int button = l.Button().Height();
            // The least height leaves the list four button heights, then adds the gap, the button
            // row and the bottom margin.
            dialog.AllowResize(vh::Size{
                l.MinimumWidth(), l.List().top + 4 * button + l.ListToButtons() + l.BottomMargin() + button});
            // Set after the controls are noted but before Open, so that any WM_SIZE raised while
            // opening is laid out. The remembered size outlives EndTool, and a reopened dialog
            // gets the last one back.
            t.laidOut = true;
            l.Open(dialog, t.rememberedSize);
            if (vh::Control* list = dialog.Item(kSliceList)) list->SetTabStops({kSliceListTabStop});
            PlaceDialogAtViewRight(&dialog);
            Refill(dialog);
            return 1;
        }
        case WM_SIZE:
            if (t.laidOut) {
                const vh::Size client{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)};
                t.layout.LayOut(dialog, client);
                t.rememberedSize = client;
            }
            return 1;
        case WM_HELP:
            ShowHelpForCommand(kHelpSliceForces);
            return 1;
        case WM_CLOSE:
            // Closing ends the mode instead of the dialog itself; the mode's end callback runs
            // EndTool, which closes the dialog and lets go of the slice.
            EndModeAndReleaseCapture();
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    switch (vh::LOWORD(wParam)) {
        case IDCANCEL:
            EndModeAndReleaseCapture();
            return 1;
        case kSliceCopyDiagram:
            if (t.selected > 0) CopyDiagram();
            return 1;
        case kSliceCopyData:
            CopyListToClipboard(&dialog, ListControls());
            return 1;
        case kSlicePrint:
            // With no slice chosen there is no diagram to print, so a null page function is
            // passed.
            if (t.selected > 0)
                PrintListDialog(&dialog, PrintDiagramPage, ListControls());
            else
                PrintListDialog(&dialog, nullptr, ListControls());
            return 1;
        case kSliceRefill:
            Refill(dialog);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

bool SliceForcesOffered(const SlopeResultProblem& p) {
    return p.forcesAvailable && !p.forces.slices.empty() &&
           p.data.settings.method != AnalysisMethod::FiniteElementStress;
}

int SelectedSlice() {
    return Tool().selected;
}

vh::Dialog* SliceForcesDialog() {
    return Tool().dialog;
}

vh::Window* SliceWindow() {
    return Tool().window;
}

const SliceForceDiagram& ShownSliceDiagram() {
    return Tool().diagram;
}

int SelectSliceForForces(SlopeResultProblem& p, double x, double y, int n) {
    ToolState& t = Tool();
    if (n < 1) n = FindSliceAt(p, x, y);
    if (n < 1 || static_cast<std::size_t>(n) > p.forces.slices.size()) return 0;
    // The chosen slice needs no new work. FollowViewedMethod depends on this test and clears the
    // selection first to get past it.
    if (n == t.selected) return 1;
    const int previous = t.selected;
    t.selected = n;
    // Both slices are repainted, the old one to lose its mark and the new one to gain it.
    InvalidateSlice(p, previous);
    InvalidateSlice(p, n);
    if (!BuildSliceForceDiagram(p, n - 1, t.diagram)) {
        // A failed build may have altered the stored diagram, so the previous slice is selected
        // again and its diagram built anew. The whole view is repainted, since the marks of both
        // slices were already invalidated for the change.
        t.selected = previous;
        if (g_viewWindow) vh::InvalidateRect(g_viewWindow);
        if (previous > 0) {
            BuildSliceForceDiagram(p, previous - 1, t.diagram);
            if (t.window) vh::InvalidateRect(t.window);
        }
        return 0;
    }
    t.diagram.unitsNote = SliceForceUnitsNote(vh::framework::g_engineeringUnits);
    OpenSliceWindow(x, y);
    if (!t.window) return 0;
    vh::InvalidateRect(t.window);
    RefillDialog();
    if (!t.window->IsVisible()) vh::ShowWindow(t.window, true);
    vh::SetFocus(t.window);
    return 1;
}

void FollowViewedMethod(SlopeResultProblem& p) {
    ToolState& t = Tool();
    if (!IsModeActive(kModeSliceForces)) return;
    if (ShowForcesSurface(p)) RepaintView();
    if (t.selected > 0) {
        const int n = t.selected;
        // The slice number is the same but its forces belong to another method, so clearing the
        // selection forces a rebuild. The point 0, 0 is not used for picking, as n is given. If
        // the slice cannot be shown, the dialog is still refilled to drop the old method's rows.
        t.selected = 0;
        if (!SelectSliceForForces(p, 0, 0, n)) RefillDialog();
    } else {
        RefillDialog();
    }
}

void RegisterSliceForcesMode(SlopeResultProblem& problem) {
    // Starts from a blank state, which drops the window pointers without closing the windows, so
    // registration belongs before the tool is first used.
    Tool() = ToolState{};
    Tool().problem = &problem;
    ModeTool tool;
    tool.promptId = kPromptSliceForces;
    tool.cursor = IDC_CROSS;
    tool.buttonDown = [&problem](unsigned) {
        // Slice number 0 asks for the slice under the pointer.
        SelectSliceForForces(problem, g_pointerWorldRaw[0], g_pointerWorldRaw[1], 0);
    };
    tool.end = [] {
        EndTool();
        return false;
    };
    RegisterModeTool(kModeSliceForces, std::move(tool));
}

void ChooseSliceForcesMode(SlopeResultProblem& p) {
    if (IsModeActive(kModeSliceForces)) {
        EndModeAndReleaseCapture();
        vh::contourcore::RunResultIdleUpdates();
        return;
    }
    vh::contourcore::RunResultIdleUpdates();
    // The slot is clamped to a valid index, so a viewed slot of -1 looks at slot 0.
    const std::size_t slot = static_cast<std::size_t>(std::clamp(p.viewedSlot, 0, kMethodSlots - 1));
    // Written as a negated "less than" so that a factor that is not a number is refused too.
    if (!(p.surfaces.critical[slot].factor < kNoFactorCode)) {
        ShowResourceMessage(MessageOwner(), kNoCriticalSurface);
        return;
    }
    const int slices[] = {kResultSlices};
    if (!ChooseToolMode(kModeSliceForces, slices, 1)) return;
    Tool().problem = &p;
    Tool().selected = 0;
    if (ShowForcesSurface(p)) RepaintView();
    // Cleared before the dialog is created, because a WM_SIZE may arrive during creation, before
    // WM_INITDIALOG has noted the controls.
    Tool().laidOut = false;
    Tool().dialog = vh::CreateDialogParam(IDD_SLICE_FORCES, g_viewWindow, SliceForcesDialogProc);
    g_modelessDialog = Tool().dialog;
    vh::contourcore::RunResultIdleUpdates();
}

}  // namespace vh::slope
