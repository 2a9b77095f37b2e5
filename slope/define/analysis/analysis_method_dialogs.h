#pragma once
// KeyIn Analysis Method and the dialogs it leads through: the side function of the interslice forces, the
// side function's points and the GLE lambda values.
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int IDD_ANALYSIS_METHOD = 3155;
constexpr int IDD_SIDE_FUNCTION = 3168;
constexpr int IDD_SIDE_FUNCTION_VALUES = 3169;
constexpr int IDD_LAMBDA_VALUES = 3153;
// The first edit of the side-function points (x1; y1 follows, then x2, ...) and of the lambda values
// (lambda n in 500 + 2 (n - 1)).
constexpr int IDC_FIRST_VALUE_EDIT = 500;

// Message ids of the sign check: 1794 for the lambda dialog, 1796 for the analysis control.
constexpr int kMsgLambdaSignsForLambdas = 1794;
constexpr int kMsgLambdaSignsForDirection = 1796;

// GLE needs a lambda on the side the soil moves to: with left-to-right movement at least one positive
// value, right to left at least one negative. Warns with messageId (or messageId + 1 for right to left)
// and returns 0 when none is; 1 otherwise and for every other method.
int CheckGleLambdaSigns(vh::Window* owner, const SlopeProblem& problem, int messageId);

// Each ends with 1 for OK and 0 for Cancel. A Cancel of Analysis Method puts back everything its chain
// had set, the modified flag included.
int RunAnalysisMethodDialog(vh::Window* owner, SlopeProblem& problem);
int RunSideFunctionDialog(vh::Window* owner, SlopeProblem& problem);
int RunSideFunctionValuesDialog(vh::Window* owner, SlopeProblem& problem);
int RunLambdaValuesDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
