#pragma once
// The slope problem's strength functions: shear/normal functions (shear strength against normal stress)
// and anisotropic functions (a modifier against the inclination), picked by number in KeyIn Functions
// and edited in the shared function editor with the slope kinds' rules.
#include "framework/document/problem_table.h"

namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;
struct StrengthFunctionRecord;

constexpr int kShearNormalKind = 1;
constexpr int kAnisotropicKind = 2;
constexpr int IDD_STRENGTH_FUNCTION_EDITOR = 3068;

// One point by the kind's rule: shear/normal values at least 0, inclinations within -90 to +90. The point
// is clamped; with report the user is told and false is returned when it had to be.
bool ValidateStrengthFunctionPoint(vh::Window* owner, int kind, double& x, double& y, bool report);

// The problem's table of the kind.
vh::framework::ProblemTable<StrengthFunctionRecord>& StrengthFunctionTable(SlopeProblem& problem, int kind);

// Whether a soil uses the function, so that it cannot go.
bool StrengthFunctionInUse(const SlopeProblem& problem, int kind, int number);

// The editor for the function of the number: 1 when it was stored or deleted, 0 on Cancel.
int RunStrengthFunctionEditor(vh::Window* owner, SlopeProblem& problem, int kind, int number);

// KeyIn Functions for the kind; the view is repainted when a function was stored.
void RunStrengthFunctionList(vh::Window* owner, SlopeProblem& problem, int kind);

}  // namespace vh::slope
