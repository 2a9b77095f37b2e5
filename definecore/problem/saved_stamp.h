#pragma once
// The date and time a problem carries as its last save: stamped when a problem starts and when it is
// saved, in the fixed formats its files hold ("yy/mm/dd", "hh:mm:ss"), the same in every locale.
#include "definecore/problem/problem_state.h"

namespace vh::definecore {

void StampLastSaved(ProjectIdentification& project);

}  // namespace vh::definecore
