#pragma once
// A transport run: the preparations made once before the first step (function fits, equation codes, the
// system's layout, the edges' mid-side nodes), the convergence of a step's iterations with the run's
// convergence file, and the driver that marches from the start step to the last.
#include "transport/solve/transport_job.h"

namespace vh::transport {

// Fits the diffusion (in log10 of the coefficient), adsorption and boundary functions and sets the
// equation codes: unused outside the elements of non-null materials, prescribed at "C" nodes. 1, or 0
// after a message.
int FitTransportFunctionsAndSetNodeCodes(const TransportJob& job);

// The run's tables and the system's layout (none for particle tracking), from the codes, the problem's
// mesh and the start step; the boundary values start as the file's. 1, or 0 after a message.
int PrepareTransportRun(const TransportJob& job);

// Whether an element of a non-null material adsorbs: a dry density above 1e-20 and an adsorption function.
bool HasAdsorbingMaterial(const TransportProblem& p);

// The percent change of the concentrations' norm against the last iteration's (1000 at a step's first),
// written to the convergence file when the problem has a data-file path. -1 after a message.
float CheckTransportConvergence(const TransportJob& job);

// A step whose iterations ran out goes on with its last iterate: the panel and the convergence file say so.
// 1, or 0 when the convergence file cannot be written.
int ReportStepNotConverged(const TransportJob& job);

// Marches from the start step to the last: seepage results when the flow time is passed, previous-level
// loads, boundary update, one pass (or, while materials adsorb, iterations to the tolerance), the nodal
// mass balance and the step's results. 1 when the last step is done; 0 when stopped or after a message.
int RunTransportTransient(const TransportJob& job, SeepageSource& seepage);

}  // namespace vh::transport
