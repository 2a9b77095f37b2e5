#pragma once
// The transport CONTOUR program's reading of the transport data file through the shared reader: the title,
// analysis, time steps, materials with their flow-model codes, mesh, particle count, pole, flux sections,
// edge boundaries and material colours a display of results needs, into the shared result tables and the
// display's own.
#include <string>

#include "contourcore/problem/result_problem.h"
#include "transport/contour/transport_display.h"

namespace vh::transport {

// The view code of the ANALYSIS line as the shared problem holds it: 1 two-dimensional, 2 axisymmetric,
// anything else plan.
std::int32_t TransportResultView(int fileView);

// 1 when the file was read to its end; 0 with the line that failed (empty when the file cannot be opened
// or memory ran short). The tables are replaced; a refused file leaves no element naming a record. The
// edge boundaries come from the EDGE section the DEFINE program writes (or an older file's qBOUNDARY
// section); a file without either gives the sides those of their end nodes of boundary type qm.
int ReadTransportDataForDisplay(vh::contourcore::ResultProblem& problem, TransportDisplay& display,
                                const std::string& path, std::string& failedLine);

// The ANALYSIS line and the CTIME table (the analysis, view, unit weight and time steps), for listing or
// choosing steps, from the file read whole: a damaged file is refused here, before any step file is looked
// for, and the rest of what it holds is left to the open that follows. 1 when read, 0 with the line that
// failed (empty when the file cannot be opened or memory ran short; its last when it has no time steps).
int ReadTransportTimeSteps(vh::contourcore::ResultProblem& problem, const std::string& path,
                           std::string& failedLine);

}  // namespace vh::transport
