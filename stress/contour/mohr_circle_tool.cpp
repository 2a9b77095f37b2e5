/*
 * Lets a click in the view pick a node or an integration region, works out the Mohr circle there
 * and shows it in a popup window that can be printed or copied. All of it works on one static
 * record: registering the mode fills in its problem, tables and block, and until then a click does
 * nothing. A click finds the pick, computes its state into locals and commits pick, state and
 * title together only on success. Painting, printing and copying draw from that committed state
 * and do not read the results again. The window and the mode end each other, so whichever goes
 * first clears the record's window pointer before the other is told.
 */
#include "stress/contour/mohr_circle_tool.h"

#include <algorithm>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/location/element_location.h"
#include "contourcore/results/step_load_outcome.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_transforms.h"
#include "framework/printing/print_document.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/message_queue.h"
#include "stress/contour/stress_problem_loader.h"
#include "stress/contour/stress_step_results.h"

using namespace vh::contourcore;
using namespace vh::framework;

namespace vh::stress {

namespace {

constexpr int kPromptMohr = 4018;
constexpr int kStrWindowTitle = 4017;  // "Draw Mohr Circles"
constexpr int kStrTitleFirst = 4011;   // "Total Stress at", "Effective Stress at", "Strain at"
constexpr int kStrNode = 4014;         // " Node "
constexpr int kStrElement = 4015;      // " Element "
constexpr int kStrGaussPoint = 4016;   // ", Gauss Pt. "
constexpr int kStrStressesInKPa = 4021;
constexpr int kStrStressesInMPa = 4022;
constexpr int kStrStressesInPsf = 4023;
constexpr int kStrStressesInPsi = 4024;
// Three consecutive strings, 610 to 612, in the order of MohrDrawAt; the Options dialog loads them
// as first + k.
constexpr int kStrDrawAtFirst = 610;
// Likewise 620 to 622 in the order of MohrDisplay.
constexpr int kStrDisplayFirst = 620;
constexpr int kHelpMohr = 1538;
constexpr int kWindowWidth = 400;
constexpr int kWindowHeight = 300;
constexpr int kCmdClose = 108;
constexpr int kCmdHelp = 112;
constexpr int kCmdOptions = 120;
constexpr int kCmdPrint = 200;
constexpr int kCmdCopy = 210;

// The tool's state for the program's run: the settings, the committed pick and the window.
struct MohrTool {
    // These three pointers are not owned. They stay null until RegisterMohrCircleMode sets them.
    ResultProblem* problem = nullptr;
    StressResultTables* tables = nullptr;
    // The same block that serves the element information rows, so loading an element for a circle
    // can change what is held there too.
    GaussPointBlock* block = nullptr;
    int drawAt = kMohrNodeOrRegion;
    int display = kMohrTotalStress;
    int node = -1;  // the committed pick: a node index, or an element index with its point
    int element = -1;
    int point = -1;
    // The clicked region from 1 to 9, 0 for none. It is kept beside `point` because the highlight
    // goes by region while the values go by integration point, and the two numberings are joined
    // only by MapGaussPointNumber.
    int region = 0;
    MohrState state;
    std::string title;
    // Null while no window is open. WM_DESTROY compares against it to tell a close by the user
    // from one made by the mode's end.
    vh::Window* window = nullptr;
};

MohrTool& Tool() {
    static MohrTool tool;
    return tool;
}

// Goes over every node and element instead of only the committed pick, so no mark is left behind
// even when the pick was already reset. It does not repaint; a caller that needs the view redrawn
// invalidates it itself.
void ClearMarks() {
    MohrTool& t = Tool();
    if (!t.problem) return;
    for (ResultNode& n : t.problem->nodes) n.graphMark = 0;
    for (ElementHighlightRecord& h : FieldOf(*t.problem).regionHighlights)
        std::fill(std::begin(h.regionHighlighted), std::end(h.regionHighlighted), 0);
}

// Flags the committed pick in the problem's own records and has the view redrawn. Indices are
// checked against the present array sizes, so a pick that does not fit them marks nothing. Regions
// count from 1 and the array from 0: region 4 sets regionHighlighted[3].
void MarkPick() {
    MohrTool& t = Tool();
    if (!t.problem) return;
    if (t.node >= 0 && static_cast<std::size_t>(t.node) < t.problem->nodes.size())
        t.problem->nodes[static_cast<std::size_t>(t.node)].graphMark = 1;
    if (t.element >= 0 && static_cast<std::size_t>(t.element) < FieldOf(*t.problem).regionHighlights.size() &&
        t.region >= 1 && t.region <= 9)
        FieldOf(*t.problem)
            .regionHighlights[static_cast<std::size_t>(t.element)]
            .regionHighlighted[t.region - 1] = 1;
    if (g_viewWindow) vh::InvalidateRect(g_viewWindow);
}

// The state of the pick (node, or element and point) for the tool's display; false when none.
bool StateOfPick(int node, int element, int point, MohrState& state) {
    // A node takes precedence; the element and point are looked at only when node is negative. The
    // display comes from the tool's record, so a caller wanting another display must set it there
    // first.
    MohrTool& t = Tool();
    if (node >= 0) return MohrStateOfNode(*t.problem, node, t.display, state);
    if (element < 0 || !t.tables || !t.block) return false;
    StepLoadOutcome outcome;
    if (!LoadStressGaussPointBlock(*t.problem, *t.tables, *t.block, element, outcome)) {
        // With failedFile 0 there is no file to name, and the pick fails without a message.
        if (outcome.failedFile != 0) ShowStressStepLoadFailure(outcome);
        return false;
    }
    // The problem's record of the held element range must match the block.
    // LoadInformationPointValues in the contour traits compares the two and clears the block when
    // they differ.
    FieldOf(*t.problem).gaussBlockFirst = t.block->First();
    FieldOf(*t.problem).gaussBlockLast = t.block->Last();
    return MohrStateOfPoint(*t.block, element, point, t.display, state);
}

void PaintMohr(vh::DeviceContext& dc, const vh::Rect& client) {
    MohrTool& t = Tool();
    // The record keeps the last state after a pick is cleared, so the pick, not the state, decides
    // whether there is anything to draw.
    if (t.node < 0 && t.element < 0) {
        dc.FillRect(client, vh::WhiteBrush());
        return;
    }
    PaintMohrClient(dc, client.Width(), client.Height(), t.state, t.title,
                    MohrUnitsNote(t.display, g_engineeringUnits));
}

// Prints the shown diagram on one page. The result is that of FinishPrintDocument, or 0 when there
// is no window, the dialog is not accepted or the document cannot be started.
int PrintMohr() {
    MohrTool& t = Tool();
    if (!t.window) return 0;
    // The print setup is shared by the whole program, so the fields another print may have left
    // behind are set anew before the dialog runs.
    g_printSetup.owner = t.window;
    g_printSetup.setupOnly = false;
    g_printSetup.rangeChoices = 0;
    g_printSetup.templateId = 0;
    g_printSetup.hook = nullptr;
    g_printSetup.outputFile.clear();
    int printed = 0;
    PrinterDC printer;
    // The order matters: the dialog fills the setup, the printer's context is made from it, and
    // the document needs that context. The first failure stops the chain.
    if (vh::RunPrintDialog(g_printSetup) && CreatePrinterDC(printer, g_printSetup) &&
        StartPrintDocument(printer, g_printSetup, t.window, t.window)) {
        if (vh::DeviceContext* page = StartPrintPage(printer)) {
            // The page mapping changes the context, so it is saved here and the latest saved state
            // is put back with RestoreDC(-1) before the page ends.
            page->SaveDC();
            MapMohrPrintPage(*page);
            DrawMohrCircle(*page, t.state, t.title, MohrUnitsNote(t.display, g_engineeringUnits), 256);
            page->RestoreDC(-1);
            EndPrintPage(printer);
        }
        // Reached also when no page could be started, since the document itself is already open
        // and has to be finished.
        printed = FinishPrintDocument(printer);
    }
    return printed;
}

// The diagram as a picture of 150 x 100 mm.
void CopyMohr() {
    MohrTool& t = Tool();
    // The recording area equals the drawing page, 1500 x 1000 units, so no mapping is set here and
    // one unit comes to 0.1 mm of the picture.
    vh::MetafileRecorder recorder(vh::MetafileArea{0, 0, kMohrPageWidth, kMohrPageHeight});
    DrawMohrCircle(recorder, t.state, t.title, MohrUnitsNote(t.display, g_engineeringUnits), 256);
    vh::MetafilePicture picture;
    // Both metafile forms are taken from the one recording, so they show the same diagram.
    picture.enhanced = recorder.EnhancedMetafile();
    picture.placeable = recorder.PlaceableMetafile();
    vh::ActiveClipboard().PutMetafiles(picture);
    vh::MessageBeep();
}

vh::LRESULT MohrWindowProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // The page is scaled and centred to the client area, so a new size moves everything
            // and the whole area must be repainted.
            vh::InvalidateRect(&window);
            return 0;
        case WM_PAINT: {
            const auto* paint = reinterpret_cast<const vh::PaintInfo*>(lParam);
            if (paint && paint->dc) PaintMohr(*paint->dc, window.ClientRect());
            return 0;
        }
        case WM_COMMAND:
            switch (vh::LOWORD(wParam)) {
                case kCmdClose:
                    // Posted, so this command has returned before the window is destroyed under
                    // WM_CLOSE.
                    vh::PostMessage(&window, WM_CLOSE);
                    return 0;
                case kCmdHelp:
                    ShowHelpForCommand(kHelpMohr);
                    return 0;
                case kCmdOptions:
                    vh::DialogBoxParam(IDD_MOHR_OPTIONS, &window, MohrOptionsDlgProc);
                    return 0;
                case kCmdPrint:
                    PrintMohr();
                    return 0;
                case kCmdCopy:
                    CopyMohr();
                    return 0;
                default:
                    return 0;
            }
        case WM_CLOSE:
            vh::DestroyWindow(&window);
            return 0;
        case WM_DESTROY: {
            MohrTool& t = Tool();
            // The mode's end sets the record's pointer to null before it destroys the window, so
            // the test fails then and the clean-up below is not run a second time.
            if (t.window != &window) return 0;
            // Cleared before the mode is ended, so that the tool's end function finds no window
            // and does not destroy this one again.
            t.window = nullptr;
            // Closing the window ends the mode.
            ClearMarks();
            t.node = t.element = t.point = -1;
            t.region = 0;
            if (IsModeActive(kModeMohrCircles)) EndModeAndReleaseCapture();
            return 0;
        }
        default:
            break;
    }
    return vh::DefWindowProc(window, message, wParam, lParam);
}

