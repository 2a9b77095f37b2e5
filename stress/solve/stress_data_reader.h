#pragma once
// The solver's strict reader of the stress data file: FILEINFO of version 4.0 or later first, then the
// sections in any order. Every number is held to its range before it names a record or sizes a table,
// and every record a row names must have been read, of the kind the row needs.
#include "stress/solve/stress_job.h"

namespace vh::stress {

// Reads problem.dataFilePath into a fresh problem which replaces the job's only when the whole file was
// read. 1, or 0 after the program's message (the job's problem then is as it was).
int ReadStressSolverDataFile(const StressJob& job);

// The steps after the tables are read, which a problem's own tables decide.
// Puts every member's nodes in the counter-clockwise order of its first element with the side's mid-side
// node, and its direction; 0 when a member lies on no side of its element (after message 2523 for each).
int OrientBeamElements(const StressJob& job);
void MarkBeamRotationNodes(StressProblem& problem);
void MarkPressureEdgesOnBeams(StressProblem& problem);

}  // namespace vh::stress
