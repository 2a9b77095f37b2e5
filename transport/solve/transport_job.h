#pragma once
// One solution of one transport problem: the problem, the run's working state and the channel the run
// reports through. Every routine of the engine is handed the job it works on, so two jobs over their own
// objects run side by side.
#include <string_view>

#include "solvecore/field_run_channel.h"
#include "transport/solve/transport_problem.h"

namespace vh::transport {

class TransportRunChannel : public vh::solvecore::FieldRunChannel {};

class TransportJob;

// What the run does at the end of every step (the saved steps' result files, a density-dependent
// driver's own work): 1, or 0 after a message, which ends the run.
class TransportStepResults {
  public:
    TransportStepResults() = default;
    TransportStepResults(const TransportStepResults&) = delete;
    TransportStepResults& operator=(const TransportStepResults&) = delete;
    virtual ~TransportStepResults() = default;
    virtual int Write(const TransportJob& job) = 0;
};

// Where the seepage results a step is carried by come from: asked before the first step and whenever a
// step's time passes the flow time the last results were valid to. 1, or 0 after a message.
class SeepageSource {
  public:
    SeepageSource() = default;
    SeepageSource(const SeepageSource&) = delete;
    SeepageSource& operator=(const SeepageSource&) = delete;
    virtual ~SeepageSource() = default;
    // Fills the run's velocities and water contents and the nodes' water fluxes, lengths and heads for
    // time t, and flowTime: the time up to which they hold (1e30: for the rest of the run).
    virtual int Load(const TransportJob& job, float t, float& flowTime) = 0;
};

class TransportJob {
  public:
    TransportJob(TransportProblem& problem, TransportRunState& run, TransportRunChannel& channel,
                 TransportStepResults* results = nullptr)
        : problem(problem), run(run), channel(channel), results(results) {}

    TransportProblem& problem;
    TransportRunState& run;
    TransportRunChannel& channel;
    TransportStepResults* results;

    void Message(int stringId, std::string_view extra = {}) const { channel.ShowMessage(stringId, extra); }
    bool Active() const { return channel.active.load(); }

    // The step being solved (nullptr for step 0, the start time's update before step 1).
    const TimeStepRecord* Step() const {
        const int s = run.currentStep;
        return s >= 1 && s <= static_cast<int>(problem.timeSteps.size()) ? &problem.timeSteps[s - 1]
                                                                         : nullptr;
    }
    float Increment() const { return Step() ? Step()->increment : 0.0f; }
    // The elapsed time of the step; for step 0 the start time of the table.
    float StepTime() const {
        if (Step()) return Step()->elapsedTime;
        const auto& steps = problem.timeSteps;
        return steps.empty() ? 0.0f : steps[0].elapsedTime - steps[0].increment;
    }

    // Quantity q of point g (both 0-based) of element e in a table of `per` quantities per point.
    float& PointValue(std::vector<float>& table, int per, int e, int q, int g) const {
        const int n = problem.elements[static_cast<std::size_t>(e)].integrationOrder;
        return table[static_cast<std::size_t>(per * run.gaussOffsets[static_cast<std::size_t>(e)] + q * n +
                                              g)];
    }
};

}  // namespace vh::transport
