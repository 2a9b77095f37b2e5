// Speed of one trial surface of a slope search: slicing a circle into 30 slices with its point loads, and
// the analysis of those slices. The allocations counter shows what each surface allocates once the work
// tables have grown (it must stay 0).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/slope_surfaces/allocation_count.h"
#include "slope/solve/slice_analysis.h"
#include "slope/solve/slice_loads.h"
#include "slope/solve/slice_weight.h"
#include "slope/solve/trial_surfaces.h"
#include "testsupport/slope_test_problem.h"

using namespace vh::slope;

namespace {

// Drops the solver's messages, so that they add no output to the timings.
class NoMessages : public SlopeMessageSink {
  public:
    void ShowMessage(int, std::string_view) override {}
    void ShowBox(std::string_view, std::string_view) override {}
};

// A 2:1 slope 10 high over three soils with a water table, a line load on the crest and an anchor.
SlopeSolverProblem Slope() {
    SlopeSolverProblem p;
    p.method = 2;
    p.slipOption = 1;
    p.poreOption = 2;
    p.waterUnitWeight = 9.81f;
    p.directionSign = -1;
    p.sliceCount = 30;
    p.sideFunction = 2;
    p.seismicHorizontal = 0.1f;
    // All soil and piezometric lines run from x = 0 to this right-hand end.
    const float w = 80;
    p.soilLines = {test::MakeLine({{0, 20}, {20, 20}, {40, 10}, {80, 10}}, w),
                   test::MakeLine({{0, 15}, {30, 12}, {80, 8}}, w), test::MakeLine({{0, 4}, {80, 2}}, w)};
    p.piezometricLines = {test::MakeLine({{0, 16}, {40, 9}, {80, 8}}, w)};
    p.soilCount = 3;
    // Soils count from 1, with values that rise by number: unit weights 19, 20, 21, cohesions 5,
    // 10, 15 and phi 26, 27, 28.
    for (int k = 1; k <= 3; ++k) {
        SoilColumns& s = p.soils[static_cast<std::size_t>(k)];
        s.model = 1;
        s.unitWeight = s.unitWeightAbove = 18.0f + static_cast<float>(k);
        s.cohesion = 5.0f * static_cast<float>(k);
        s.phi = s.phi2 = 25.0f + static_cast<float>(k);
        s.piezometricLine = 1;
    }
    ApplyVerticalSeismicCoefficient(p);
    // Point 2 lies on the slope face, about 22.5 from the centre of the circle used below, and
    // point 3 about 31.8 from it. With a radius of 28, a line between them crosses the slip
    // surface.
    p.points = {{1, 10, 20}, {2, 30, 15}, {3, 45, 5}};
    p.loads.push_back({10, 20, 50, 270, 0});
    p.anchors.push_back({2, 3, 100, 3, 1});
    return p;
}

// The lowest point is at y = 36 - 28 = 8, which is under the second soil line (about 11.4 at x =
// 38) and above the third (about 3), so the circle cuts the upper two soils only.
TrialSurface Circle() {
    TrialSurface s;
    s.centre = {38, 36};
    s.radius = 28;
    s.axis = s.centre;
    return s;
}

void BM_SliceAndLoadCircle(benchmark::State& state) {
    const SlopeSolverProblem p = Slope();
    SurfaceWork work;
    PrepareSurfaceWork(p, work);
    NoMessages messages;
    // Adds up a value from every result, so that the compiler cannot drop the calls as unused.
    float sink = 0;
    long long allocations = 0;
    for (auto _ : state) {
        TrialSurface s = Circle();
        const long long before = AllocationCount();
        // Has to come first: it slices the circle into work.slices, which the loop below goes
        // through.
        PrepareTrialSurface(p, s, work, messages);
        const EndWaterForces water = ComputeEndWaterForces(p, s);
        const PointLoadSums sums = SumPointLoadsOnSurface(p, s, work);
        sink += water.left + sums.moment;
        for (const Slice& slice : work.slices) sink += ComputeSliceLoads(p, s, work, slice, 0.1f).normal;
        // Includes the first surface, where the tables grow, so the average nears 0 only over many
        // iterations.
        allocations += AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["slices"] = static_cast<double>(work.slices.size());
    state.counters["allocations_per_surface"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SliceAndLoadCircle);

// The slicing is repeated in the loop because the analysis needs it, so the time shown is for both
// steps together.
void BM_AnalyseCircleSlices(benchmark::State& state) {
    const SlopeSolverProblem p = Slope();
    SurfaceWork work;
    PrepareSurfaceWork(p, work);
    NoMessages messages;
    SurfaceAnalysis analysis;
    long long allocations = 0;
    for (auto _ : state) {
        TrialSurface s = Circle();
        // Read after the surface is made, so the count covers only the slicing and the analysis.
        const long long before = AllocationCount();
        PrepareTrialSurface(p, s, work, messages);
        AnalyseSurfaceSlices({p, s, work}, analysis);
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(analysis.sums.cpR);
    }
    // Describes the last surface analysed; the circle is the same in each iteration.
    state.counters["slices"] = static_cast<double>(analysis.slices.size());
    state.counters["allocations_per_surface"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnalyseCircleSlices);

}  // namespace
