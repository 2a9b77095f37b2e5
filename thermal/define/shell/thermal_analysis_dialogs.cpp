/*
 * Runs the analysis control and convergence dialogs on the current problem's settings. The
 * analysis dialog shows the stored kind and view as checked radio buttons and writes them back
 * only on OK, after a switch into or out of the plan view has been agreed. That switch uses the
 * two q functions here to find and remove unit fluxes.
 */
#include "thermal/define/shell/thermal_analysis_dialogs.h"

#include <algorithm>
#include <iterator>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_convergence_dialog.h"
#include "definecore/scalarfield/plan_view_switch.h"
#include "framework/app/app_windows.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kKindButtons[] = {kThermalSteadyState, kThermalTransient};
constexpr int kViewButtons[] = {kThermalViewTwoDimensional, kThermalViewAxisymmetric, kThermalViewPlan};

int CheckedOf(vh::Dialog& dialog, const int* first, const int* last, int otherwise) {
    // The setting constants are the button ids themselves, so the id found is the value to store.
    // With no button checked, the present setting passed as `otherwise` is kept.
    const int* found = std::find_if(first, last, [&](int id) { return vh::IsDlgButtonChecked(&dialog, id); });
    return found == last ? otherwise : *found;
}

void Init(vh::Dialog& dialog) {
    vh::framework::CentreDialogOverView(&dialog);
    const ThermalSettings& s = ThermalPart(g_problem).settings;
    vh::CheckDlgButton(&dialog, s.analysisKind, 1);
    vh::CheckDlgButton(&dialog, s.analysisView, 1);
}

void CheckView(vh::Dialog& dialog, int view) {
    // Every view button is set, so the one the user had chosen is cleared when the old view comes
    // back.
    for (int id : kViewButtons) vh::CheckDlgButton(&dialog, id, id == view ? 1 : 0);
}

// q lies on element sides outside a plan view and on nodes in it: a switch between the two loses it, after
// the user agreed. False (the old view checked again) when the user keeps the old view.
bool ConfirmViewChange(vh::Dialog& dialog, int view) {
    // The old view comes from the settings, so this must run before the new view is stored.
    const int old = ThermalPart(g_problem).settings.analysisView;
    if (AgreeToPlanViewSwitch(&dialog, old, view, kThermalViewPlan, HasThermalQNodes,
                              RemoveThermalQBoundaries))
        return true;
    CheckView(dialog, old);
    return false;
}

}  // namespace

bool HasThermalQNodes() {
    const auto& nodes = g_nodes.Slots();
    return std::any_of(nodes.begin(), nodes.end(), [](const NodeRecord& n) {
        // Free slots have number 0 and are passed over. Nodes keep type q after their values went
        // to the sides, so such nodes are found outside the plan view too.
        return n.number != 0 && ScalarFields(n).boundaryType == kThermalUnitFluxBoundary;
    });
}

void RemoveThermalQBoundaries() {
    RemoveUnitFluxBoundaries([](int type) { return type == kThermalUnitFluxBoundary; });
}

vh::LRESULT ThermalAnalysisControlDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                          vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        Init(dialog);
        return 1;
    }
    // 0 tells the dialog code that the message was not handled here.
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK: {
            ThermalSettings& s = ThermalPart(g_problem).settings;
            const int view =
                CheckedOf(dialog, std::begin(kViewButtons), std::end(kViewButtons), s.analysisView);
            // A refusal leaves the dialog open with both settings untouched, since the kind is
            // also stored only after this point.
            if (!ConfirmViewChange(dialog, view)) return 1;
            s.analysisView = view;
            s.analysisKind =
                CheckedOf(dialog, std::begin(kKindButtons), std::end(kKindButtons), s.analysisKind);
            g_modified = 1;
            vh::EndDialog(&dialog, IDOK);
            RepaintView();
            return 1;
        }
        // Nothing was written before OK, so there is nothing to restore. The 0 becomes the
        // dialog's result, against IDOK after a change.
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunThermalAnalysisControlDialog(vh::Window* owner) {
    return vh::DialogBoxParam(kAnalysisControlDialog, owner, ThermalAnalysisControlDlgProc);
}

int RunThermalConvergenceDialog(vh::Window* owner) {
    ThermalConvergence& c = ThermalPart(g_problem).settings.convergence;
    // The dialog gets pointers to the stored settings themselves, so the thermal part must not be
    // replaced while it is open.
    return RunFieldConvergenceDialog(owner, {&c.maxIterations, &c.tolerancePercent, &c.gaussRegions});
}

}  // namespace vh::thermal
