/*
 * Chooses the dialog that matches the problem's pore-pressure option and supplies the one for
 * contour lines. The contour dialog is the general numbered-lines dialog, given small functions
 * that move a contour's pressure between its record and the field. The other options go to dialogs
 * of their own, and the caller gets their result unchanged.
 */
#include "slope/define/poredialogs/water_pressure_dialogs.h"

#include "framework/app/app_windows.h"
#include "slope/define/poredialogs/piezometric_lines_dialog.h"
#include "slope/define/poredialogs/point_value_dialogs.h"
#include "slope/define/poredialogs/soil_value_dialogs.h"
#include "slope/define/slipdialogs/numbered_lines_dialog.h"

using namespace vh::framework;

namespace vh::slope {

int RunContourLinesDialog(vh::Window* owner, SlopeProblem& problem) {
    NumberedLines<PressureContourRecord> lines;
    lines.editor.rowFormat = "%4d\t%5d";
    lines.takeFields = [](vh::Window* dialog, PressureContourRecord& contour) {
        contour.pressure = FieldFloat(dialog, kPressureField);
    };
    lines.showFields = [](vh::Window* dialog, const PressureContourRecord& contour) {
        vh::SetDlgItemText(dialog, kPressureField, vh::Format("%1.5g", contour.pressure));
    };
    // Gives false when the pressure field does not hold a real number, so a bad entry is reported
    // at this check.
    lines.beforeTypedSwitch = [](vh::Window* dialog) {
        return ValidateDialogField(dialog, kPressureField, IsValidReal, kAnyValue, kMsgNotReal) != 0;
    };
    return RunNumberedLinesDialog(kKeyInContourLinesDialog, owner, problem, problem.pressureContours,
                                  std::move(lines), RepaintView);
}

int RunWaterPressureDialog(vh::Window* owner, SlopeProblem& problem) {
    // The three grids share one dialog and differ only in the template passed. An option with no
    // case here opens nothing and returns 0, the same result as a Cancel.
    switch (problem.settings.poreOption) {
        case PorePressureOption::RuCoefficients:
            return RunRuCoefficientsDialog(owner, problem);
        case PorePressureOption::PiezometricLines:
            return RunPiezometricLinesDialog(owner, problem);
        case PorePressureOption::Contours:
            return RunContourLinesDialog(owner, problem);
        case PorePressureOption::GridOfHeads:
            return RunPointValueDialog(kKeyInGridOfHeadsDialog, owner, problem);
        case PorePressureOption::GridOfPressures:
            return RunPointValueDialog(kKeyInGridOfPressuresDialog, owner, problem);
        case PorePressureOption::GridOfRu:
            return RunPointValueDialog(kKeyInGridOfRuDialog, owner, problem);
        default:
            return 0;
    }
}

}  // namespace vh::slope