// In the screen corner away from the click.
vh::Rect WindowPlace(double x, double y) {
    // Chooses the opposite corner on each axis separately. On a 1920 x 1080 desktop a click at
    // (500, 300) is left and upper, so the window goes to x = 1920 - 400 - 10 = 1510 and y = 1080
    // - 300 - 10 = 770. Without a view the desktop's upper left corner stands for the click, which
    // gives the lower right.
    const vh::Rect desktop = vh::DesktopRect();
    vh::Point click{desktop.left, desktop.top};
    if (g_viewWindow) click = vh::framework::WorldToScreen(g_viewWindow, x, y);
    const bool left = click.x < (desktop.left + desktop.right) / 2;
    const bool upper = click.y < (desktop.top + desktop.bottom) / 2;
    const int wx = left ? desktop.right - kWindowWidth - 10 : desktop.left + 10;
    const int wy = upper ? desktop.bottom - kWindowHeight - 10 : desktop.top + 40;
    return vh::FitOnDesktop(vh::Rect{wx, wy, wx + kWindowWidth, wy + kWindowHeight});
}

}  // namespace

bool MohrStateOfNode(const ResultProblem& problem, int node, int display, MohrState& state) {
    if (node < 0 || static_cast<std::size_t>(node) >= FieldOf(problem).nodeValues.size()) return false;
    const float* w = FieldOf(problem).nodeValues[static_cast<std::size_t>(node)].values;
    // The results hold the engineering shear strain, and the circle needs half of it to obey the
    // same formulas as stress. With ex = 0.004, ey = 0 and gxy = 0.003 the half is 0.0015, the
    // centre 0.002 and the radius 0.0025.
    if (display == kMohrStrain)
        return ComputeMohrState(w[kWordStrainX], w[kWordStrainY], w[kWordStrainXY] * 0.5, state);
    // Pore pressure acts equally on both normal stresses and not on shear, so it moves the circle
    // without changing its size. For sx = 100, sy = 60 and u = 20 the stresses become 80 and 40,
    // and the centre goes from 80 to 60.
    const double u = display == kMohrEffectiveStress ? w[kWordPorePressure] : 0.0;
    return ComputeMohrState(w[kWordSx] - u, w[kWordSy] - u, w[kWordTxy], state);
}

