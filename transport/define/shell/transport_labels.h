#pragma once
// The transport program's labels a user can rename and the fields of its project label.
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/labels/project_label.h"
#include "transport/define/problem/transport_tables.h"

namespace vh::transport {

// The customisable labels in their drawing-file positions, and the project label's fields, which show
// `problem` (the program keeps it as long as it runs).
void InstallTransportLabels(vh::definecore::ProblemState& problem);

// Fields 1 to 5 of every program, then 6 the transport kind and 7 the analysis view of `settings`.
bool TransportProjectLabelField(const TransportSettings& settings, int n,
                                vh::definecore::ProjectLabelField& out);

}  // namespace vh::transport
