/*
 * Runs the chain of modal dialogs that picks an analysis method and the settings that depend on
 * it. Each Run function opens a dialog whose messages go to the matching Proc, which fills the
 * controls on WM_INITDIALOG and writes them into the shared SlopeProblem on OK. The method dialog
 * can open the side function dialog and then the lambda dialog, and the side function dialog can
 * open the one for its point values. The inner dialogs write straight into the problem, so undoing
 * the chain rests on the copy that the outermost dialog takes before it opens.
 */
#include "slope/define/analysis/analysis_method_dialogs.h"

#include <algorithm>
#include <iterator>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/dialog.h"
#include "slope/define/analysis/option_names.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kMsgNotReal = 1051;
// Magnitudes only: ApplyMethod adds the sign for the direction of movement and puts them in
// lambda[1] to lambda[5], leaving lambda[0] at 0.
constexpr float kGleLambdas[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.4f};

constexpr AnalysisMethod kMethods[] = {
    AnalysisMethod::Bishop,
    AnalysisMethod::Spencer,
    AnalysisMethod::MorgensternPrice,
    AnalysisMethod::GeneralLimitEquilibrium,
    AnalysisMethod::CorpsOfEngineers1,
    AnalysisMethod::CorpsOfEngineers2,
    AnalysisMethod::LoweKarafiath,
    AnalysisMethod::FiniteElementStress,
};

constexpr SideFunctionOption kSideFunctions[] = {
    SideFunctionOption::Constant,           SideFunctionOption::HalfSine,
    SideFunctionOption::ClippedSine,        SideFunctionOption::Trapezoidal,
    SideFunctionOption::FullySpecified,     SideFunctionOption::CorpsOfEngineers1,
    SideFunctionOption::CorpsOfEngineers2,  SideFunctionOption::LoweKarafiath,
    SideFunctionOption::FiniteElementBased,
};

// The enumerator values double as the ids of the radio buttons, so the enums and the dialog
// templates must keep the same numbers. The first checked button in list order wins; when none is
// checked the caller's fallback is returned, so a setting is not replaced by an arbitrary one.
template <class Option, std::size_t N>
Option CheckedOption(vh::Dialog& dialog, const Option (&options)[N], Option otherwise) {
    const auto found = std::find_if(std::begin(options), std::end(options), [&](Option o) {
        return vh::IsDlgButtonChecked(&dialog, static_cast<int>(o)) != 0;
    });
    return found == std::end(options) ? otherwise : *found;
}

// The side functions whose points the user gives: the edits used, those whose values are fixed, and the
// field that takes the focus first (0: the dialog's own choice).
struct SideValueLayout {
    // The edits run from 500 in x, y pairs, so 503 means two points, 507 four and 517 nine.
    int lastEdit;
    // Edit ids that are shown but disabled; 0 matches no edit, since the ids start at 500.
    int fixed[2];
    int firstFocus;
};

// Even ids hold x and odd ids y. A clipped sine therefore fixes both x values (500, 502) and
// leaves the two heights free, a trapezoid fixes the x of its first and fourth points (500, 506),
// and a fully specified function fixes just the first x.
SideValueLayout LayoutOf(SideFunctionOption function) {
    switch (function) {
        case SideFunctionOption::ClippedSine:
            return {503, {500, 502}, 501};
        case SideFunctionOption::Trapezoidal:
            return {507, {500, 506}, 501};
        case SideFunctionOption::FullySpecified:
            return {517, {500, 0}, 501};
        default:
            return {503, {0, 0}, 0};
    }
}

// Turns an edit's offset from 500 into a point and a coordinate: edit 505 gives k = 5, which is
// sidePoints[2][1], the y of the third point. It returns a reference so that showing and storing
// share one mapping. Edit 517 gives k = 17, so nine points must exist.
float& SideValue(SlopeProblem& problem, int k) {
    return problem.settings.sidePoints[k / 2][k % 2];
}

void ClearSidePoints(SlopeProblemSettings& s) {
    for (auto& point : s.sidePoints) point = {0, 0};
}

