#pragma once
// What Start does for an advection-dispersion run once the data file has been read again: the seepage
// problem's summary and the checks that the two fit, the initial state, the functions fitted and the run's
// tables laid out. The calculation then marches the steps on the seepage result files.
#include <string>

#include "transport/solve/transport_initial_state.h"
#include "transport/solve/transport_job.h"

namespace vh::transport {

// The seepage data file the transport rests on: the data file's path with ".wnd" in place of its
// extension.
std::string SeepageDataPathOf(const TransportProblem& p);

// 1 when the run may begin, 0 after a message.
int PrepareTransportStart(const TransportJob& job, const InitialStateChoice& choice);

// The steps from the start step to the last on the seepage result files beside the seepage data file. 1
// when the run completed, 0 when it failed (after a message) or was stopped.
int RunTransportAnalysis(const TransportJob& job);

}  // namespace vh::transport
