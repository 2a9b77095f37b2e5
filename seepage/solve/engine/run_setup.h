#pragma once
// The set-up of a seepage run on a loaded data file, one sequence for the program, its benchmarks and its
// tests. The program splits it at the files written before its calculation thread starts: the first half
// runs on the interface thread (its failures said before anything is written), the second on the
// calculation thread.
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {

// The run's tables, the functions fitted with the nodes' codes, and the initial heads. 1, or 0 after a
// message.
int PrepareSeepageRun(const SeepageJob& job);

// The system's storage, the flux sections' segments and, where the problem has them, the plan view's nodal
// areas and the edge boundaries' mid-side nodes. 1, or 0 after a message.
int SetUpSeepageEquations(const SeepageJob& job);

// Both halves, in order. 1, or 0 after a message.
int SetUpSeepageRun(const SeepageJob& job);

}  // namespace vh::seepage
