/*
 * Adapts the shared numbered-lines dialog to pressure lines. The list editing is left to
 * RunNumberedLinesDialog; the callbacks here supply what a pressure line has besides its points, a
 * pressure and a direction, and move both between the record and the dialog's fields.
 */
#include "slope/define/loaddialogs/pressure_lines_dialog.h"

#include <utility>

#include "framework/app/app_windows.h"
#include "framework/dialogs/dialog_fields.h"
#include "slope/define/slipdialogs/numbered_lines_dialog.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kDirectionCombo = 410;
constexpr int kVerticalText = 1725;
constexpr int kNormalText = 1726;

}  // namespace

int RunPressureLinesDialog(vh::Window* owner, SlopeProblem& problem) {
    NumberedLines<PressureLineRecord> lines;
    lines.editor.rowFormat = "%3d\t%d";
    lines.editor.tabStop = 24;
    // The order of the entries matters: vertical gets index 0 and normal index 1, the values
    // takeFields and showFields exchange with the record's direction.
    lines.prepare = [](vh::Window* dialog) {
        vh::Control* combo = vh::GetDlgItem(dialog, kDirectionCombo);
        AddComboStringResource(combo, kVerticalText);
        AddComboStringResource(combo, kNormalText);
    };
    // Starting values for a line: the problem's unit weight of water as pressure, acting normal.
    lines.firstLine = [&problem](PressureLineRecord& line) {
        line.pressure = problem.settings.waterUnitWeight;
        line.direction = static_cast<std::int32_t>(PressureDirection::Normal);
    };
    // Any combo index but 1 is stored as 0, so a combo without a selection gives vertical.
    lines.takeFields = [](vh::Window* dialog, PressureLineRecord& line) {
        line.pressure = FieldFloat(dialog, kPressureField);
        line.direction = vh::GetDlgItem(dialog, kDirectionCombo)->CurSel() == 1 ? 1 : 0;
    };
    lines.showFields = [](vh::Window* dialog, const PressureLineRecord& line) {
        vh::SetDlgItemText(dialog, kPressureField, vh::Format("%1.5g", line.pressure));
        vh::GetDlgItem(dialog, kDirectionCombo)->SetCurSel(line.direction == 1 ? 1 : 0);
    };
    // Yields false when the pressure field holds no real number, which takeFields would otherwise
    // read unchecked.
    lines.beforeTypedSwitch = [](vh::Window* dialog) {
        return ValidateDialogField(dialog, kPressureField, IsValidReal, kAnyValue, kMsgNotReal) != 0;
    };
    return RunNumberedLinesDialog(kKeyInPressureLinesDialog, owner, problem, problem.pressureLines,
                                  std::move(lines), RepaintView);
}

}  // namespace vh::slope
