#pragma once
// The transport program's labels a user can rename and the fields of its project label.
#include "definecore/problem/framework_names.h"
#include "framework/labels/project_label.h"

namespace vh::transport {

void InstallTransportLabels();

// Fields 1 to 5 of every program, then 6 the transport kind and 7 the analysis view.
bool TransportProjectLabelField(int n, vh::definecore::ProjectLabelField& out);

}  // namespace vh::transport
