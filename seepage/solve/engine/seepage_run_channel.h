#pragma once
// The one object through which a seepage run and whoever drives it (the program's windows, a coupling
// master, a test) meet: the messages, the panel lines and graph points the calculation reports, and the
// flags both threads read and write. The program installs its channel before the first run; everything
// the calculation thread touches of the interface goes through it.
#include <atomic>
#include <string_view>

#include "solvecore/run_channel.h"

namespace vh::seepage {

class SeepageRunChannel : public vh::solvecore::SolverRunChannel {
  public:
    // Halt Iteration, pressed on the panel or ordered by a coupling master; cleared by the drivers at
    // every pass.
    std::atomic<int> haltRequested{0};
    // 1 while the current step's results will be written (chooses the panel's halting text).
    std::atomic<int> stepWillBeSaved{0};
    // Set by the master's stop order: the end of that run reports no error back to the master.
    std::atomic<int> masterStopRequested{0};
    // The step the calculation works on, for the windows that show it during a run.
    std::atomic<int> currentStep{0};

    // The calculation thread's reports besides the panel lines; the base drops them.
    virtual void GraphPoint(int /*step*/, int /*iteration*/, float /*vectorNorm*/, float /*percentChange*/) {}
    // A new pass of iterations may be halted.
    virtual void EnableHaltButton() {}
};

// Installs the channel (also as the numerics' channel); nullptr restores a silent one whose flags start
// cleared. Install before a run starts and keep the object alive until the run has ended.
void InstallSeepageRunChannel(SeepageRunChannel* channel);
SeepageRunChannel& SeepageRun();

}  // namespace vh::seepage
