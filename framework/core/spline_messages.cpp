/*
 * Turns the failures collected by the spline routines into the running program's own messages,
 * shown one by one in the order held; an empty collection shows nothing.
 */
#include "framework/core/spline_messages.h"

#include "framework/core/messages.h"

namespace vh::framework {

int SplineMessageId(vh::numerics::SplineFailure failure, const SplineMessageIds& ids) {
    switch (failure) {
        case vh::numerics::SplineFailure::NeedTwoPoints:
            return ids.needTwoPoints;
        case vh::numerics::SplineFailure::CannotFit:
            return ids.cannotFit;
        case vh::numerics::SplineFailure::NotEnoughMemory:
            return ids.notEnoughMemory;
        case vh::numerics::SplineFailure::FunctionInvalid:
            // Shares the return after the switch, which also serves a value outside the enum.
            break;
    }
    return ids.functionInvalid;
}

void ShowSplineFailures(vh::Window* owner, const vh::numerics::SplineFailures& failures,
                        const SplineMessageIds& ids) {
    for (int k = 0; k < failures.Count(); ++k) ShowResourceMessage(owner, SplineMessageId(failures[k], ids));
}

}  // namespace vh::framework
