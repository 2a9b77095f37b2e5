#pragma once
// The thermal program's labels a user can rename and the fields of its project label.
#include "definecore/problem/framework_names.h"
#include "framework/labels/project_label.h"

namespace vh::thermal {

// The customisable labels in their drawing-file positions, and the project label's fields.
void InstallThermalLabels();

// Fields 1 to 5 of every program, then 6 the analysis type and 7 the analysis view.
bool ThermalProjectLabelField(int n, vh::definecore::ProjectLabelField& out);

}  // namespace vh::thermal