bool MohrStateOfPoint(const GaussPointBlock& block, int element, int point, int display, MohrState& state) {
    // The block holds only a range of elements, so the element must have been loaded into it
    // before; StateOfPick does that. Points count from 0 here.
    if (!block.Holds(element) || point < 0 || point >= kGaussBlockPoints) return false;
    const auto at = [&](int q) { return static_cast<double>(block.At(element, q, point)); };
    if (display == kMohrStrain)
        return ComputeMohrState(at(kGaussStrainX), at(kGaussStrainY), at(kGaussStrainXY) * 0.5, state);
    const double u = display == kMohrEffectiveStress ? at(kGaussPorePressure) : 0.0;
    return ComputeMohrState(at(kGaussSx) - u, at(kGaussSy) - u, at(kGaussTxy), state);
}

std::string MohrTitle(int display, int node, int element, int point) {
    // The clamp keeps the string within the three titles, 4011 to 4013; the next number is already
    // " Node ". Indices are shown counted from 1: display 1 with node 11 gives "Effective Stress
    // at Node 12".
    std::string title = vh::LoadResString(kStrTitleFirst + std::clamp(display, 0, 2));
    if (node >= 0) return title + vh::LoadResString(kStrNode) + vh::Format("%d", node + 1);
    return title + vh::LoadResString(kStrElement) + vh::Format("%d", element + 1) +
           vh::LoadResString(kStrGaussPoint) + vh::Format("%d", point + 1);
}