// Clearing comes first so that points of an earlier function cannot linger behind the two or four
// set here. Functions without a branch below, the fully specified one included, start with zeros.
void SetDefaultSidePoints(SlopeProblemSettings& s) {
    ClearSidePoints(s);
    if (s.sideFunction == SideFunctionOption::ClippedSine) {
        s.sidePoints[0] = {0, 0.25f};
        s.sidePoints[1] = {1.0f, 0.25f};
    } else if (s.sideFunction == SideFunctionOption::Trapezoidal) {
        s.sidePoints[0] = {0, 0};
        s.sidePoints[1] = {0.25f, 1.0f};
        s.sidePoints[2] = {0.75f, 1.0f};
        s.sidePoints[3] = {1.0f, 0};
    }
}

// Runs a follow-up dialog with the one that leads to it disabled.
int RunDisabled(vh::Dialog& dialog, int (*run)(vh::Window*, SlopeProblem&), vh::Window* owner,
                SlopeProblem& problem) {
    // The follow-up dialog is owned by the view or the frame and not by this dialog, so this one
    // has to be disabled by hand or it could be answered while the other is open. It is enabled
    // again whatever the result, because a cancelled follow-up returns the user here.
    vh::EnableWindow(&dialog, false);
    const int result = run(owner, problem);
    vh::EnableWindow(&dialog, true);
    return result;
}

// --- Side Fn. Values ---

