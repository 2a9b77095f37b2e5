/*
 * Runs the dialog that chooses what to graph: a quantity, the axis it is drawn against, and the
 * steps to include. Initialise fills the controls from the saved graph settings, OnCommand writes
 * changes back to them, and the graph and data buttons both build the graph data from the dialog
 * before showing it. The steady-state line needs special care, because it is taken out of the step
 * list while the axis is time. g_drawGraph holds what must outlast a single command: the dialog,
 * that line's existence and the last axis chosen.
 */
#include "contourcore/nodegraph/draw_graph_dialog.h"

#include <string>
#include <utility>

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/graph/graph_data_dialog.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_tool_dialog.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/nodegraph/graph_node_picking.h"
#include "contourcore/nodegraph/graph_selection.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kSelectedCounter = 605;
constexpr int kAllButton = 785;
constexpr int kNoneButton = 786;
constexpr int kGraphButton = 787;
constexpr int kDataButton = 788;

constexpr int kVersusNames = 410;
constexpr int kInitialStateText = 1281;  // "    (init)"
constexpr int kSteadyStateText = 1300;   // "Steady-State"
constexpr int kOfText = 1301;            // " of "
constexpr int kSelectedText = 1302;      // " selected."
constexpr int kVsText = 1320;            // " vs. "
constexpr int kMsgCannotStartCharts = 61209;
constexpr int kStepListTabStop = 28;

struct DrawGraphState {
    vh::Dialog* dialog = nullptr;
    // A steady-state line belongs in the step list (it is left out while graphing against time).
    bool steadyStateLine = false;
    int versus = kVersusDistance;  // the choice of the versus combo, kept while all data are shown
};

DrawGraphState g_drawGraph;

// With a single steady-state step there is nothing to plot against time and no step to choose, so
// the dialog drops the time axis and locks the step list.
bool SingleSteadyState() {
    const ResultProblem& problem = g_resultProblem;
    return problem.analysisCode == kAnalysisSteadyState && problem.steps.size() == 1;
}

// ChangeVersus finds this line by its exact text, so inserting and searching must both use this
// function.
std::string SteadyStateLine() {
    return vh::Format("%5d%c%s", 0, '\t', vh::LoadResString(kSteadyStateText).c_str());
}

vh::Control* StepList(vh::Dialog& dialog) {
    return dialog.Item(kGraphStepList);
}

// With 3 of 12 rows chosen the counter reads "3 of 12 selected."; without a list both numbers are
// 0.
void ShowSelectedCount(vh::Dialog& dialog) {
    vh::Control* list = StepList(dialog);
    const int selected = list ? static_cast<int>(list->SelectedRows().size()) : 0;
    const int count = list ? list->Count() : 0;
    vh::SetDlgItemText(&dialog, kSelectedCounter,
                       vh::Format("%1d", selected) + vh::LoadResString(kOfText) + vh::Format("%d", count) +
                           vh::LoadResString(kSelectedText));
}

void FillQuantities(vh::Dialog& dialog) {
    vh::Control* combo = dialog.Item(kGraphQuantityCombo);
    if (!combo) return;
    combo->ResetContent();
    const int count = ActiveResultProductTraits().GraphQuantityCount();
    const int first = ActiveResultProductTraits().QuantityNames().graph;
    for (int i = 0; i < count; ++i) combo->AddString(vh::LoadResString(first + i));
    GraphSettings& graph = g_resultSettings.graph;
    // A saved choice can lie outside the active product's list; it falls back to the first
    // quantity, and an empty list gets no selection.
    if (graph.quantity < 0 || graph.quantity >= count) graph.quantity = 0;
    combo->SetCurSel(count > 0 ? graph.quantity : -1);
}

void FillVersus(vh::Dialog& dialog, bool withTime) {
    vh::Control* combo = dialog.Item(kGraphVersusCombo);
    if (!combo) return;
    combo->ResetContent();
    // Each row's index is also its axis code. Using kVersusTime as the count ends the list just
    // before time and leaves the codes of the earlier rows unchanged.
    const int count = withTime ? ActiveResultProductTraits().QuantityNames().versusCount : kVersusTime;
    for (int i = 0; i < count; ++i) combo->AddString(vh::LoadResString(kVersusNames + i));
    GraphSettings& graph = g_resultSettings.graph;
    if (graph.versus < 0 || graph.versus >= count) graph.versus = kVersusDistance;
    combo->SetCurSel(graph.versus);
    // ChangeVersus compares against this value, and ShowAllDataChoice restores it when the
    // all-data choice is switched off.
    g_drawGraph.versus = graph.versus;
}

