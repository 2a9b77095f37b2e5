// The stress solver's element work on a plane-strain mesh of 8-node quadrilaterals (4-point rule) of about
// 10^5 nodes, a square block under its own weight with its base fixed and its sides held in x, beside the
// factorisation and solution of the same system: the assembly, and the stress update with the unbalanced
// loads, are to stay small parts of an iteration.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/stress_block_problem.h"
#include "stress/solve/stress_assembly.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equation_system.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_property_functions.h"
#include "stress/solve/stress_step_loads.h"
#include "stress/solve/stress_unbalanced_loads.h"
#include "stress/solve/stress_update.h"

using namespace vh::stress;

namespace {

// 183 x 183 elements: 101,200 nodes.
constexpr int kSide = 183;

// Marked active from construction; a message shows only its number on stderr, its text being
// dropped.
class ActiveChannel : public StressRunChannel {
  public:
    ActiveChannel() { active.store(true); }
    void ShowMessage(int id, std::string_view) override { std::fprintf(stderr, "message %d\n", id); }
};

// Members are initialised in the order declared, so problem, run and channel must stay above job,
// which is built from them.
struct Block {
    StressProblem problem;
    StressRunState run;
    ActiveChannel channel;
    StressJob job{problem, run, channel};
    StressEquationLayout layout;
    StressEquationSystem system;
    StressStepVectors vectors;
    std::vector<double> loads;
};

// Takes the block through the set-up and the first solution of step 1. The order matters:
// equations are numbered before the layout is built, and the vectors are sized by the equation
// count. Gives null as soon as a checked stage fails.
std::unique_ptr<Block> MakeBlock() {
    auto block = std::make_unique<Block>();
    StressProblem& p = block->problem;
    vh::bench::FillStressBlock(p, kSide);
    const StressJob& job = block->job;
    if (NumberStressEquations(job) <= 0) return nullptr;
    UpdateElementActivity(job, 0);
    CountElementsByModel(job);
    IndexGaussPoints(p, block->layout);
    if (!BuildStressEquationLayout(job, block->layout) || !PrepareStressProblem(job, block->layout))
        return nullptr;
    InitializeModelState(job, block->layout);
    if (!block->system.LayOut(job, block->layout)) return nullptr;
    block->vectors.Allocate(block->run.equationCount, p.NodeCount());
    block->run.currentStep = 1;
    UpdateElementActivity(job, 1);
    if (!BuildStepLoadVector(job, block->layout, block->vectors)) return nullptr;
    SaveStepStartStresses(job);
    // Solve puts the solution in the vector it is given, so the loads are kept here for later
    // solves to start from.
    block->loads = block->vectors.stepLoadVector;
    block->vectors.rightHandSide = block->loads;
    if (!AssembleGlobalStiffness(job, block->system, block->vectors, 1, nullptr)) return nullptr;
    if (!block->system.Solve(job, block->vectors.rightHandSide)) return nullptr;
    return block;
}

// Built on the first call and shared from then on, so a benchmark starts from the state the one
// before it left. Each calls it ahead of its loop, which keeps the set-up out of the timing.
Block& TheBlock() {
    static std::unique_ptr<Block> block = MakeBlock();
    return *block;
}

void BM_Assembly(benchmark::State& state) {
    Block& b = TheBlock();
    for (auto _ : state) {
        // Assembled as for a second iteration, where the set-up passed 1 for the first.
        AssembleGlobalStiffness(b.job, b.system, b.vectors, 2, nullptr);
        benchmark::DoNotOptimize(b.system.Values());
    }
    state.counters["nodes"] = b.problem.NodeCount();
    state.counters["equations"] = b.run.equationCount;
}

void BM_FactorAndSolve(benchmark::State& state) {
    Block& b = TheBlock();
    std::vector<double> x;
    for (auto _ : state) {
        // Dropping the factor makes Solve factorise again; with it kept, a pass could time the
        // substitution alone.
        b.system.ReleaseFactor();
        x = b.loads;
        if (!b.system.Solve(b.job, x)) state.SkipWithError("the solution failed");
        benchmark::DoNotOptimize(x.data());
    }
}

// The displacement increment is solved for once, outside the timing. Each pass puts it back in
// rightHandSide, because the unbalanced loads are left there as forces and the next update would
// take them for displacements.
void BM_StressUpdateAndUnbalancedLoads(benchmark::State& state) {
    Block& b = TheBlock();
    std::vector<double> increment = b.loads;
    b.system.Solve(b.job, increment);
    for (auto _ : state) {
        b.vectors.rightHandSide = increment;
        SaveIterationStresses(b.job);
        UpdateElementStresses(b.job, b.layout, b.vectors, nullptr);
        ComputeUnbalancedLoads(b.job, b.layout, b.vectors, {});
        benchmark::DoNotOptimize(b.vectors.unbalancedLoadNorm);
    }
}

}  // namespace

BENCHMARK(BM_Assembly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactorAndSolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressUpdateAndUnbalancedLoads)->Unit(benchmark::kMillisecond);
