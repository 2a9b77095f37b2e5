/*
 * Sets the levels of the factor contours from three fields: a count, a start and an increment.
 * Open fills the fields from the problem's levels, or from a choice made over the range of the
 * centre factors when no levels are set. Leaving a field only recalculates the ending value; Apply
 * checks the fields and hands the levels to Recontour, which changes the problem in place and
 * redraws the view. OK applies, marks the document modified and closes, while Cancel contours
 * again with the levels copied before the dialog opened.
 */
#include "slope/contour/shell/draw_contours_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "contourcore/contours/level_choice.h"
#include "contourcore/problem/result_problem.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/contour/result_open.h"
#include "slope/contour/shell/viewed_method.h"

namespace vh::slope {

namespace {

constexpr float kFirstCode = 990.0f;
constexpr int kUnableToContour = 4018;
constexpr int kNotARealNumber = 1066;
constexpr int kNotANumberAtLeastZero = 1068;

// Makes no check of its own, so Apply validates a field before it takes the number from here.
float FieldNumber(vh::Dialog& dialog, int id) {
    return static_cast<float>(vh::framework::ConvertDialogReal(vh::GetDlgItemText(&dialog, id).c_str()));
}

// The ending value is start + increment * (count - 1), since the first level lies at the start
// itself: 5 levels from 1.2 by 0.1 end at 1.6, not 1.7.
void ShowEndingValue(vh::Dialog& dialog) {
    const long count = std::strtol(vh::GetDlgItemText(&dialog, kContourCount).c_str(), nullptr, 10);
    const double ending =
        static_cast<double>(FieldNumber(dialog, kContourIncrement)) * static_cast<double>(count - 1) +
        static_cast<double>(FieldNumber(dialog, kContourStart));
    vh::SetDlgItemText(&dialog, kContourEnd, vh::Format("%1.6g", ending));
}

// The levels in force drawn again, and the view with them.
void Recontour(SlopeResultProblem& problem, const ContourLevels& levels) {
    // The levels go in first, because RebuildFactorContours takes them from the problem.
    problem.levels = levels;
    RebuildFactorContours(problem, kFactorContourTolerance);
    vh::framework::RepaintView();
}

// The fields' levels contoured; false, with the field's message shown, when one is not a number.
bool Apply(vh::Dialog& dialog, SlopeResultProblem& problem) {
    using namespace vh::framework;
    // All three fields are checked before the problem is touched, and the checks stop at the first
    // bad field, so one message is shown and the old contours stay.
    if (!ValidateDialogField(&dialog, kContourCount, IsValidInteger, kZeroOrAbove, kNotANumberAtLeastZero) ||
        !ValidateDialogField(&dialog, kContourStart, IsValidReal, kAnyValue, kNotARealNumber) ||
        !ValidateDialogField(&dialog, kContourIncrement, IsValidReal, kAnyValue, kNotARealNumber))
        return false;
    ContourLevels levels;
    levels.count =
        static_cast<int>(std::strtol(vh::GetDlgItemText(&dialog, kContourCount).c_str(), nullptr, 10));
    levels.first = FieldNumber(dialog, kContourStart);
    levels.increment = FieldNumber(dialog, kContourIncrement);
    Recontour(problem, levels);
    return true;
}

// False means that there is nothing to contour and the message has been shown; the caller must
// then end the dialog.
bool Open(vh::Dialog& dialog, const SlopeResultProblem& problem) {
    vh::framework::PlaceDialogAtViewRight(&dialog);
    float minimum = 0, maximum = 0;
    if (problem.data.settings.slipOption != SlipSurfaceOption::GridAndRadius ||
        !CentreFactorRange(problem.centreMinima, minimum, maximum)) {
        vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kUnableToContour);
        return false;
    }
    vh::SetDlgItemText(&dialog, kContourMinimum, vh::Format("%1.5g", static_cast<double>(minimum)));
    vh::SetDlgItemText(&dialog, kContourMaximum, vh::Format("%1.5g", static_cast<double>(maximum)));
    ContourLevels levels = problem.levels;
    // A count of 0 stands for levels not chosen yet. The levels chosen here go only into the
    // fields; the problem keeps its own until Apply.
    if (levels.count == 0) {
        vh::contourcore::ContourLevels chosen;
        vh::contourcore::ChooseContourLevels(minimum, maximum, &chosen);
        // A choice with an increment of 0 starts at 0, whatever first level came with it.
        levels = {chosen.levelCount, chosen.increment != 0 ? chosen.first : 0, chosen.increment};
    }
    vh::SetDlgItemText(&dialog, kContourCount, vh::Format("%d", levels.count));
    vh::SetDlgItemText(&dialog, kContourStart, vh::Format("%1.5g", static_cast<double>(levels.first)));
    vh::SetDlgItemText(&dialog, kContourIncrement,
                       vh::Format("%1.5g", static_cast<double>(levels.increment)));
    ShowEndingValue(dialog);
    vh::SetFocus(vh::GetDlgItem(&dialog, kContourStart));
    return true;
}

}  // namespace

// Factors of 1.3, 998 and 1.1 give 1.1 to 1.3. When no factor counts, minimum and maximum are left
// as the caller set them.
bool CentreFactorRange(const std::vector<float>& factors, float& minimum, float& maximum) {
    bool any = false;
    for (const float f : factors) {
        // Written as a negated comparison so that a NaN is passed over along with the codes.
        if (!(f < kFirstCode)) continue;
        minimum = any ? std::min(minimum, f) : f;
        maximum = any ? std::max(maximum, f) : f;
        any = true;
    }
    return any;
}

int RunDrawContoursDialog(vh::Window* owner, SlopeResultProblem& problem) {
    // A copy taken before any Apply; the handler holds it by value, so Cancel can go back past
    // several Applies.
    const ContourLevels found = problem.levels;
    return vh::DialogBoxParam(
        kDrawContoursDialog, owner,
        [&problem, found](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
            if (message == WM_INITDIALOG) {
                if (!Open(dialog, problem)) vh::EndDialog(&dialog, 0);
                return vh::LRESULT{0};
            }
            if (message != WM_COMMAND) return vh::LRESULT{0};
            const int id = static_cast<int>(vh::LOWORD(wParam));
            // Focus notices are dealt with before the switch, so they never reach the button
            // cases.
            if (vh::HIWORD(wParam) == EN_KILLFOCUS) {
                if (id == kContourStart || id == kContourCount || id == kContourIncrement)
                    ShowEndingValue(dialog);
                return vh::LRESULT{0};
            }
            switch (id) {
                case kContourApply:
                    Apply(dialog, problem);
                    return vh::LRESULT{1};
                case IDOK:
                    if (Apply(dialog, problem)) {
                        // Apply alone leaves the document's mark as it was; it is set when the
                        // dialog closes by OK or Cancel.
                        vh::contourcore::g_resultProblem.document.modified = 1;
                        vh::EndDialog(&dialog, 1);
                    }
                    return vh::LRESULT{1};
                case IDCANCEL:
                    // What Apply drew is taken back.
                    Recontour(problem, found);
                    vh::contourcore::g_resultProblem.document.modified = 1;
                    vh::EndDialog(&dialog, 0);
                    return vh::LRESULT{1};
                default:
                    return vh::LRESULT{0};
            }
        });
}

}  // namespace vh::slope
