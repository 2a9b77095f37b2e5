#pragma once
// A unit flux (q) lies on element sides outside a plan view and on nodes in it: Analysis Control's switch
// into or out of the plan view takes every q away, after the user agreed.
#include <functional>

#include "platform/ui/window.h"

namespace vh::definecore {

// The switch from view `from` to `to`: when it enters or leaves `planView` and the problem has q
// (`hasUnitFlux` is asked only then), the warning is shown over the dialog and OK takes the q away through
// `removeUnitFlux`. False when the user keeps the old view; nothing is removed then.
bool AgreeToPlanViewSwitch(vh::Window* dialog, int from, int to, int planView,
                           const std::function<bool()>& hasUnitFlux,
                           const std::function<void()>& removeUnitFlux);

// Takes every q away: each edge's value, functions and boundary flag, and the boundary of each node in use
// whose type `isUnitFlux` names (value, type back to none, functions). Everything else stays.
void RemoveUnitFluxBoundaries(const std::function<bool(int type)>& isUnitFlux);

}  // namespace vh::definecore
