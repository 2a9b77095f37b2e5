#pragma once
// The stress display's reader of the stress data file: title, analysis, materials, boundary functions,
// nodes with their conditions, elements with their fill or excavation steps, pole, pressure boundaries,
// structural elements and material colours, into the shared result tables and the stress tables beside
// them. The coefficient functions are read by their counts and let go: the display has no use for them.
#include <string>

#include "contourcore/problem/result_problem.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

// The view code of the ANALYSIS line as the shared problem holds it: 1 two-dimensional, any other
// axisymmetric.
std::int32_t StressResultView(int fileView);
// The analysis code of the file's type: 1 load/deformation, 3 in-situ, 2 and 4 consolidation; any other
// consolidation from version 4 on, load/deformation before.
std::int32_t StressResultAnalysis(int fileType, float version);

// 1 when the file was read to its end; 0 with the line that failed (empty when the file cannot be opened,
// `cannotOpen` then set, or holds no section). The tables are replaced; a refused file leaves them empty.
// Every row is numbered after the one before and at most its section's count; every element names nodes
// and a material the file holds, and every number is finite.
int ReadStressDataForDisplay(vh::contourcore::ResultProblem& problem, StressResultTables& tables,
                             const std::string& path, std::string& failedLine, bool* cannotOpen = nullptr);

}  // namespace vh::stress
