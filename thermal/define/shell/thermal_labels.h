#pragma once
// The thermal program's labels a user can rename and the fields of its project label.
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/labels/project_label.h"
#include "thermal/define/problem/thermal_tables.h"

namespace vh::thermal {

// The customisable labels in their drawing-file positions, and the project label's fields, which show
// `problem` (the program keeps it as long as it runs).
void InstallThermalLabels(vh::definecore::ProblemState& problem);

// Fields 1 to 5 of every program, then 6 the analysis type and 7 the analysis view of `settings`.
bool ThermalProjectLabelField(const ThermalSettings& settings, int n, vh::definecore::ProjectLabelField& out);

}  // namespace vh::thermal
