#pragma once
// The in-situ analysis: the ground's initial stresses under its own weight from one linear solve, the
// vertical stress of the elastic solution and the horizontal ones from each material's K0 (in effective
// stress below a water table), and the initial pore-water pressures of the water table.
#include "stress/solve/stress_run.h"

namespace vh::stress {

constexpr int kMsgInSituNotLinearElastic = 2162;  // "Only linear elastic model may be used in insitu ..."
constexpr int kMsgCannotLocateWaterTable = 2610;  // "Cannot locate water table elevation."

// The pore pressure of every point of the active elements from the initial water table: (yw - y) gamma_w,
// the suction above the table held at the maximum negative head; into the present and the saved pore
// pressures. 1, or 0 after 2610 when the table gives no elevation at a point.
int ComputeWaterTablePorePressures(const StressJob& job, const StressEquationLayout& layout);

// The in-situ stresses from the gravity solution `displacement` (per equation): sy of the elastic solution,
// sx = sz = K0 sy (K0 (sy - u) + u below a water table), no shear. 1, or 0 after a message.
int ComputeInSituStresses(const StressJob& job, const StressEquationLayout& layout,
                          const std::vector<double>& displacement);

// The one step of an in-situ analysis, its files written whatever the step's save flag. Every active
// element must be Linear-Elastic, which is checked before anything is solved. 1, or 0 after a message or
// when the run was stopped.
int RunInSituAnalysis(const StressJob& job, StressRunWork& work);

}  // namespace vh::stress
