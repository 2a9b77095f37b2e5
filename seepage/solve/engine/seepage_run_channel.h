#pragma once
// The one object through which a seepage run and whoever drives it (the program's windows, a coupling
// master, a test) meet: the messages, the panel lines and graph points the calculation reports, and the
// flags both threads read and write. Each run has its own, handed to the engine in its job; everything
// the calculation thread touches of the interface goes through it.
#include <atomic>
#include <string_view>

#include "solvecore/run_channel.h"

namespace vh::seepage {

class SeepageRunChannel : public vh::solvecore::SolverRunChannel {
  public:
    // The step the calculation works on, for the windows that show it during a run.
    std::atomic<int> currentStep{0};

    // The calculation thread's reports besides the panel lines; the base drops them.
    virtual void GraphPoint(int /*step*/, int /*iteration*/, float /*vectorNorm*/, float /*percentChange*/) {}
    // A new pass of iterations may be halted.
    virtual void EnableHaltButton() {}
};

}  // namespace vh::seepage
