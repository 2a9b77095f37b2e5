/*
 * Wraps the shared scale dialog procedure to add two phase-change fields. Messages go on to
 * ScaleDlgProc, except an OK whose fields fail a check. The fields are filled from the settings
 * when the dialog opens, refilled when a units button is clicked, and written back to g_problem
 * only on OK.
 */
#include "thermal/define/shell/thermal_scale_dialog.h"

#include "definecore/pagedialogs/scale_dialog.h"
#include "definecore/problem/problem_state.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "platform/ui/window.h"
#include "thermal/define/problem/thermal_tables.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::thermal {

namespace scale_dialog {

namespace {

constexpr int IDC_LATENT_HEAT = 263;
constexpr int IDC_PHASE_CHANGE_TEMPERATURE = 268;
constexpr int kMsgScaleNotAboveZero = 1052;
constexpr int kMsgLatentHeatNegative = 1053;
constexpr int kMsgTemperatureNotReal = 1051;

struct UnitsButton {
    int button;
    int units;
};
constexpr UnitsButton kUnitsButtons[] = {
    {IDC_SCALE_INCHES, kUnitsInches},
    {IDC_SCALE_MILLIMETRES, kUnitsMillimetres},
    {IDC_SCALE_FEET, kUnitsFeet},
    {IDC_SCALE_METRES, kUnitsMetres},
};

// Shows five significant digits: 1.23456789 appears as 1.2346.
void ShowPhaseChange(vh::Window* dialog, const ThermalSettings& s) {
    SetDlgItemFloat(dialog, IDC_LATENT_HEAT, "%1.5g", s.latentHeatOfWater);
    SetDlgItemFloat(dialog, IDC_PHASE_CHANGE_TEMPERATURE, "%1.5g", s.phaseChangeTemperature);
}

// Every field is checked before the shared part stores the scale, so that a refusal stores nothing.
bool StorePhaseChange(vh::Window* dialog) {
    // The two scales are checked here because the phase-change values are stored before
    // ScaleDlgProc sees the OK; a scale refused only there would leave them already changed. The
    // scales must be above zero, the latent heat may be zero, and the temperature may be any real
    // number.
    for (int id : {IDC_SCALE_HORIZONTAL, IDC_SCALE_VERTICAL})
        if (!ValidateDialogField(dialog, id, IsValidReal, kAboveZero, kMsgScaleNotAboveZero)) return false;
    if (!ValidateDialogField(dialog, IDC_LATENT_HEAT, IsValidReal, kZeroOrAbove, kMsgLatentHeatNegative) ||
        !ValidateDialogField(dialog, IDC_PHASE_CHANGE_TEMPERATURE, IsValidReal, kAnyValue,
                             kMsgTemperatureNotReal))
        return false;
    ThermalSettings& s = ThermalPart(g_problem).settings;
    s.latentHeatOfWater = static_cast<float>(GetDlgItemFloat(dialog, IDC_LATENT_HEAT));
    s.phaseChangeTemperature = static_cast<float>(GetDlgItemFloat(dialog, IDC_PHASE_CHANGE_TEMPERATURE));
    // Marks the problem as changed on every accepted OK, even when the values are the same as
    // before.
    g_modified = 1;
    return true;
}

}  // namespace

}  // namespace scale_dialog

using namespace scale_dialog;

vh::LRESULT ThermalScaleDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    if (message == WM_COMMAND) {
        const int id = static_cast<int>(vh::LOWORD(wParam));
        // After a refusal the message counts as handled and ScaleDlgProc never gets the OK.
        if (id == IDOK && !StorePhaseChange(&dialog)) return 1;
        const vh::LRESULT result = ScaleDlgProc(dialog, message, wParam, lParam);
        // A units button brings the phase change of water in those units.
        for (const UnitsButton& b : kUnitsButtons) {
            // The notification code is tested too, since a button can send others than a click
            // under the same id.
            if (b.button != id || vh::HIWORD(wParam) != BN_CLICKED) continue;
            // Works on a copy, so the new units' values only fill the fields. Without an OK, the
            // problem keeps its own latent heat and temperature.
            ThermalSettings units = ThermalPart(g_problem).settings;
            ApplyUnitsToPhaseChange(units, b.units);
            ShowPhaseChange(&dialog, units);
        }
        return result;
    }
    const vh::LRESULT result = ScaleDlgProc(dialog, message, wParam, lParam);
    // Runs after the shared procedure has set up the dialog, so that the phase-change values are
    // the last ones written to their fields.
    if (message == WM_INITDIALOG) ShowPhaseChange(&dialog, ThermalPart(g_problem).settings);
    return result;
}

int RunThermalScaleDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_SCALE, owner, ThermalScaleDlgProc);
}

}  // namespace vh::thermal
