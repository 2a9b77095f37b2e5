#pragma once
// One solution of one thermal problem: the problem, the run's working state and the channel the run
// reports through. Every routine of the engine is handed the job it works on, so two jobs over their own
// objects run side by side.
#include <atomic>
#include <string_view>

#include "solvecore/field_run_channel.h"
#include "thermal/solve/thermal_solver_problem.h"

namespace vh::thermal {

class ThermalRunChannel : public vh::solvecore::FieldRunChannel {};

class ThermalJob;

// Writes a finished step's result files; the drivers call it for every saved step. 1, or 0 after a
// message.
class ThermalStepResults {
  public:
    ThermalStepResults() = default;
    ThermalStepResults(const ThermalStepResults&) = delete;
    ThermalStepResults& operator=(const ThermalStepResults&) = delete;
    virtual ~ThermalStepResults() = default;
    virtual int Write(const ThermalJob& job) = 0;
};

class ThermalJob {
  public:
    ThermalJob(ThermalProblem& problem, ThermalRunState& run, ThermalRunChannel& channel,
               ThermalStepResults* results = nullptr)
        : problem(problem), run(run), channel(channel), results(results) {}

    ThermalProblem& problem;
    ThermalRunState& run;
    ThermalRunChannel& channel;
    ThermalStepResults* results;

    void Message(int stringId, std::string_view extra = {}) const { channel.ShowMessage(stringId, extra); }
    bool Active() const { return channel.active.load(); }
    bool Transient() const { return problem.analysisKind == kTransient; }

    // Quantity q of point g (both 0-based) of element e.
    float& PointValue(int e, int q, int g) const {
        const int n = problem.elements[e].integrationOrder;
        return run.gaussState[static_cast<std::size_t>(kGaussQuantities * run.gaussOffsets[e] + q * n + g)];
    }
    // The step being solved (0 in a steady run, or before the first step).
    const TimeStepRecord* Step() const {
        const int s = run.currentStep;
        return s >= 1 && s <= static_cast<int>(problem.timeSteps.size()) ? &problem.timeSteps[s - 1]
                                                                         : nullptr;
    }
    float ElapsedTime() const { return Step() ? Step()->elapsedTime : 0.0f; }
    float Increment() const { return Step() ? Step()->increment : 0.0f; }
};

}  // namespace vh::thermal
