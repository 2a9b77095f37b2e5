/*
 * Lets the user choose the kind of analysis, the view and the density values, and stores them in
 * the problem's globals on OK. Each click on a kind or view button reapplies the enabling rule,
 * which keeps combinations that exclude each other out of reach. OK validates the numbers, asks
 * about unit fluxes that a change to or from plan view would lose, and only then writes the
 * settings and marks the problem as modified.
 */
#include "seepage/define/analysis_control_dialog.h"

#include <algorithm>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/plan_view_switch.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/app/app_windows.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kMsgNotRealAboveZero = 1052;

// The analysis and view codes serve as the ids of their radio buttons too, so a checked button's
// id can be stored as the setting without translation.
constexpr int kKindButtons[] = {kAnalysisSteadyState, kAnalysisTransient, kAnalysisConsolidation,
                                kAnalysisDensityDependent};
constexpr int kViewButtons[] = {kViewTwoDimensional, kViewAxisymmetric, kViewPlan};

// Gives the first checked id in the range, or the fallback when no button is checked. The callers
// pass the current setting as fallback, so a group without a choice leaves its setting as it is.
int CheckedOf(vh::Dialog& dialog, const int* first, const int* last, int otherwise) {
    const int* found = std::find_if(first, last, [&](int id) { return vh::IsDlgButtonChecked(&dialog, id); });
    return found == last ? otherwise : *found;
}

int CheckedKind(vh::Dialog& dialog) {
    return CheckedOf(dialog, std::begin(kKindButtons), std::end(kKindButtons), g_analysisKind);
}

int CheckedView(vh::Dialog& dialog) {
    return CheckedOf(dialog, std::begin(kViewButtons), std::end(kViewButtons), g_analysisView);
}

// Plan view has no coupled analyses: the consolidation and density-dependent kinds and plan view exclude
// each other, and the density belongs to the density-dependent kind alone.
void ApplyEnablingRule(vh::Dialog& dialog) {
    const bool density = vh::IsDlgButtonChecked(&dialog, kAnalysisDensityDependent) != 0;
    const bool coupled = density || vh::IsDlgButtonChecked(&dialog, kAnalysisConsolidation) != 0;
    const bool plan = vh::IsDlgButtonChecked(&dialog, kViewPlan) != 0;
    for (int id : {IDC_DENSITY_GROUP, IDC_REFERENCE_CONC_LABEL, IDC_REFERENCE_CONC,
                   IDC_RELATIVE_DENSITY_LABEL, IDC_RELATIVE_DENSITY})
        vh::EnableDlgItem(&dialog, id, density);
    // The exclusion works in both directions: with plan view checked both coupled kinds are
    // greyed, and with consolidation checked plan view is greyed while the density fields stay
    // disabled. The user has to leave one side before the other can be chosen.
    vh::EnableDlgItem(&dialog, kAnalysisDensityDependent, !plan);
    vh::EnableDlgItem(&dialog, kAnalysisConsolidation, !plan);
    vh::EnableDlgItem(&dialog, kViewPlan, !coupled);
}

void InitAnalysisControl(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    vh::CheckDlgButton(&dialog, g_analysisKind, 1);
    vh::CheckDlgButton(&dialog, g_analysisView, 1);
    SetDlgItemFloat(&dialog, IDC_REFERENCE_CONC, "%1.5f", g_referenceConcentration);
    SetDlgItemFloat(&dialog, IDC_RELATIVE_DENSITY, "%1.5f", g_relativeDensity);
    // Has to follow the checking of the buttons, since the rule reads their state and not the
    // globals.
    ApplyEnablingRule(dialog);
}

// Unit fluxes lie on element sides outside plan view and on nodes in it: a switch between the two loses
// them, after the user agreed. False when the user keeps the old view.
bool ConfirmViewChange(vh::Dialog& dialog, int view) {
    return AgreeToPlanViewSwitch(&dialog, g_analysisView, view, kViewPlan, HasQBoundaries, RemoveQBoundaries);
}

// Everything is checked and agreed before anything is stored, so that a Cancel anywhere leaves the
// problem as it was.
bool StoreAnalysisControl(vh::Dialog& dialog) {
    // Both fields are checked even while they are disabled, because both are stored below whatever
    // the kind.
    for (int id : {IDC_REFERENCE_CONC, IDC_RELATIVE_DENSITY})
        if (!ValidateDialogField(&dialog, id, IsValidReal, kAboveZero, kMsgNotRealAboveZero)) return false;
    const int view = CheckedView(dialog);
    // Runs while g_analysisView still holds the old view, which the comparison needs. It is also
    // the last step that can refuse, so the assignments below happen together or not at all.
    if (!ConfirmViewChange(dialog, view)) return false;
    g_referenceConcentration = static_cast<float>(GetDlgItemFloat(&dialog, IDC_REFERENCE_CONC));
    g_relativeDensity = static_cast<float>(GetDlgItemFloat(&dialog, IDC_RELATIVE_DENSITY));
    g_analysisKind = CheckedKind(dialog);
    g_analysisView = view;
    g_modified = 1;
    return true;
}

}  // namespace

bool HasQBoundaries() {
    const auto& nodes = g_nodes.Slots();
    // A slot whose number is 0 holds no node and is passed over.
    const bool nodeQ = std::any_of(nodes.begin(), nodes.end(), [](const NodeRecord& n) {
        return n.number != 0 && IsUnitFluxKind(ScalarFields(n).boundaryType);
    });
    // On a side any boundary counts, without a look at its type, whereas a node has to have a
    // unit-flux kind.
    return nodeQ || std::any_of(g_edges.begin(), g_edges.end(),
                                [](const EdgeRecord& e) { return ScalarFields(e).hasBoundary; });
}

void RemoveQBoundaries() {
    // The review settings are cleared first, while the boundary types still tell which nodes carry
    // a unit flux. After the removal below this test could no longer find them.
    for (NodeRecord& node : g_nodes.Slots())
        if (node.number != 0 && IsUnitFluxKind(ScalarFields(node).boundaryType))
            ScalarFields(node).review = kReviewNone;
    RemoveUnitFluxBoundaries(IsUnitFluxKind);
}

vh::LRESULT AnalysisControlDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitAnalysisControl(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    switch (id) {
        // The seven radio buttons share one answer, because a change of kind can affect the view
        // buttons and the reverse.
        case kAnalysisSteadyState:
        case kAnalysisTransient:
        case kAnalysisConsolidation:
        case kAnalysisDensityDependent:
        case kViewTwoDimensional:
        case kViewAxisymmetric:
        case kViewPlan:
            ApplyEnablingRule(dialog);
            return 1;
        case IDOK:
            // When validation or the user's consent fails the dialog stays open with its entries.
            // The view is repainted only after the settings were stored.
            if (StoreAnalysisControl(dialog)) {
                vh::EndDialog(&dialog, IDOK);
                RepaintView();
            }
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunAnalysisControlDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_ANALYSIS_CONTROL, owner, AnalysisControlDlgProc);
}

}  // namespace vh::seepage
