/*
 * Runs the dialog that steps through the computed slip surfaces and lists the factors of the one
 * shown. The slips are listed by group, one centre at a time, and g_slipDialog holds the problem,
 * the centre and the first slip of the group, so a list row plus first gives a slip number. A
 * slip, a block angle or the minimum button changes the surface shown in the problem; the lists
 * are then refilled, an open lambda graph is redrawn and the view repainted. The state is set
 * before the dialog opens and reset when it closes.
 */
#include "slope/contour/shell/draw_slip_surfaces_dialog.h"

#include <string>
#include <utility>
#include <vector>

#include "contourcore/graph/graph_tool_dialog.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "slope/contour/block_surfaces.h"
#include "slope/contour/shell/owned_graph.h"
#include "slope/contour/shell/slip_surfaces_mode.h"
#include "slope/contour/shell/slope_graph_texts.h"
#include "slope/contour/shown_surfaces.h"
#include "slope/contour/slip_factor_rows.h"

namespace vh::slope {
namespace {

constexpr int kSlipList = 442;
constexpr int kFactorHeading = 640;
constexpr int kFactorList = 420;
constexpr int kLeftAngles = 2100;
constexpr int kRightAngles = 2101;
constexpr int kLeftAnglesLabel = 2102;
constexpr int kRightAnglesLabel = 2103;
constexpr int kMinimumButton = 2023;
constexpr int kFootStatic = 2084;
constexpr int kLambdaGraphButton = 787;
constexpr int kRefreshCommand = 999;

constexpr int kStrLambdaHeading = 4040;
constexpr int kStrStabilityHeading = 4041;
constexpr int kMsgCannotPlotLambda = 4006;
constexpr int kStrLambdaGraphTitle = 4009;
constexpr int kStrLambdaGraphAxis = 4008;
constexpr int kStrGraphVersus = 1320;
constexpr int kLambdaWindowSize = 450;

// One instance serves the single dialog. The problem is not owned and must outlive the dialog; the
// closed callback puts everything back to these defaults.
struct SlipDialogState {
    vh::Dialog* dialog = nullptr;
    SlopeResultProblem* problem = nullptr;
    int centre = 1;
    int first = 1;            // the slip number the list begins with
    bool graphShown = false;  // the titles are built once, at the dialog's first graph
};

SlipDialogState g_slipDialog;

bool IsBlockProblem(const SlopeResultProblem& p) {
    return p.data.settings.slipOption == SlipSurfaceOption::BlockSpecified;
}

// Null while no dialog is recorded, as well as for a control that isn't there, so callers test the
// result before using it.
vh::Control* SlipItem(int id) {
    return g_slipDialog.dialog ? vh::GetDlgItem(g_slipDialog.dialog, id) : nullptr;
}

// The slip number counts from 1, while the surfaces vector is indexed from 0. The viewed slot must
// be a valid index into problem.shown.
int ShownSlip(const SlopeResultProblem& p) {
    return p.shown[static_cast<std::size_t>(p.viewedSlot)].number;
}

// The centre of the slip and the first slip of its group of radii.
void TakeGroupOf(const SlopeResultProblem& p, int slip) {
    const auto& surfaces = p.surfaces.surfaces;
    // A number outside the computed surfaces is treated as slip 1, which keeps the index below in
    // range.
    if (slip < 1 || slip > static_cast<int>(surfaces.size())) slip = 1;
    g_slipDialog.centre = surfaces.empty() ? 1 : surfaces[static_cast<std::size_t>(slip - 1)].centre;
    g_slipDialog.first = 1;
    if (p.surfaces.centres.size() > 1) {
        const int radii = p.data.radius.increments + 1;
        // Each centre takes increments + 1 consecutive numbers. With 4 increments there are 5
        // radii, and slip 13 gives 13 - 12 % 5 = 11, so its group starts at 11. The test on radii
        // avoids a remainder by zero.
        g_slipDialog.first = radii > 0 ? slip - (slip - 1) % radii : slip;
    }
}

std::string AngleText(const SlipBlockDefinition& block, int step) {
    return vh::Format("%3.2f", BlockProjectionAngle(block, step));
}

void FillAngles(const SlopeResultProblem& p, int slip) {
    vh::Control* left = SlipItem(kLeftAngles);
    vh::Control* right = SlipItem(kRightAngles);
    if (!left || !right) return;
    // The angle rows depend on the problem's block definitions and not on the slip, so they are
    // added once per dialog. The loop includes its end: 2 increments give 3 rows, and none, or a
    // negative count, gives one.
    if (left->Count() == 0) {
        for (int i = 0; i <= std::max(p.data.leftBlock.angleIncrements, 0); ++i)
            left->AddString(AngleText(p.data.leftBlock, i));
        for (int i = 0; i <= std::max(p.data.rightBlock.angleIncrements, 0); ++i)
            right->AddString(AngleText(p.data.rightBlock, i));
    }
    BlockSurfaceParts parts;
    // A slip number that can't be split into block parts leaves both selections as they were.
    if (SplitBlockSurfaceNumber(BlockNumberingOf(p.data), slip, parts)) {
        left->SetCurSel(parts.leftAngle);
        right->SetCurSel(parts.rightAngle);
    }
}

// Rebuilds the slip and factor lists for the group in g_slipDialog; position is the row, counted
// from 0, of the slip to select. TakeGroupOf must have set the group for that slip beforehand.
void FillLists(int position) {
    SlopeResultProblem& p = *g_slipDialog.problem;
    vh::Control* slips = SlipItem(kSlipList);
    vh::Control* factors = SlipItem(kFactorList);
    if (!slips || !factors) return;
    // Read before the list is emptied, which loses the selection. It lets the user follow the same
    // factor row from slip to slip.
    const int kept = std::max(factors->CurSel(), 0);
    slips->ResetContent();
    factors->ResetContent();
    const auto& surfaces = p.surfaces.surfaces;
    // The group ends where the centre changes or the surfaces run out, so the list relies on
    // surfaces of one centre being stored next to each other.
    for (int slip = g_slipDialog.first;
         slip <= static_cast<int>(surfaces.size()) &&
         surfaces[static_cast<std::size_t>(slip - 1)].centre == g_slipDialog.centre;
         ++slip)
        slips->AddString(vh::Format("%d", slip));
    // With first 11 and position 2 this is slip 13, the number in the selected row.
    const int slip = g_slipDialog.first + position;
    for (const std::string& row : SlipFactorRows(p, slip)) factors->AddString(row);
    // Lambda rows select the last one; otherwise the earlier row is kept, cut back to the last row
    // when the new list is shorter.
    if (ListsLambdaRows(p))
        factors->SetCurSel(factors->Count() - 1);
    else
        factors->SetCurSel(std::min(kept, factors->Count() - 1));
    if (IsBlockProblem(p)) FillAngles(p, slip);
    slips->SetCurSel(position);
}

// Follows the surface recorded as shown, whichever way it was changed. The group is taken first
// because the row is counted from its first slip.
void FillForShown() {
    const SlopeResultProblem& p = *g_slipDialog.problem;
    const int slip = ShownSlip(p);
    TakeGroupOf(p, slip);
    FillLists(slip - g_slipDialog.first);
}

// The graph is built from the texts of the factor list, so FillLists must have run for the slip in
// question. Fewer than two rows, or rows that give no data, end in a message.
void ShowLambdaGraph(vh::Dialog& dialog) {
    vh::Control* factors = SlipItem(kFactorList);
    std::vector<std::string> rows;
    for (int r = 0; factors && r < factors->Count(); ++r) rows.push_back(factors->RowText(r));
    SlopeGraphData data;
    if (rows.size() < 2 || !BuildLambdaGraphData(rows, data)) {
        vh::framework::ShowResourceMessage(&dialog, kMsgCannotPlotLambda);
        return;
    }
    if (!PublishSlopeGraphData(data)) {
        // An open window would otherwise go on showing the graph of an earlier slip.
        vh::contourcore::CloseGraphWindow();
        return;
    }
    SetSlopeGraphKind(SlopeGraphKind::Lambda, g_slipDialog.problem->data.settings.method);
    // Done for the first graph of this opening of the dialog. Redraws for other slips skip it and
    // so leave the legend and title settings as they are.
    if (!g_slipDialog.graphShown) {
        vh::contourcore::ShowGraphLegendFor(data.series);
        vh::contourcore::g_resultSettings.graph.titledQuantity = -1;
    }
    const std::string caption = vh::LoadResString(kStrLambdaGraphTitle) + vh::LoadResString(kStrGraphVersus) +
                                vh::LoadResString(kStrLambdaGraphAxis);
    OpenOwnedGraph(dialog, {caption, {}, 0, kLambdaWindowSize, {}}, GraphButton{kLambdaGraphButton});
    g_slipDialog.graphShown = true;
}

void RedrawLambdaGraph(vh::Dialog& dialog) {
    if (vh::contourcore::GraphWindow()) ShowLambdaGraph(dialog);
}

// The one path for a slip picked from the list and for one reached through a block angle. If the
// surface can't be shown, the lists, the graph and the view stay unchanged.
void ChooseSlip(vh::Dialog& dialog, int slip) {
    SlopeResultProblem& p = *g_slipDialog.problem;
    if (!ShowSlipSurface(p, slip - 1)) return;
    // A block angle can lead to a slip outside the listed group. The group is then worked out
    // again, since a row counted from the old first slip would be wrong.
    if (slip < g_slipDialog.first ||
        p.surfaces.surfaces[static_cast<std::size_t>(slip - 1)].centre != g_slipDialog.centre)
        TakeGroupOf(p, slip);
    FillLists(slip - g_slipDialog.first);
    RedrawLambdaGraph(dialog);
    vh::framework::RepaintView();
}

// A block angle chosen: the surface of the same points with that angle.
void ChooseAngle(vh::Dialog& dialog, bool left) {
    const SlopeResultProblem& p = *g_slipDialog.problem;
    vh::Control* list = SlipItem(left ? kLeftAngles : kRightAngles);
    if (!list || list->CurSel() < 0) return;
    const BlockNumbering numbering = BlockNumberingOf(p.data);
    BlockSurfaceParts parts;
    if (!SplitBlockSurfaceNumber(numbering, ShownSlip(p), parts)) return;
    (left ? parts.leftAngle : parts.rightAngle) = list->CurSel();
    ChooseSlip(dialog, static_cast<int>(BlockSurfaceNumber(numbering, parts)));
}

// Without block surfaces the block-angle lists below the buttons are hidden and the dialog ends below
// the buttons.
void FoldBlockAngles(vh::Dialog& dialog) {
    for (int id : {kLeftAngles, kRightAngles, kLeftAnglesLabel, kRightAnglesLabel})
        vh::ShowDlgItem(&dialog, id, false);
    vh::Control* lists = vh::GetDlgItem(&dialog, kLeftAngles);
    vh::Control* foot = vh::GetDlgItem(&dialog, kFootStatic);
    if (!lists || !foot) return;
    // Both rectangles are in the same coordinates, so their difference is the height to remove.
    // With the angle list ending at 400 and the foot at 330, the dialog's lower edge moves up by
    // 70. A difference of zero or less leaves the size alone.
    const int fold = lists->WindowRect().bottom - foot->WindowRect().bottom;
    if (fold <= 0) return;
    vh::Rect rect = dialog.WindowRect();
    rect.bottom -= fold;
    dialog.Move(rect);
}

void OpenSlipDialog(vh::Dialog& dialog) {
    SlopeResultProblem& p = *g_slipDialog.problem;
    g_slipDialog.graphShown = false;
    if (!IsBlockProblem(p)) FoldBlockAngles(dialog);
    const bool stress = p.data.settings.method == AnalysisMethod::FiniteElementStress;
    vh::SetDlgItemText(&dialog, kFactorHeading,
                       vh::LoadResString(stress ? kStrStabilityHeading : kStrLambdaHeading));
    FillForShown();
    // The graph button is usable only while the factor list holds lambda rows, since the graph is
    // drawn from them.
    vh::EnableDlgItem(&dialog, kLambdaGraphButton, ListsLambdaRows(p));
    if (vh::Control* slips = SlipItem(kSlipList)) vh::SetFocus(slips);
}

vh::LRESULT OnSlipCommand(vh::Dialog& dialog, int id, unsigned code) {
    // Ending the dialog moves the focus, and a list tells its dialog so: by then the state may be gone.
    if (!g_slipDialog.problem) return 0;
    SlopeResultProblem& p = *g_slipDialog.problem;
    switch (id) {
        case kSlipList:
            if (code == LBN_SELCHANGE)
                if (vh::Control* slips = SlipItem(kSlipList); slips && slips->CurSel() >= 0)
                    ChooseSlip(dialog, g_slipDialog.first + slips->CurSel());
            return 1;
        case kLeftAngles:
        case kRightAngles:
            if (code == LBN_SELCHANGE) ChooseAngle(dialog, id == kLeftAngles);
            return 1;
        case IDOK:
            // Keeps the dialog open and puts the lists back to the slip shown, within the group
            // already taken.
            FillLists(ShownSlip(p) - g_slipDialog.first);
            RedrawLambdaGraph(dialog);
            return 1;
        case kMinimumButton:
            RestoreCriticalSurfaces(p);
            vh::framework::RepaintView();
            // The restored surface may belong to another centre, so the group is worked out again
            // and not just the lists.
            FillForShown();
            RedrawLambdaGraph(dialog);
            return 1;
        // Sent by RefreshDrawSlipSurfacesDialog. The problem may now list other rows, so the
        // button state is set anew, and a graph without lambda rows to draw is closed.
        case kRefreshCommand:
            FillForShown();
            vh::EnableDlgItem(&dialog, kLambdaGraphButton, ListsLambdaRows(p));
            if (!ListsLambdaRows(p))
                vh::contourcore::CloseGraphWindow();
            else
                RedrawLambdaGraph(dialog);
            return 1;
        case kLambdaGraphButton:
            ShowLambdaGraph(dialog);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

vh::Window* DrawSlipSurfacesDialog() {
    return g_slipDialog.dialog;
}

void OpenDrawSlipSurfacesDialog(vh::Window* view, SlopeResultProblem& problem) {
    // A second call leaves the open dialog and its state alone.
    if (g_slipDialog.dialog) return;
    // Set before the dialog is opened, because OpenSlipDialog dereferences it and OnSlipCommand
    // ignores commands without it.
    g_slipDialog.problem = &problem;
    vh::contourcore::GraphToolDialog tool;
    tool.templateId = kDrawSlipSurfacesDialog;
    tool.mode = kModeSlipSurfaces;
    // The dialog pointer is kept in the state itself. SlipItem looks controls up through it, so
    // the lists can't be filled before it is set.
    tool.shown = &g_slipDialog.dialog;
    tool.opening = OpenSlipDialog;
    tool.command = OnSlipCommand;
    tool.closed = [] {
        // Clears the problem pointer along with the dialog, which is what OnSlipCommand tests for
        // late notifications.
        g_slipDialog = SlipDialogState{};
        if (vh::framework::g_viewWindow) vh::SetFocus(vh::framework::g_viewWindow);
    };
    vh::contourcore::OpenGraphToolDialog(view, std::move(tool));
}

void CloseDrawSlipSurfacesDialog() {
    vh::contourcore::CloseGraphToolDialog(g_slipDialog.dialog);
}

void RefreshDrawSlipSurfacesDialog() {
    // Sent and not posted, so the lists are up to date when this returns. Without an open dialog
    // there is nothing to do.
    if (g_slipDialog.dialog)
        vh::SendMessage(g_slipDialog.dialog, WM_COMMAND, vh::MAKEWPARAM(kRefreshCommand, 0));
}

}  // namespace vh::slope