void FillSteps(vh::Dialog& dialog) {
    vh::Control* list = StepList(dialog);
    if (!list) return;
    list->ResetContent();
    list->SetTabStops({kStepListTabStop});
    // The only line is selected, and the list and its All and None buttons are disabled so that it
    // stays selected.
    if (SingleSteadyState()) {
        list->AddString(SteadyStateLine());
        list->SetSel(0, true);
        for (int id : {kGraphStepList, kAllButton, kNoneButton}) vh::EnableDlgItem(&dialog, id, false);
        return;
    }
    const std::string initial = vh::LoadResString(kInitialStateText);
    for (const StepFileRecord& step : g_resultProblem.steps) {
        if (step.stepNumber == kStepInitialState) {
            InsertStepLineByTime(dialog, vh::Format("%s%c%11.4e", initial.c_str(), '\t', step.elapsedTime));
        } else if (step.stepNumber != kStepSteadyState) {
            InsertStepLineByTime(dialog, vh::Format("%5d%c%11.4e", step.stepNumber, '\t', step.elapsedTime));
        } else {
            // The flag is set even when the line is left out, so that ChangeVersus knows it may
            // add it later.
            g_drawGraph.steadyStateLine = true;
            if (g_resultSettings.graph.versus != kVersusTime) InsertStepLineByTime(dialog, SteadyStateLine());
        }
    }
}

// Clearing the combo does not touch the remembered axis, so unticking the box brings the same
// choice back.
void ShowAllDataChoice(vh::Dialog& dialog, bool allData) {
    vh::EnableDlgItem(&dialog, kGraphButton, !allData);
    vh::EnableDlgItem(&dialog, kGraphVersusCombo, !allData);
    if (vh::Control* combo = dialog.Item(kGraphVersusCombo))
        combo->SetCurSel(allData ? -1 : g_drawGraph.versus);
}

// The order matters: FillVersus corrects the saved axis before FillSteps reads it to decide on the
// steady-state line, and it sets the remembered axis that ShowAllDataChoice relies on. The
// selected count comes after the rows are chosen.
void Initialise(vh::Dialog& dialog) {
    g_drawGraph.steadyStateLine = false;
    CloseGraphWindow();
    FillQuantities(dialog);
    FillVersus(dialog, !SingleSteadyState());
    FillSteps(dialog);
    MarkSelectedGraphNodes();
    const bool allData = g_resultSettings.graph.viewAllDataOnly != 0;
    vh::CheckDlgButton(&dialog, kGraphAllDataCheck, allData ? 1 : 0);
    if (allData) ShowAllDataChoice(dialog, true);
    // Row -1 addresses the whole list, so the dialog starts with every step selected.
    if (vh::Control* list = StepList(dialog)) list->SetSel(-1, true);
    ShowSelectedCount(dialog);
    if (vh::Control* combo = dialog.Item(kGraphQuantityCombo)) vh::SetFocus(combo);
    ActiveFieldProductTraits().GraphDialogOpened(dialog);
}

// Against time the steady state has no place; it comes back, chosen, for the other axes.
void ChangeVersus(vh::Dialog& dialog) {
    vh::Control* combo = dialog.Item(kGraphVersusCombo);
    vh::Control* list = StepList(dialog);
    // Choosing the same axis again changes nothing, which keeps the user's step selection; an
    // empty combo has no axis to apply.
    if (!combo || !list || combo->CurSel() < 0 || combo->CurSel() == g_drawGraph.versus) return;
    const int versus = combo->CurSel();
    const std::string steady = SteadyStateLine();
    if (versus == kVersusTime) {
        const int row = list->FindStringExact(steady);
        if (row >= 0) list->DeleteString(row);
    } else if (g_drawGraph.versus == kVersusTime && g_drawGraph.steadyStateLine &&
               list->FindStringExact(steady) < 0) {
        const int row = InsertStepLineByTime(dialog, steady);
        if (row >= 0) list->SetSel(row, true);
    }
    g_drawGraph.versus = versus;
    g_resultSettings.graph.versus = versus;
    // Removing or adding the line changes both the total and the number selected.
    ShowSelectedCount(dialog);
}

