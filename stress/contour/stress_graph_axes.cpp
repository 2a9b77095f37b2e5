#include "stress/contour/stress_graph_axes.h"

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/messages.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

constexpr int kMsgNoNode = 1306;          // "At least one node must be selected for the graph."
constexpr int kMsgTwoStepsNeeded = 1307;  // "At least two time steps must be selected for the graph."

}  // namespace

int StressVersusQuantity(int versus) {
    // X- and Y-Displacement, X-, Y- and X-Y Shear Strain, Mean Eff. Stress (p') of the graph quantities.
    static constexpr int kQuantities[] = {0, 1, 26, 27, 29, 19};
    if (versus < kVersusDisplacementX || versus >= kStressGraphVersusCount) return -1;
    return kQuantities[versus - kVersusDisplacementX];
}

int BuildStressGraphOverSteps(vh::Window* owner) {
    GraphDataTable& table = g_graphData;
    const ResultProblem& problem = g_resultProblem;
    if (table.steps.size() < 2) {
        vh::framework::ShowResourceMessage(owner, kMsgTwoStepsNeeded);
        return 0;
    }
    if (table.nodes.empty()) {
        vh::framework::ShowResourceMessage(owner, kMsgNoNode);
        return 0;
    }
    const int rows = static_cast<int>(table.steps.size());
    const int columns = static_cast<int>(table.nodes.size());
    if (!SizeGraphTables(owner, rows, columns, false)) return 0;
    const int quantity = g_resultSettings.graph.quantity;
    const int versusQuantity = StressVersusQuantity(g_resultSettings.graph.versus);
    const int files =
        GraphQuantityFiles(quantity) | (versusQuantity >= 0 ? GraphQuantityFiles(versusQuantity) : 0);
    for (int r = 0; r < rows; ++r) {
        const int step = table.steps[static_cast<std::size_t>(r)];
        if (!LoadStepFilesForGraph(step, files, false)) return 0;
        // The step's files give it its elapsed time.
        const double time = step >= 0 && static_cast<std::size_t>(step) < problem.steps.size()
                                ? problem.steps[static_cast<std::size_t>(step)].elapsedTime
                                : 0.0;
        for (int c = 0; c < columns; ++c) {
            const std::int32_t node = table.nodes[static_cast<std::size_t>(c)];
            table.AxisAt(r, c) =
                versusQuantity >= 0 ? GraphQuantityValue(problem, versusQuantity, node) : time;
            table.ValueAt(r, c) = GraphQuantityValue(problem, quantity, node);
        }
    }
    return 1;
}

}  // namespace vh::stress
