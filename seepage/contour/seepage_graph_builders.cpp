#include "seepage/contour/seepage_graph_builders.h"

#include "contourcore/graph/graph_data_builders.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_node_order.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/messages.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "seepage/contour/seepage_step_results.h"

using namespace vh::contourcore;
using vh::framework::ShowResourceMessage;

namespace vh::seepage {

namespace {

constexpr int kMsgNoStep = 1305;          // "At least one time step must be selected for the graph."
constexpr int kMsgNoNode = 1306;          // "At least one node must be selected for the graph."
constexpr int kMsgTwoStepsNeeded = 1307;  // "At least two time steps must be selected for the graph."

constexpr GraphQuantitySource kQuantities[] = {
    {-1, kStepHeadFile},                          // Total Head
    {kWordPressure, kStepHeadFile},               // Pressure
    {kWordPressureHead, kStepHeadFile},           // Pressure Head
    {kWordNodalFlux, kStepHeadFile},              // Boundary Flux
    {kWordXVelocity, kStepVelocityFile},          // X-Velocity
    {kWordYVelocity, kStepVelocityFile},          // Y-Velocity
    {kWordXYVelocity, kStepVelocityFile},         // XY-Velocity
    {kWordXGradient, kStepVelocityFile},          // X-Gradient
    {kWordYGradient, kStepVelocityFile},          // Y-Gradient
    {kWordXYGradient, kStepVelocityFile},         // XY-Gradient
    {kWordXConductivity, kStepMaterialFile},      // X-Conductivity
    {kWordYConductivity, kStepMaterialFile},      // Y-Conductivity
    {kWordWaterContent, kStepMaterialFile},       // Vol. Water Content
    {kWordWaterContentSlope, kStepMaterialFile},  // Vol. W.C. Fn. Slope
};
static_assert(std::size(kQuantities) == 14);

}  // namespace

std::span<const GraphQuantitySource> SeepageGraphQuantities() {
    return kQuantities;
}

int LoadSeepageGraphStep(int step, int files) {
    StepLoadOutcome outcome;
    if (!LoadSeepageStep(g_resultProblem, step, files, outcome)) {
        // A step outside the chosen ones has no file to name.
        if (outcome.failedFile == 0) return 0;
        return ShowSeepageStepFailure(outcome);
    }
    return 1;
}

int BuildSeepageGraphVsTime(vh::Window* owner) {
    GraphDataTable& table = g_graphData;
    const ResultProblem& problem = g_resultProblem;
    if (problem.analysisCode == kAnalysisSteadyState && table.steps.size() == 1) return 0;
    if (table.steps.size() < 2) {
        ShowResourceMessage(owner, kMsgTwoStepsNeeded);
        return 0;
    }
    if (table.nodes.empty()) {
        ShowResourceMessage(owner, kMsgNoNode);
        return 0;
    }
    const int rows = static_cast<int>(table.steps.size());
    const int columns = static_cast<int>(table.nodes.size());
    if (!SizeGraphTables(owner, rows, columns, false)) return 0;
    const int quantity = g_resultSettings.graph.quantity;
    for (int r = 0; r < rows; ++r) {
        const int step = table.steps[static_cast<std::size_t>(r)];
        const double time = step >= 0 && static_cast<std::size_t>(step) < problem.steps.size()
                                ? problem.steps[static_cast<std::size_t>(step)].elapsedTime
                                : 0.0;
        for (int c = 0; c < columns; ++c) table.AxisAt(r, c) = time;
    }
    for (int r = 0; r < rows; ++r) {
        if (!LoadStepForGraph(table.steps[static_cast<std::size_t>(r)], quantity, false)) return 0;
        // The head file gives the step its elapsed time.
        const int step = table.steps[static_cast<std::size_t>(r)];
        const double time = problem.steps[static_cast<std::size_t>(step)].elapsedTime;
        for (int c = 0; c < columns; ++c) {
            table.AxisAt(r, c) = time;
            table.ValueAt(r, c) =
                GraphQuantityValue(problem, quantity, table.nodes[static_cast<std::size_t>(c)]);
        }
    }
    return 1;
}

int BuildSeepageGraphAllData(vh::Window* owner) {
    GraphDataTable& table = g_graphData;
    const ResultProblem& problem = g_resultProblem;
    if (!OrderGraphNodes(owner, kVersusTime)) return 0;
    if (table.nodes.empty()) {
        ShowResourceMessage(owner, kMsgNoNode);
        return 0;
    }
    if (table.steps.empty()) {
        ShowResourceMessage(owner, kMsgNoStep);
        return 0;
    }
    const int rows = static_cast<int>(table.nodes.size());
    const int columns = static_cast<int>(table.steps.size());
    if (!SizeGraphTables(owner, rows, columns, true)) return 0;
    for (int r = 0; r < rows; ++r) {
        const std::int32_t n = table.nodes[static_cast<std::size_t>(r)];
        const bool inTable = n > 0 && static_cast<std::size_t>(n) <= problem.nodes.size();
        table.axis[static_cast<std::size_t>(r)] = inTable ? problem.nodes[n - 1].x : 0.0;
        table.axis[static_cast<std::size_t>(rows + r)] = inTable ? problem.nodes[n - 1].y : 0.0;
    }
    return FillGraphValuesByStep(g_resultSettings.graph.quantity);
}

}  // namespace vh::seepage
