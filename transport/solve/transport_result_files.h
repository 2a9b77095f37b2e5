#pragma once
// The result files of a saved step of an advection-dispersion run: Peclet and Courant numbers (n),
// dispersion (k), masses (b), mass flux (q, with flux sections only) and concentration (c), each written
// whole under a temporary name; the step's files take their places together once every one is complete,
// so that a failed or stopped step leaves the files of its number as they were, and the run ends.
#include "transport/solve/transport_initial_state.h"
#include "transport/solve/transport_job.h"

namespace vh::transport {

class TransportResultFiles final : public TransportStepResults {
  public:
    int Write(const TransportJob& job) override;
};

// The files of the current step when its save flag is set. 1, or 0 after a message naming the file (or
// when the run was stopped) with none of them in place.
int WriteTransportStepFiles(const TransportJob& job);
// Of particle tracking: the particle file (every particle's path through the step) and the particle
// property file (the seepage results at the integration points), put in place together.
int WriteParticleStepFiles(const TransportJob& job);

// Before a run: this problem's step files from the start step on, of the letters the analysis writes (c,
// b, q, n, k; particle tracking p, a), each deleted file's name told to the panel after "Deleting old
// output files...". The initial-state files (".cin") and the convergence file are never touched, nor
// another problem's files, though its name begin with this one's. 1, or 0 after "Invalid Data File Name."
// for a data file whose name has no '.'.
int DeleteOldTransportOutputs(const TransportJob& job);

// Before a run: of particle tracking the particles where they stand (".pin"); of the other analyses the
// initial concentrations (".cin", of the step before the start step) and copies of the chosen initial
// concentration file's mass, mass-flux, Peclet and dispersion files of its step (".bin", ".qin", ".nin",
// ".kin", those that exist), unless the run goes on from a saved step of this problem, whose initial-state
// files stay those of the run that saved it. A file is this problem's when its path up to the last '.' of its
// name is the data file's, whatever dots the folders hold. A companion the chosen file lacks leaves no copy
// of an earlier run's; one that cannot be copied is told to the panel, and the run goes on. 1, or 0 after a
// message.
int WriteTransportInitialFiles(const TransportJob& job, const InitialStateChoice& choice);

// After a run that failed (not one stopped) before it saved a step: the initial-state files it wrote,
// so that no result of a run that gave none is left to be shown. A run that went on from a saved step of
// its own problem wrote none, and the files there are those of the run that saved it: they stay.
void RemoveOutputsOfFailedTransportRun(const TransportJob& job, const InitialStateChoice& choice);

}  // namespace vh::transport
