#pragma once
// One solution of one stress problem: the problem, the run's working state and the channel the run reports
// through. Every routine is handed the job it works on, so two jobs over their own objects run side by side.
#include <string_view>

#include "solvecore/field_run_channel.h"
#include "stress/solve/stress_solver_problem.h"

namespace vh::stress {

class StressRunChannel : public vh::solvecore::FieldRunChannel {
  public:
    // A notice for the progress list (a string-table id), which does not stop the load or the run.
    virtual void ProgressNotice(int /*stringId*/) {}
    // An iteration's point of the convergence graph: its displacement norm and its load norm (the values
    // of the convergence file's row). The base drops it.
    virtual void GraphNorms(int /*step*/, int /*iteration*/, float /*displacement*/, float /*load*/) {}
};

class StressJob {
  public:
    StressJob(StressProblem& problem, StressRunState& run, StressRunChannel& channel)
        : problem(problem), run(run), channel(channel) {}

    StressProblem& problem;
    StressRunState& run;
    StressRunChannel& channel;

    void Message(int stringId, std::string_view extra = {}) const { channel.ShowMessage(stringId, extra); }
    bool Active() const { return channel.active.load(); }
};

}  // namespace vh::stress
