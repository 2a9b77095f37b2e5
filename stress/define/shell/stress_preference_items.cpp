/*
 * Adds the stress program's own items to the shared preferences dialog through three hooks. The
 * check table pairs control ids with view flags, the message hook fills the load step combo and
 * keeps the element labels exclusive, and the apply hook passes the chosen step on. The shown load
 * step is the state they share with the rest of the program.
 */
#include "stress/define/shell/stress_preference_items.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/pagedialogs/preferences_dialog.h"
#include "definecore/problem/problem_state.h"
#include "platform/base/format.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "stress/define/shell/stress_commands.h"
#include "stress/define/shell/stress_view_flags.h"

using namespace vh::definecore;

namespace vh::stress {

namespace {

constexpr int kPrefFillExcavation = 382;
constexpr int kPrefStepCombo = 294;

void Check(vh::Dialog& dialog, int control, bool value) {
    vh::CheckDlgButton(&dialog, control, value ? 1 : 0);
}

void FillStepCombo(vh::Dialog& dialog) {
    // The shown step is held to the steps the problem has before it is offered.
    SetShownLoadStep(ShownLoadStep());
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kPrefStepCombo)) {
        const int steps = static_cast<int>(g_timeSteps.size());
        // Step 0 is offered too, so three time steps give the items 0, 1, 2 and 3. The item index
        // therefore equals the step, which ApplyStressPreferences relies on.
        for (int step = 0; step <= steps; ++step) combo->AddString(vh::Format("%3d", step));
        combo->SetCurSel(ShownLoadStep());
    }
}

}  // namespace

std::vector<PreferenceCheck> StressPreferenceChecks() {
    return {
        {kPrefFillExcavation, kViewFillExcavation},
        {297, kViewStructuralElements},
        {296, kViewBoundaryConditions},
        {295, kViewBodyLoad},
        {1050, kViewWaterTable},
        {298, kViewPictures},
    };
}

vh::LRESULT StressPreferencesMessage(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        FillStepCombo(dialog);
        return 1;
    }
    if (message != WM_COMMAND || vh::HIWORD(wParam) != BN_CLICKED) return -1;
    // The shared dialog couples the elements with their numbers; the fill/excavation steps are the
    // elements' other label.
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const bool on = vh::IsDlgButtonChecked(&dialog, id) != 0;
    if (id == kPrefFillExcavation) {
        // Unticking the fill/excavation box changes nothing else: the elements stay shown, without
        // a label.
        if (on) {
            Check(dialog, IDC_PREF_ELEMENTS, true);
            Check(dialog, IDC_PREF_ELEMENT_NUMBERS, false);
        }
        return 1;
    }
    // Only this program's box is cleared here; the -1 below still passes the click to the shared
    // dialog for its own coupling.
    if ((id == IDC_PREF_ELEMENT_NUMBERS && on) || (id == IDC_PREF_ELEMENTS && !on))
        Check(dialog, kPrefFillExcavation, false);
    return -1;
}

void ApplyStressPreferences(vh::Dialog& dialog) {
    const vh::Control* combo = vh::GetDlgItem(&dialog, kPrefStepCombo);
    // A negative index means nothing is selected, and the shown step then stays as it is.
    if (combo && combo->CurSel() >= 0) SetShownLoadStep(combo->CurSel());
    SynchroniseStepCombo();
}

}  // namespace vh::stress
