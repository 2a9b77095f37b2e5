/*
 * Runs the dialog that graphs one quantity of the slices of a slip surface against a position.
 * RunDrawSliceGraph checks that there is something to graph, enters the graph mode, puts the
 * surface of the slice forces on the drawing and opens the dialog with OpenDialog and OnCommand as
 * its callbacks. A choice in either list is stored in the shared graph settings, and the graph
 * button is then posted to the dialog, so opening, choosing and clicking lead to the same
 * ShowGraph. Both the graph and the data button rebuild the data first, so what they show follows
 * the current choices.
 */
#include "slope/contour/shell/draw_slice_graph_dialog.h"

#include <string>
#include <utility>

#include "contourcore/graph/graph_data_dialog.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_tool_dialog.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/core/messages.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "slope/contour/shell/owned_graph.h"
#include "slope/contour/shell/slope_graph_texts.h"

namespace vh::slope {
namespace {

constexpr int kTypeList = 780;
constexpr int kAxisList = 781;
constexpr int kGraphButton = 787;
constexpr int kDataButton = 788;

constexpr int kCaptionVersus = 1320;  // " vs. "
constexpr int kMsgNoCriticalFactor = 4044;
constexpr int kMsgNotEnoughMemory = 1869;
constexpr int kGraphWindowSize = 450;

vh::Dialog* g_sliceGraphDialog = nullptr;

// The two choices live in the shared result settings, not in the dialog, so they are still there
// at the next opening. OpenDialog has to check them for that reason.
vh::contourcore::GraphSettings& SliceGraph() {
    return vh::contourcore::g_resultSettings.graph;
}

vh::Control* DialogList(vh::Dialog& dialog, int id) {
    return vh::GetDlgItem(&dialog, id);
}

// The axis texts are consecutive string resources from names.axisBase, so the row index is also
// the value stored in versus. Emptying the list first lets ChooseType call this again for other
// names, and the chosen axis row stays selected.
void FillAxisList(vh::Dialog& dialog, const SliceGraphNames& names) {
    vh::Control* list = DialogList(dialog, kAxisList);
    if (!list) return;
    list->ResetContent();
    for (int axis = 0; axis < kSliceGraphAxes; ++axis)
        list->AddString(vh::LoadResString(names.axisBase + axis));
    list->SetCurSel(SliceGraph().versus);
}

// Brings the stored choices into range before they select a row or a string, fills both lists and
// asks for the first graph.
void OpenDialog(vh::Dialog& dialog, const SlopeResultProblem& problem) {
    const AnalysisMethod method = problem.data.settings.method;
    const SliceGraphNames names = SliceGraphNamesOf(method, SliceGraph().quantity);
    // The number of types is taken for the method now viewed, so a stored quantity may lie past
    // its end. With typeCount 8 the valid rows are 0 to 7, and a stored 9 falls back to 0.
    if (SliceGraph().quantity < 0 || SliceGraph().quantity >= names.typeCount) SliceGraph().quantity = 0;
    if (SliceGraph().versus < 0 || SliceGraph().versus >= kSliceGraphAxes) SliceGraph().versus = 0;
    if (vh::Control* types = DialogList(dialog, kTypeList)) {
        for (int type = 0; type < names.typeCount; ++type)
            types->AddString(vh::LoadResString(names.typeBase + type));
        types->SetCurSel(SliceGraph().quantity);
        vh::SetFocus(types);
    }
    // The names are fetched again because the quantity may just have been set to 0, and the axis
    // names depend on it.
    FillAxisList(dialog, SliceGraphNamesOf(method, SliceGraph().quantity));
    // The graph shows at once.
    vh::PostMessage(&dialog, WM_COMMAND, vh::MAKEWPARAM(kGraphButton, BN_CLICKED));
}

// Common to the graph and the data button. Publishing is tried after a successful build only, and
// either failure gives the same message. The graph kind is set last, so a failure leaves the
// earlier kind in place.
bool BuildGraphData(vh::Dialog& dialog, const SlopeResultProblem& problem) {
    SlopeGraphData data;
    if (!BuildSliceGraphData(problem, SliceGraph().quantity, SliceGraph().versus, data) ||
        !PublishSlopeGraphData(data)) {
        vh::framework::ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
        return false;
    }
    SetSlopeGraphKind(SlopeGraphKind::Slice, problem.data.settings.method);
    return true;
}

// Joins three string resources. With quantity 2 and versus 1 these are typeBase + 2, the " vs. "
// text and shortAxisBase + 1, so both choices must already be in range.
std::string Caption(const SlopeResultProblem& problem) {
    const SliceGraphNames names = SliceGraphNamesOf(problem.data.settings.method, SliceGraph().quantity);
    return vh::LoadResString(names.typeBase + SliceGraph().quantity) + vh::LoadResString(kCaptionVersus) +
           vh::LoadResString(names.shortAxisBase + SliceGraph().versus);
}

void ShowGraph(vh::Dialog& dialog, const SlopeResultProblem& problem) {
    vh::SetWindowCursor(&dialog, IDC_WAIT);
    if (BuildGraphData(dialog, problem)) {
        // The legend is chosen from the column count of g_graphData, so this must follow
        // BuildGraphData, which publishes the data.
        vh::contourcore::ShowGraphLegendFor(vh::contourcore::g_graphData.columns);
        OpenOwnedGraph(dialog, {Caption(problem), {}, 0, kGraphWindowSize, {}}, GraphButton{kGraphButton});
    }
    // Reached after a failed build too, so the wait cursor never stays behind.
    vh::SetWindowCursor(&dialog, IDC_ARROW);
}

// A changed choice redraws a graph that is already open but doesn't open one the user has closed.
// The click is posted, so the list's own notification finishes before the graph is rebuilt.
void RedrawOpenGraph(vh::Dialog& dialog) {
    if (vh::contourcore::GraphWindow())
        vh::PostMessage(&dialog, WM_COMMAND, vh::MAKEWPARAM(kGraphButton, BN_CLICKED));
}

// The interslice forces are graphed at the slice sides: the third axis counts those.
void ChooseType(vh::Dialog& dialog, const SlopeResultProblem& problem, int type) {
    const AnalysisMethod method = problem.data.settings.method;
    // Must be read before the quantity is overwritten, or the comparison below would see the new
    // type twice and the axis list would keep the old names.
    const bool sidesBefore = GraphsAtSliceSides(method, SliceGraph().quantity);
    SliceGraph().quantity = type;
    if (GraphsAtSliceSides(method, type) != sidesBefore)
        FillAxisList(dialog, SliceGraphNamesOf(method, type));
    RedrawOpenGraph(dialog);
}

vh::LRESULT OnCommand(vh::Dialog& dialog, SlopeResultProblem& problem, int id, unsigned code) {
    switch (id) {
        case kTypeList:
        case kAxisList: {
            vh::Control* list = DialogList(dialog, id);
            // Notifications other than a changed selection are left unhandled, and so is a list
            // without a selected row, whose negative index must not reach the settings.
            if (code != LBN_SELCHANGE || !list || list->CurSel() < 0) return 0;
            // Picking the row that is already stored changes nothing and causes no redraw.
            if (id == kTypeList && list->CurSel() != SliceGraph().quantity) {
                ChooseType(dialog, problem, list->CurSel());
            } else if (id == kAxisList && list->CurSel() != SliceGraph().versus) {
                SliceGraph().versus = list->CurSel();
                RedrawOpenGraph(dialog);
            }
            return 1;
        }
        case kGraphButton:
            ShowGraph(dialog, problem);
            return 1;
        case kDataButton:
            if (BuildGraphData(dialog, problem)) vh::contourcore::ShowGraphDataDialog(&dialog);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

vh::Window* DrawSliceGraphDialog() {
    return g_sliceGraphDialog;
}

void RegisterDrawSliceGraphMode() {
    vh::contourcore::RegisterGraphToolDialogMode(vh::contourcore::kModeGraphNodes, &g_sliceGraphDialog);
}

void RunDrawSliceGraph(vh::Window* view, SlopeResultProblem& problem) {
    const int slot = problem.viewedSlot;
    // The conditions are tested when entering the mode; if it is already on, the command goes
    // straight to ChooseToolMode, which ends it. The slot range is tested first because the last
    // condition indexes the critical surfaces with it.
    if (vh::framework::g_currentMode != vh::contourcore::kModeGraphNodes &&
        (slot < 0 || slot >= kMethodSlots || problem.forces.slices.empty() ||
         problem.surfaces.critical[static_cast<std::size_t>(slot)].factor >= kFirstFactorCode)) {
        vh::framework::ShowResourceMessage(view, kMsgNoCriticalFactor);
        return;
    }
    if (!vh::framework::ChooseToolMode(vh::contourcore::kModeGraphNodes, nullptr, 0)) return;
    // The graph is of the surface whose slices the forces file holds: the drawing shows that one.
    SlipSurfaceRecord& shown = problem.shown[static_cast<std::size_t>(slot)];
    const SlipSurfaceRecord& critical = problem.surfaces.critical[static_cast<std::size_t>(slot)];
    // The reference writes into problem.shown, so the assignment changes what the view draws. The
    // critical surface of the slot is used if it has the number of the forces' surface, otherwise
    // the forces' own record. Equal numbers need no repaint.
    if (shown.number != problem.forces.surface.number) {
        shown = critical.number == problem.forces.surface.number ? critical : problem.forces.surface;
        vh::framework::RepaintView();
    }
    vh::contourcore::GraphToolDialog tool;
    tool.templateId = kDrawSliceGraphDialog;
    tool.mode = vh::contourcore::kModeGraphNodes;
    tool.shown = &g_sliceGraphDialog;
    // Both callbacks hold the problem by reference, so it must outlive the dialog.
    tool.opening = [&problem](vh::Dialog& dialog) { OpenDialog(dialog, problem); };
    tool.command = [&problem](vh::Dialog& dialog, int id, unsigned code) {
        return OnCommand(dialog, problem, id, code);
    };
    vh::contourcore::OpenGraphToolDialog(view, std::move(tool));
}

}  // namespace vh::slope
