#pragma once
// Halt Iteration of a solver's panel: the run's current pass of iterations ends at its next iteration as
// if it had converged, and the step goes on to its results. The flag lives in the solver's run channel:
// the panel sets it, the drivers clear it at every pass and enable the button again.
#include "solvecore/run_channel.h"

namespace vh::solvecore {

struct HaltIds {
    int button = 207;                 // "Halt &Iteration"
    int strHalting = 1104;            // "Halting iteration to complete time step..."
    int strHaltingAndWriting = 1105;  // the same, when the step's results will be written
};

// The button pressed: the run's flag set for the drivers, the button greyed until their next pass, and
// the panel told whether the step's files are written.
void HaltIteration(SolverRunChannel& channel, const HaltIds& ids = {});

// The button's rule: available while a run of a loaded problem goes on and no halt waits for the drivers.
inline bool HaltAvailable(bool loaded, bool running, bool haltRequested) {
    return loaded && running && !haltRequested;
}

}  // namespace vh::solvecore