void ShowGraph(vh::Dialog& dialog) {
    vh::SetWindowCursor(&dialog, IDC_WAIT);
    if (BuildGraphData(dialog)) {
        ShowGraphLegendFor(g_graphData.columns);
        // This must be noted before the window is opened. The message is for a first window that
        // could not be made, not for a failure while one is already open.
        const bool creating = GraphWindow() == nullptr;
        const std::string caption = ActiveResultProductTraits().GraphQuantityTitle(false) +
                                    vh::LoadResString(kVsText) +
                                    vh::GetDlgItemText(&dialog, kGraphVersusCombo);
        // A window that cannot be made leaves the user without a chart: say so.
        if (!OpenGraphWindow(dialog, caption) && creating && GraphWindow() == nullptr)
            ShowResourceMessage(&dialog, kMsgCannotStartCharts);
    }
    vh::SetWindowCursor(&dialog, IDC_ARROW);
}

void ShowData(vh::Dialog& dialog) {
    vh::SetWindowCursor(&dialog, IDC_WAIT);
    const bool built = BuildGraphData(dialog) != 0;
    // The arrow comes back before the data dialog opens, so the wait cursor covers only the
    // building of the data.
    vh::SetWindowCursor(&dialog, IDC_ARROW);
    if (built) ShowGraphDataDialog(&dialog);
}

vh::LRESULT OnCommand(vh::Dialog& dialog, int id, unsigned code) {
    // The active product sees every command first, and a nonzero answer keeps it from the handling
    // below.
    if (ActiveFieldProductTraits().GraphDialogCommand(dialog, id, code)) return 1;
    switch (id) {
        case kGraphStepList:
            if (code == LBN_SELCHANGE) ShowSelectedCount(dialog);
            return 1;
        case kAllButton:
        case kNoneButton:
            // Both buttons share this path: All selects every row and None clears them, and the
            // counter is then refreshed here directly.
            if (vh::Control* list = StepList(dialog)) list->SetSel(-1, id == kAllButton);
            ShowSelectedCount(dialog);
            return 1;
        case kGraphVersusCombo:
            if (code == CBN_SELCHANGE) ChangeVersus(dialog);
            return 1;
        case kGraphAllDataCheck: {
            const bool allData = vh::IsDlgButtonChecked(&dialog, kGraphAllDataCheck) != 0;
            g_resultSettings.graph.viewAllDataOnly = allData ? 1 : 0;
            ShowAllDataChoice(dialog, allData);
            // A graph already on screen is closed, since the graph button is disabled while all
            // data are chosen.
            if (allData) CloseGraphWindow();
            return 1;
        }
        case kGraphButton:
            ShowGraph(dialog);
            return 1;
        case kDataButton:
            ShowData(dialog);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

vh::Dialog* DrawGraphDialog() {
    return g_drawGraph.dialog;
}

void CloseDrawGraphDialog() {
    CloseGraphToolDialog(g_drawGraph.dialog);
}

void OpenDrawGraphDialog() {
    GraphToolDialog tool;
    tool.templateId = IDD_DRAW_GRAPH;
    tool.mode = kGraphPickingMode;
    // The tool dialog gets the address of the same pointer that DrawGraphDialog returns and
    // CloseDrawGraphDialog passes on.
    tool.shown = &g_drawGraph.dialog;
    tool.opening = Initialise;
    tool.command = OnCommand;
    tool.closing = [](vh::Dialog& dialog) {
        // The selection is read from the dialog before the product's own closing step runs.
        ReadGraphSelection(dialog);
        ActiveFieldProductTraits().GraphDialogClosing(dialog);
    };
    OpenGraphToolDialog(g_viewWindow, std::move(tool));
}

}  // namespace vh::contourcore
