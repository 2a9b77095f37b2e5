#pragma once
// The failures of the function spline told in the running program's words: each program has its own
// string for each kind of failure (the DEFINE programs' are the default), shown one after another in the
// order the routines met them.
#include "numerics/function_spline.h"

namespace vh {
class Window;
}

namespace vh::framework {

struct SplineMessageIds {
    int needTwoPoints = 1259;    // "Functions must contain at least two data points."
    int cannotFit = 1691;        // "Invalid function -- cannot fit data to a smooth spline."
    int notEnoughMemory = 1869;  // "Not enough memory available."
    int functionInvalid = 1272;  // "Function is invalid."
};

int SplineMessageId(vh::numerics::SplineFailure failure, const SplineMessageIds& ids = {});

// Shows the message of every failure over the owner window.
void ShowSplineFailures(vh::Window* owner, const vh::numerics::SplineFailures& failures,
                        const SplineMessageIds& ids = {});

}  // namespace vh::framework
