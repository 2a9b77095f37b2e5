#pragma once
// What a field solver's run reports beside what every solver's does: the step it works on, the points of the
// convergence graph, Halt Iteration offered at each pass of iterations, and a step whose iterations ran out.
// A product's channel derives from this one; the window side is FieldWindowChannel
// (field_window_channel.h).
#include <atomic>

#include "solvecore/run_channel.h"

namespace vh::solvecore {

class FieldRunChannel : public SolverRunChannel {
  public:
    // The step the calculation works on, for the windows that show it.
    std::atomic<int> currentStep{0};

    // An iteration's point of the convergence graph; the base drops it.
    virtual void GraphPoint(int /*step*/, int /*iteration*/, float /*vectorNorm*/, float /*percentChange*/) {}
    // A new pass of iterations may be halted, or may not yet.
    virtual void EnableHaltButton() {}
    virtual void DisableHaltButton() {}
    // A step's iterations ran out without converging.
    virtual void StepNotConverged(int /*step*/, int /*iterations*/) {}
};

}  // namespace vh::solvecore
