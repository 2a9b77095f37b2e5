#pragma once
// What every solver's run shares with the program that drives it: the run flag that Stop clears and
// every long loop polls, the panel lines, and the first and last acts of the calculation thread. A
// product's channel derives from this one and adds what only its runs report (graph points, the step
// shown). Halt Iteration (halt_iteration.h) is a request through it too.
#include <atomic>
#include <cstdint>
#include <string_view>

#include "linalg/run_channel.h"

namespace vh::solvecore {

// The field solvers' messages for the symmetric equation solvers, ids of every SOLVE program's string table:
// "Insufficient available memory." and "Error in solving equations.\nVerify data file with ..." for the
// first equation and for any other.
constexpr vh::linalg::SymmetricSolverMessages kFieldSolverMessages{1138, 1170, 1171};

class SolverRunChannel : public vh::linalg::RunChannel {
  public:
    // Set while a run may go on, cleared by Stop.
    std::atomic<bool> active{false};
    // Halt Iteration, pressed on the panel or ordered by a coupling master: the current pass of iterations
    // ends as if it had converged. Cleared by the drivers at every pass.
    std::atomic<int> haltRequested{0};
    // 1 while the current step's results will be written (chooses the panel's halting text).
    std::atomic<int> stepWillBeSaved{0};
    // Steps of the current run whose iterations ran out before the tolerance was reached. The run goes on
    // and completes; a headless run tells it in its exit code.
    std::atomic<int> unconvergedSteps{0};

    bool IsRunActive() const override { return active.load(); }

    // The calculation thread's reports; the base drops them.
    virtual void PanelLine(std::string_view /*line*/) {}
    // The windows the run reports to, by handle (0: none); the shell attaches them before every run.
    virtual void AttachWindows(std::uint64_t /*mainWindow*/, std::uint64_t /*panel*/) {}
    // The calculation thread's first act and its last.
    virtual void RunStarted() {}
    virtual void RunEnded(int /*result*/) {}
};

}  // namespace vh::solvecore