vh::LRESULT SideValuesProc(vh::Dialog& dialog, SlopeProblem& problem, unsigned message, vh::WPARAM wParam) {
    // Worked out anew for each message, so the side function must not change while this dialog is
    // open: OK has to read the same edits that opening filled.
    const SideValueLayout layout = LayoutOf(problem.settings.sideFunction);
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        // Goes through the whole range of edits, not just the used ones, so that those beyond
        // lastEdit are disabled and left without a value.
        for (int id = IDC_FIRST_VALUE_EDIT; id <= 517; ++id) {
            const bool used = id <= layout.lastEdit;
            const bool fixed = id == layout.fixed[0] || id == layout.fixed[1];
            vh::EnableDlgItem(&dialog, id, used && !fixed);
            if (used)
                SetDlgItemFloat(&dialog, id, kShownValueFormat,
                                SideValue(problem, id - IDC_FIRST_VALUE_EDIT));
        }
        if (layout.firstFocus != 0) {
            vh::Control* first = vh::GetDlgItem(&dialog, layout.firstFocus);
            vh::SetFocus(first);
            first->SetEditSelection(0, -1);
            // Returning 0 from WM_INITDIALOG tells the dialog manager that the focus has been set
            // here; 1 would let it move the focus to its own default control.
            return 0;
        }
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            // The fixed values are checked too: they are stored with the others.
            for (int id = IDC_FIRST_VALUE_EDIT; id <= layout.lastEdit; ++id)
                if (!ValidateDialogField(&dialog, id, IsValidReal, kAnyValue, kMsgNotReal)) return 1;
            // Storing waits until each used field has passed, so a bad entry in the last edit
            // leaves the problem's points as they were and the dialog open.
            for (int id = IDC_FIRST_VALUE_EDIT; id <= layout.lastEdit; ++id)
                SideValue(problem, id - IDC_FIRST_VALUE_EDIT) =
                    static_cast<float>(GetDlgItemFloat(&dialog, id));
            vh::definecore::g_modified = 1;
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

// --- Side Function ---

vh::LRESULT SideFunctionProc(vh::Dialog& dialog, SlopeProblem& problem, unsigned message, vh::WPARAM wParam) {
    SlopeProblemSettings& s = problem.settings;
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        vh::CheckDlgButton(&dialog, static_cast<int>(s.sideFunction), 1);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK: {
            const SideFunctionOption chosen = CheckedOption(dialog, kSideFunctions, s.sideFunction);
            if (chosen != s.sideFunction) {
                // Must be stored before the values dialog opens, since that dialog takes both its
                // layout and its points from the problem. The defaults are set only on a change,
                // so confirming the same function again keeps the points the user entered earlier.
                s.sideFunction = chosen;
                SetDefaultSidePoints(s);
            }
            // A cancelled values dialog gives 0, which leaves this dialog open for another choice.
            // Functions without points skip the step and close at once.
            if (SideFunctionHasPoints(chosen) &&
                !RunDisabled(dialog, RunSideFunctionValuesDialog, g_viewWindow, problem))
                return 1;
            vh::definecore::g_modified = 1;
            vh::EndDialog(&dialog, 1);
            return 1;
        }
        case IDCANCEL:
            // The 0 makes ApplyMethod report false, which in turn keeps the method dialog open.
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

// --- Lambda Values ---

vh::LRESULT LambdaValuesProc(vh::Dialog& dialog, SlopeProblem& problem, unsigned message, vh::WPARAM wParam) {
    SlopeProblemSettings& s = problem.settings;
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        for (int i = 0; i < kLambdaValueCount; ++i)
            SetDlgItemFloat(&dialog, IDC_FIRST_VALUE_EDIT + 2 * i, kShownValueFormat, s.lambda[i]);
        // With the first edit disabled, the focus goes to the second, and 0 is returned so that
        // the dialog manager leaves it there.
        if (s.method == AnalysisMethod::GeneralLimitEquilibrium) {
            // GLE's first lambda is the one of the side function's level: it stays 0.
            vh::EnableDlgItem(&dialog, IDC_FIRST_VALUE_EDIT, false);
            vh::Control* second = vh::GetDlgItem(&dialog, IDC_FIRST_VALUE_EDIT + 2);
            vh::SetFocus(second);
            second->SetEditSelection(0, -1);
            return 0;
        }
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            // The value edits use every second id, so lambda[2] is in edit 504. As with the side
            // points, the checks finish before the first value is stored.
            for (int i = 0; i < kLambdaValueCount; ++i)
                if (!ValidateDialogField(&dialog, IDC_FIRST_VALUE_EDIT + 2 * i, IsValidReal, kAnyValue,
                                         kMsgNotReal))
                    return 1;
            for (int i = 0; i < kLambdaValueCount; ++i)
                s.lambda[i] = static_cast<float>(GetDlgItemFloat(&dialog, IDC_FIRST_VALUE_EDIT + 2 * i));
            // Comes after the storing because the check reads the lambdas from the problem. Its
            // result is not used: the message is a warning, and OK still goes through.
            CheckGleLambdaSigns(&dialog, problem, kMsgLambdaSignsForLambdas);
            vh::definecore::g_modified = 1;
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

// --- Analysis Method ---

// Applies the chosen method's settings and runs its follow-up dialogs; false when one was cancelled.
bool ApplyMethod(vh::Dialog& dialog, SlopeProblem& problem, AnalysisMethod method) {
    SlopeProblemSettings& s = problem.settings;
    // Compared before the new method overwrites the old one. A new method starts with a constant
    // side function, no points and zero lambdas, while confirming the present method keeps the
    // user's side function and points for its follow-up dialogs.
    const bool changed = method != s.method;
    s.method = method;
    if (changed) {
        s.sideFunction = SideFunctionOption::Constant;
        ClearSidePoints(s);
        s.lambda.fill(0);
    }
    switch (method) {
        case AnalysisMethod::Spencer:
            s.lambda[1] = 999;
            return true;
        case AnalysisMethod::MorgensternPrice:
            s.lambda[1] = 999;
            return RunDisabled(dialog, RunSideFunctionDialog, g_frameWindow, problem) != 0;
        case AnalysisMethod::GeneralLimitEquilibrium:
            if (changed) {
                s.sideFunction = SideFunctionOption::Constant;
                // Direction 1 is right to left and takes negative lambdas: 0, -0.05, -0.1, -0.2,
                // -0.3, -0.4. The other direction takes the same values as positives, so the
                // defaults pass CheckGleLambdaSigns either way.
                const float sign = s.direction == 1 ? -1.0f : 1.0f;
                for (int i = 0; i < 5; ++i) s.lambda[i + 1] = sign * kGleLambdas[i];
            }
            // The order matters: a cancelled side function dialog ends the chain before the lambda
            // dialog opens, and a cancel of either one makes the result false.
            return RunDisabled(dialog, RunSideFunctionDialog, g_frameWindow, problem) != 0 &&
                   RunDisabled(dialog, RunLambdaValuesDialog, g_frameWindow, problem) != 0;
        case AnalysisMethod::CorpsOfEngineers1:
            // The method dictates its side function, so no follow-up dialog is needed. It is set
            // after the reset above, which would otherwise leave Constant in place; the next two
            // methods work the same way.
            s.sideFunction = SideFunctionOption::CorpsOfEngineers1;
            s.lambda[1] = 1.0f;
            return true;
        case AnalysisMethod::CorpsOfEngineers2:
            s.sideFunction = SideFunctionOption::CorpsOfEngineers2;
            s.lambda[1] = 1.0f;
            return true;
        case AnalysisMethod::LoweKarafiath:
            s.sideFunction = SideFunctionOption::LoweKarafiath;
            s.lambda[1] = 1.0f;
            return true;
        case AnalysisMethod::FiniteElementStress:
            // This lies outside the settings structure, which is why MethodChainState keeps the
            // crack option separately.
            problem.tensionCrack.option = TensionCrackOption::None;
            return true;
        default:
            return true;
    }
}

// What the chain may change, kept from the opening so that Cancel puts it back.
struct MethodChainState {
    SlopeProblemSettings settings;
    TensionCrackOption crack;
    // The inner dialogs set the global flag to 1 on their own OK, so a later Cancel of the whole
    // chain needs the earlier value.
    std::int32_t modified;
};

vh::LRESULT AnalysisMethodProc(vh::Dialog& dialog, SlopeProblem& problem, const MethodChainState& before,
                               unsigned message, vh::WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        // The stress method needs the stresses of an imported mesh.
        vh::EnableDlgItem(&dialog, static_cast<int>(AnalysisMethod::FiniteElementStress),
                          problem.meshPresent);
        // A stored stress method without a mesh shows as Bishop, because its own button is
        // disabled. The problem itself is not changed until OK.
        AnalysisMethod shown = problem.settings.method;
        if (!problem.meshPresent && shown == AnalysisMethod::FiniteElementStress)
            shown = AnalysisMethod::Bishop;
        vh::CheckDlgButton(&dialog, static_cast<int>(shown), 1);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK: {
            // The same substitution as on opening, here as the fallback for when no button is
            // checked, so the stress method cannot be applied again without a mesh.
            AnalysisMethod stored = problem.settings.method;
            if (!problem.meshPresent && stored == AnalysisMethod::FiniteElementStress)
                stored = AnalysisMethod::Bishop;
            // When a follow-up dialog was cancelled this dialog stays open with the new method
            // already in the problem. A further OK then counts as the same method and keeps its
            // values, while Cancel puts back the opening state.
            if (!ApplyMethod(dialog, problem, CheckedOption(dialog, kMethods, stored))) return 1;
            RepaintView();
            vh::definecore::g_modified = 1;
            vh::EndDialog(&dialog, 1);
            return 1;
        }
        case IDCANCEL:
            problem.settings = before.settings;
            problem.tensionCrack.option = before.crack;
            vh::definecore::g_modified = before.modified;
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int CheckGleLambdaSigns(vh::Window* owner, const SlopeProblem& problem, int messageId) {
    const SlopeProblemSettings& s = problem.settings;
    if (s.method != AnalysisMethod::GeneralLimitEquilibrium) return 1;
    const auto& l = s.lambda;
    if (s.direction != 1) {
        if (std::none_of(l.begin(), l.end(), [](float v) { return v > 0; })) {
            ShowResourceMessage(owner, messageId);
            return 0;
        }
    } else if (std::none_of(l.begin(), l.end(), [](float v) { return v < 0; })) {
        ShowResourceMessage(owner, messageId + 1);
        return 0;
    }
    return 1;
}

// The problem is captured by reference, which holds because the call does not return until
// EndDialog has supplied the result.
int RunSideFunctionValuesDialog(vh::Window* owner, SlopeProblem& problem) {
    return vh::DialogBoxParam(IDD_SIDE_FUNCTION_VALUES, owner,
                              [&problem](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) {
                                  return SideValuesProc(d, problem, m, w);
                              });
}

int RunSideFunctionDialog(vh::Window* owner, SlopeProblem& problem) {
    return vh::DialogBoxParam(IDD_SIDE_FUNCTION, owner,
                              [&problem](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) {
                                  return SideFunctionProc(d, problem, m, w);
                              });
}

int RunLambdaValuesDialog(vh::Window* owner, SlopeProblem& problem) {
    return vh::DialogBoxParam(IDD_LAMBDA_VALUES, owner,
                              [&problem](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) {
                                  return LambdaValuesProc(d, problem, m, w);
                              });
}

int RunAnalysisMethodDialog(vh::Window* owner, SlopeProblem& problem) {
    // Copied before the dialog can change anything, and kept on this stack frame for as long as
    // the dialog runs, so the lambda can refer to it.
    const MethodChainState before{problem.settings, problem.tensionCrack.option, vh::definecore::g_modified};
    return vh::DialogBoxParam(IDD_ANALYSIS_METHOD, owner,
                              [&problem, &before](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) {
                                  return AnalysisMethodProc(d, problem, before, m, w);
                              });
}

}  // namespace vh::slope
