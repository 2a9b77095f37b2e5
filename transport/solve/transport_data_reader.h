#pragma once
// The solver's strict reading of the transport data file through the shared reader: FILEINFO of version 4.0
// or later first, then only known sections, in any order, up to EDGE, which ends the read. Every number is
// held to its range before it names a record or sizes a table; a value the engine cannot take (a negative
// half-life, a function of one point, no iterations) is refused with its line. Beside it, the summary of the
// seepage data file the transport rests on and the checks that the two fit.
#include "transport/solve/transport_job.h"

namespace vh::transport {

// Reads problem.dataFilePath into the job's (empty) problem. 1, or 0 after the program's message; the
// tables then hold what was read so far, for the caller to reset.
int ReadTransportDataForSolver(const TransportJob& job);

// Only the time steps of the data file, for the start-time choice: the table stays as it was when the file
// has no CTIME section. 1, or 0 after a message.
int ReadTransportTimeSteps(const TransportJob& job);

// The seepage data file's analysis kind, view, time steps and mesh counts into problem.seepage. 1, or 0
// after a message.
int ReadSeepageDataSummary(const TransportJob& job, const std::string& seepagePath);

// Whether the transport and seepage problems fit: the same mesh counts and view, density-dependent on
// both sides or neither, and backward tracking only over steady seepage. 1, or 0 after the message.
int CheckSeepageCompatibility(const TransportJob& job);

}  // namespace vh::transport
