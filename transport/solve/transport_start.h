#pragma once
// What Start does for an advection-dispersion run once the data file has been read again: the saved steps
// a restart goes on from checked against the time table, the seepage problem's summary and the checks that
// the two fit, the initial state, the functions fitted and the run's tables laid out; then the initial-state
// files written and the outputs the run replaces deleted. The calculation then marches the steps on the
// seepage result files.
#include <string>

#include "transport/solve/transport_density_coupling.h"
#include "transport/solve/transport_initial_state.h"
#include "transport/solve/transport_job.h"

namespace vh::transport {

// The seepage data file a transport problem rests on by default: the data file's path with ".wnd" in place
// of its extension (the text after the last dot of its name).
std::string SeepageDataPathOf(const TransportProblem& p);
// The seepage data file of the choice, its default when none was chosen.
std::string SeepageDataPathOf(const TransportProblem& p, const InitialStateChoice& choice);

// 1 when the run may begin, 0 after a message.
int PrepareTransportStart(const TransportJob& job, const InitialStateChoice& choice);

// After PrepareTransportStart: the outputs of an earlier run from the start step on deleted, then the
// initial-state files written. 1, or 0 after a message (an output that cannot be deleted refuses the run).
int WriteTransportStartFiles(const TransportJob& job, const InitialStateChoice& choice);

// The steps from the start step to the last on the result files of the chosen seepage problem. 1 when the
// run completed, 0 when it failed (after a message) or was stopped. A run that failed before it saved a
// step leaves none of the files it wrote.
// A density-dependent run takes its flow from the partner at the other end of `density`, and ends the
// exchange whatever its result.
int RunTransportAnalysis(const TransportJob& job, const InitialStateChoice& choice,
                         DensityLink* density = nullptr);

}  // namespace vh::transport
