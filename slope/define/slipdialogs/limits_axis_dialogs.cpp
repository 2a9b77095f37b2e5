/*
 * Runs two small modal dialogs that edit the slope problem in place. Each fills its controls from
 * the problem on WM_INITDIALOG and writes back only on OK; a stored change marks the problem
 * modified and repaints the view before the dialog closes. Cancel leaves the problem as it was.
 * The limits dialog checks its fields first and stays open when they are refused, while the axis
 * dialog accepts whatever its combo holds.
 */
#include "slope/define/slipdialogs/limits_axis_dialogs.h"

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kLineExtents = 1632;
constexpr int kSpecifiedX = 1633;
constexpr int kMinimumX = 1630;
constexpr int kMaximumX = 1631;
constexpr int kMinimumCaption = 322;
constexpr int kMaximumCaption = 323;
constexpr int kMsgMinimumAboveMaximum = 2772;
// The same number as kNumberField; control ids need to be unique only within one dialog.
constexpr int kAxisCombo = 273;

void EnableLimitFields(vh::Dialog& dialog, bool enable) {
    for (int id : {kMinimumX, kMaximumX, kMinimumCaption, kMaximumCaption})
        vh::EnableDlgItem(&dialog, id, enable);
}

// Returns true when the dialog may close, which includes the case where nothing had to change. On
// false the problem is untouched, because every check comes before the first assignment.
bool StoreLimits(vh::Dialog& dialog, SlopeProblem& problem) {
    SlipSurfaceLimits& limits = problem.limits;
    if (vh::IsDlgButtonChecked(&dialog, kSpecifiedX) == 0) {
        // The limits were already off, so nothing changes and the problem isn't marked modified.
        if (limits.specified == 0) return true;
        // leftX and rightX keep their values, so the fields show them again when the dialog is
        // next opened.
        limits.specified = 0;
    } else {
        if (!ValidateDialogField(&dialog, kMinimumX, IsValidReal, kAnyValue, kMsgNotReal) ||
            !ValidateDialogField(&dialog, kMaximumX, IsValidReal, kAnyValue, kMsgNotReal))
            return false;
        const float minimum = FieldFloat(&dialog, kMinimumX);
        const float maximum = FieldFloat(&dialog, kMaximumX);
        // Equal limits pass: 4 and 4 are stored, while 5 and 3 are refused with the focus back on
        // the minimum.
        if (minimum > maximum) {
            ShowResourceMessage(&dialog, kMsgMinimumAboveMaximum);
            FocusFieldText(&dialog, kMinimumX);
            return false;
        }
        limits.specified = 1;
        limits.leftX = minimum;
        limits.rightX = maximum;
    }
    MarkSlopeProblemModified(problem);
    RepaintView();
    return true;
}

}  // namespace

int RunSlipLimitsDialog(vh::Window* owner, SlopeProblem& problem) {
    return vh::DialogBoxParam(
        kKeyInSlipLimitsDialog, owner,
        [&problem](vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM) {
            if (message == WM_INITDIALOG) {
                CentreDialogOverView(&dialog);
                vh::SetDlgItemText(&dialog, kMinimumX, vh::Format("%1.5g", problem.limits.leftX));
                vh::SetDlgItemText(&dialog, kMaximumX, vh::Format("%1.5g", problem.limits.rightX));
                const bool specified = problem.limits.specified != 0;
                // The two radio ids are consecutive, as CheckRadioButton clears the whole range
                // between them before setting one.
                vh::CheckRadioButton(&dialog, kLineExtents, kSpecifiedX,
                                     specified ? kSpecifiedX : kLineExtents);
                // Checking the button from code sends no click command, so the state of the fields
                // must be set here too.
                EnableLimitFields(dialog, specified);
                return vh::LRESULT{1};
            }
            if (message != WM_COMMAND) return vh::LRESULT{0};
            switch (vh::LOWORD(w)) {
                case kLineExtents:
                case kSpecifiedX:
                    EnableLimitFields(dialog, vh::LOWORD(w) == kSpecifiedX);
                    return vh::LRESULT{0};
                case IDOK:
                    if (StoreLimits(dialog, problem)) vh::EndDialog(&dialog, 1);
                    return vh::LRESULT{1};
                case IDCANCEL:
                    vh::EndDialog(&dialog, 0);
                    return vh::LRESULT{1};
                default:
                    return vh::LRESULT{0};
            }
        });
}

int RunAxisDialog(vh::Window* owner, SlopeProblem& problem) {
    return vh::DialogBoxParam(kKeyInAxisDialog, owner,
                              [&problem](vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM) {
                                  if (message == WM_INITDIALOG) {
                                      CentreDialogOverView(&dialog);
                                      FillPointCombo(&dialog, kAxisCombo, problem, problem.axisPoint);
                                      return vh::LRESULT{1};
                                  }
                                  if (message != WM_COMMAND) return vh::LRESULT{0};
                                  switch (vh::LOWORD(w)) {
                                      case IDOK:
                                          // No choice, as when the stored axis point no longer
                                          // exists, reads as 0, the same value as the entry 0.
                                          problem.axisPoint = ChosenPoint(&dialog, kAxisCombo);
                                          MarkSlopeProblemModified(problem);
                                          RepaintView();
                                          vh::EndDialog(&dialog, 1);
                                          return vh::LRESULT{1};
                                      case IDCANCEL:
                                          vh::EndDialog(&dialog, 0);
                                          return vh::LRESULT{1};
                                      default:
                                          return vh::LRESULT{0};
                                  }
                              });
}

}  // namespace vh::slope