std::string MohrUnitsNote(int display, int engineeringUnits) {
    if (display == kMohrStrain) return {};
    switch (engineeringUnits) {
        case kUnitsMetres:
            return vh::LoadResString(kStrStressesInKPa);
        case kUnitsMillimetres:
            return vh::LoadResString(kStrStressesInMPa);
        case kUnitsFeet:
            return vh::LoadResString(kStrStressesInPsf);
        case kUnitsInches:
            return vh::LoadResString(kStrStressesInPsi);
        default:
            return {};
    }
}

int ShowMohrCircleAt(double x, double y) {
    MohrTool& t = Tool();
    if (!t.problem) return 0;
    ResultProblem& p = *t.problem;
    // Every click takes the marks off first; a click that picks nothing leaves none, while the window
    // keeps the diagram of the last pick.
    ClearMarks();
    if (g_viewWindow) vh::InvalidateRect(g_viewWindow);
    int node = -1, element = -1, point = -1, region = 0;
    // Nodes are tried first, so with both allowed a node found near the click wins over the region
    // it lies in.
    if (t.drawAt != kMohrRegionOnly) node = FindNearestNode(p.nodes, x, y);
    if (node < 0) {
        if (t.drawAt == kMohrNodeOnly) return 0;
        element = FindElementAtPoint(x, y, p.elements, p.nodes);
        // The outlines are a separate array from the elements, so the index is checked against it
        // before the region is looked up.
        if (element < 0 || static_cast<std::size_t>(element) >= FieldOf(p).regionOutlines.size()) return 0;
        const ResultElement& e = p.elements[static_cast<std::size_t>(element)];
        region = FindGaussRegionAtPoint(e, FieldOf(p).regionOutlines[static_cast<std::size_t>(element)],
                                        static_cast<float>(x), static_cast<float>(y));
        // The region is turned into the integration point's number for this integration order,
        // then made an index from 0. A region below 1 or a point number below 1 means that nothing
        // was hit.
        point = MapGaussPointNumber(e.integrationOrder, region) - 1;
        if (region < 1 || point < 0) return 0;
    }
    // Computed into a local, so a state that cannot be had leaves the committed pick, state and
    // title as they were.
    MohrState state;
    if (!StateOfPick(node, element, point, state)) {
        MarkPick();  // the last pick stays the one shown
        return 0;
    }
    t.node = node, t.element = element, t.point = point, t.region = region;
    t.state = state;
    // Title and state are both made with the current display, so they describe the same quantity.
    t.title = MohrTitle(t.display, node, element, point);
    MarkPick();
    // The window is created on the first pick and reused after that, so later clicks leave it
    // where the user has put it.
    if (!t.window || t.window->IsDestroyed()) {
        t.window = vh::CreatePopupWindow(IDM_MOHR_CIRCLE, g_viewWindow, MohrWindowProc, WindowPlace(x, y));
        if (!t.window) return 0;
        vh::SetWindowMenu(t.window, IDM_MOHR_CIRCLE);
        t.window->SetText(vh::LoadResString(kStrWindowTitle));
    }
    vh::InvalidateRect(t.window);
    if (!t.window->IsVisible()) vh::ShowWindow(t.window, true);
    vh::SetFocus(t.window);
    return 1;
}

