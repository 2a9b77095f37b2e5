// The slope solver's data-file reader, in both of its modes: the options alone, then the whole problem.
// A file it takes must leave every table within the sizes the rest of the solver relies on, and is
// followed into the fitting of its functions, the interpolation of its grid of values and the point
// search over its mesh; then into what Start runs on it: the checks of the data and the first surfaces
// of the search (a grid of millions costs no more than a small one).
#include <atomic>
#include <string_view>

#include "platform/base/number_parse.h"
#include "slope/solve/analysis_driver.h"
#include "slope/solve/data_file_reader.h"
#include "slope/solve/porepressure/function_fitting.h"
#include "slope/solve/porepressure/grid_interpolation.h"
#include "slope/solve/porepressure/mesh_point_values.h"
#include "slope/solve/slip_definitions.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::slope;

namespace {

class SilentSink : public SlopeMessageSink {
  public:
    void ShowMessage(int, std::string_view) override {}
    void ShowBox(std::string_view, std::string_view) override {}
};

void CheckTables(const SlopeSolverProblem& p) {
    if (p.points.size() > kMostPoints) FuzzPropertyFailed("more points than the table holds");
    if (p.soilLines.size() > kMostSoilLines) FuzzPropertyFailed("more soil lines than the table holds");
    if (p.piezometricLines.size() > kMostSoilLines || p.pressureContours.size() > kMostSoilLines)
        FuzzPropertyFailed("more pore-pressure lines than the tables hold");
    if (p.gridValues.size() > kMostGridValues) FuzzPropertyFailed("more grid values than the table holds");
    if (p.sliceCount > kMostSlices) FuzzPropertyFailed("more slices than the slice arrays hold");
    if (p.blockSurfaceCount > kMostBlockSurfaces ||
        p.blockBases.size() != static_cast<std::size_t>(p.blockSurfaceCount))
        FuzzPropertyFailed("block tables not of the block surface count");
    for (const auto& boundary : p.pressureBoundaries) {
        if (boundary.points.size() > kMostLinePoints) FuzzPropertyFailed("a pressure boundary too long");
    }
    for (const auto& element : p.elements) {
        for (int node : element.nodes) {
            if (node < 0 || node > static_cast<int>(p.nodes.size()))
                FuzzPropertyFailed("element node outside");
        }
    }
}

// Asks the run to stop once it has reached its tenth surface or trial.
class StopAfterAFew final : public SlopeProgressSink {
  public:
    explicit StopAfterAFew(std::atomic<bool>& running) : running_(running) {}
    void SetCounter(int slot, int value) override {
        if (slot == kProgressSlipCounter && value >= 10) running_ = false;
    }
    void SetMethodValue(int, float) override {}
    void ClearMethodValue(int) override {}

  private:
    std::atomic<bool>& running_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::UseCNumberFormat();
    SilentSink sink;
    SlopeSolverProblem options;
    options.dataFilePath = WriteFuzzInput(data, size, "problem.brv");
    ReadSlopeDataFile(options, kReadOptions, sink);
    SlopeSolverProblem problem;
    problem.dataFilePath = options.dataFilePath;
    if (ReadSlopeDataFile(problem, kReadProblem, sink) != 1) return 0;
    CheckTables(problem);
    FitSlopeFunctions(problem, sink);
    SetUpGridInterpolation(problem, sink);
    const GridInterpolation& grid = problem.gridInterpolation;
    if (grid.ready && grid.solution.size() != grid.points.size() + 3)
        FuzzPropertyFailed("grid weights not one per point and three for the drift");
    for (const GridValuePoint& p : problem.gridValues) {
        if (grid.ready) GridInterpolatedValueAt(grid, p.x, p.y);
        MeshPorePressureAt(problem, p.x, p.y, sink);
        MeshStressesAt(problem, p.x, p.y, sink);
    }
    for (const Point2& node : problem.nodes) MeshStressesAt(problem, node.x, node.y, sink);

    SlopeSolverProblem started;
    started.dataFilePath = options.dataFilePath;
    SlopeRun run;
    std::atomic<bool> running{true};
    StopAfterAFew progress(running);
    RunSlopeAnalysis(started, run, running, progress, sink);
    return 0;
}