vh::Window* MohrCircleWindow() {
    return Tool().window;
}

// A reference into the tool's record: the next successful pick changes what it shows, and it still
// holds the last state once the pick is cleared.
const MohrState& ShownMohrState() {
    return Tool().state;
}

void SetMohrSettings(int drawAt, int display) {
    // Values out of range go to the nearest choice, 5 to 2 for instance, because both settings
    // serve as list and string indices.
    Tool().drawAt = std::clamp(drawAt, 0, 2);
    Tool().display = std::clamp(display, 0, 2);
}

vh::LRESULT MohrOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    MohrTool& t = Tool();
    if (message == WM_INITDIALOG) {
        for (int id : {IDC_MOHR_DRAW_AT, IDC_MOHR_DISPLAY}) {
            vh::Control* combo = dialog.Item(id);
            if (!combo) continue;
            combo->ResetContent();
            const int first = id == IDC_MOHR_DRAW_AT ? kStrDrawAtFirst : kStrDisplayFirst;
            // Added in enum order, so the list position is the setting itself; SetCurSel below and
            // CurSel under IDOK depend on that.
            for (int k = 0; k < 3; ++k) combo->AddString(vh::LoadResString(first + k));
            combo->SetCurSel(id == IDC_MOHR_DRAW_AT ? t.drawAt : t.display);
        }
        CentreDialogOverView(&dialog);
        return 1;
    }
    if (message == WM_HELP) {
        ShowHelpForCommand(IDD_MOHR_OPTIONS);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK: {
            vh::Control* drawAt = dialog.Item(IDC_MOHR_DRAW_AT);
            vh::Control* display = dialog.Item(IDC_MOHR_DISPLAY);
            // Without a selection in both lists the dialog stays open and nothing is changed.
            if (!drawAt || !display || drawAt->CurSel() < 0 || display->CurSel() < 0) return 1;
            // Remembered because the new display has to be in the record before StateOfPick can
            // compute with it.
            const int previous = t.display;
            t.drawAt = drawAt->CurSel();
            t.display = display->CurSel();
            // Only a changed display alters the diagram on show. A new pick target first matters
            // at the next click.
            if (t.display != previous && (t.node >= 0 || t.element >= 0)) {
                MohrState state;
                if (StateOfPick(t.node, t.element, t.point, state)) {
                    t.state = state;
                    t.title = MohrTitle(t.display, t.node, t.element, t.point);
                    if (t.window) vh::InvalidateRect(t.window);
                } else {
                    // The state on show is still that of the old display, so the setting goes back
                    // to keep title, units and values in agreement. The dialog closes all the
                    // same, and the new pick target stays.
                    t.display = previous;
                }
            }
            vh::EndDialog(&dialog, 1);
            return 1;
        }
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void RegisterMohrCircleMode(ResultProblem& problem, StressResultTables& tables, GaussPointBlock& block) {
    MohrTool& t = Tool();
    t.problem = &problem;
    t.tables = &tables;
    t.block = &block;
    ModeTool tool;
    tool.promptId = kPromptMohr;
    tool.cursor = IDC_CROSS;
    tool.buttonDown = [](unsigned) { ShowMohrCircleAt(g_pointerWorldRaw[0], g_pointerWorldRaw[1]); };
    tool.end = [] {
        MohrTool& m = Tool();
        vh::Window* window = m.window;
        // Taken out of the record before the window is destroyed, so that its WM_DESTROY returns
        // at once and does not try to end the mode again.
        m.window = nullptr;
        ClearMarks();
        m.node = m.element = m.point = -1;
        if (window && !window->IsDestroyed()) vh::DestroyWindow(window);
        if (g_viewWindow) vh::InvalidateRect(g_viewWindow);
        return false;
    };
    RegisterModeTool(kModeMohrCircles, std::move(tool));
}

void ChooseMohrCircleMode() {
    MohrTool& t = Tool();
    // The nodes are shown to be picked unless only regions are.
    static const int kNodes[] = {1};
    if (!ChooseToolMode(kModeMohrCircles, t.drawAt != kMohrRegionOnly ? kNodes : nullptr,
                        t.drawAt != kMohrRegionOnly ? 1 : 0))
        return;
    // Choosing the mode starts without a pick; until a click succeeds, PaintMohr would fill an
    // open window with white.
    ClearMarks();
    t.node = t.element = t.point = -1;
}

}  // namespace vh::stress
