/*
 * Fills the shared g_graphData table with the axis positions and quantity values that a graph is
 * drawn from. Each Build function checks the chosen nodes and steps, sizes the table, writes the
 * axis and then goes through the steps, copying a step's values out of g_resultProblem before the
 * next step is read. LoadStepFilesForGraph does the reading and keeps loadedStep in agreement with
 * what is in memory. What a quantity means comes from the active product's table of
 * GraphQuantitySource entries, so the builders themselves know nothing of particular quantities.
 */
#include "contourcore/nodegraph/graph_data_builders.h"

#include <cmath>

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/nodegraph/graph_node_order.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/core/messages.h"
#include "framework/document/problem_table.h"

using vh::framework::ShowResourceMessage;

namespace vh::contourcore {

namespace {

constexpr int kMsgNoStep = 1305;          // "At least one time step must be selected for the graph."
constexpr int kMsgNoNode = 1306;          // "At least one node must be selected for the graph."
constexpr int kMsgTwoStepsNeeded = 1307;  // "At least two time steps must be selected for the graph."
constexpr int kMsgTwoNodesNeeded = 1308;  // "At least two nodes must be selected for the graph."
// All eight low bits set, so that a read for a whole step asks for every file bit of that range.
constexpr int kAllStepFiles = 0xFF;

// The quantity is a row of the active product's table, the same number the quantity combo gives.
// On false the caller's source is left as it was.
bool QuantitySource(int quantity, GraphQuantitySource& source) {
    const std::span<const GraphQuantitySource> table = ActiveFieldProductTraits().GraphQuantities();
    if (quantity < 0 || static_cast<std::size_t>(quantity) >= table.size()) return false;
    source = table[static_cast<std::size_t>(quantity)];
    return true;
}

}  // namespace

// The sources are tried in a fixed order: the product's own function first, then the
// direction-bound case, then the primary value for a negative slot, and last the numbered value
// slot.
double GraphQuantityValue(const ResultProblem& problem, int quantity, std::int32_t nodeNumber) {
    GraphQuantitySource source;
    if (!QuantitySource(quantity, source)) return 0;
    // Node numbers count from 1 and slots from 0: in a table of 12 nodes, number 12 reads slot 11,
    // while 0 and 13 both give the value 0.
    if (nodeNumber <= 0 || static_cast<std::size_t>(nodeNumber) > problem.nodes.size()) return 0;
    const std::size_t slot = static_cast<std::size_t>(nodeNumber) - 1;
    if (source.value) return source.value(problem, slot);
    // A quantity that takes its direction from a line through the node has no value at the node alone.
    if (source.alongLine) return 0;
    if (source.slot < 0) return problem.nodes[slot].primaryValue;
    const std::vector<ResultNodeValues>& values = FieldOf(problem).nodeValues;
    // The node values are a separate vector from the nodes, so a slot that is valid for the nodes
    // is checked again against its size.
    if (source.slot >= kNodeValueSlots || slot >= values.size()) return 0;
    return values[slot].values[source.slot];
}

int GraphQuantityFiles(int quantity) {
    GraphQuantitySource source;
    return QuantitySource(quantity, source) ? source.files : 0;
}

int LoadStepForGraph(int step, int quantity, bool whole) {
    return LoadStepFilesForGraph(step, GraphQuantityFiles(quantity), whole);
}

// Returns what the product returns when the step is already loaded; otherwise it replaces the
// step's data and reports 1 or 0.
int LoadStepFilesForGraph(int step, int needed, bool whole) {
    ResultProblem& problem = g_resultProblem;
    FieldResultProductTraits& product = ActiveFieldProductTraits();
    const int files = whole ? kAllStepFiles : needed;
    if (step == FieldOf(problem).loadedStep) return product.ReadFilesOfLoadedStep(files);
    // The mark is dropped before the read, not after it: if the read fails or brings only some
    // files, the old step number must not stand for data that may be partly replaced.
    FieldOf(problem).loadedStep = -1;
    if (!product.LoadGraphStep(step, files)) return 0;
    // Only a read of all files may claim the step as loaded. After a partial one the mark stays at
    // -1, so a later request for the same step goes through LoadGraphStep again.
    if (whole) FieldOf(problem).loadedStep = step;
    return 1;
}

bool SizeGraphTables(vh::Window* owner, int rows, int columns, bool allData) {
    if (SizeGraphData(rows, columns, allData)) return true;
    ShowResourceMessage(owner, vh::framework::kNotEnoughMemoryMessage);
    return false;
}

// Rows are positions in the node list, not node numbers. With the list 5, 9, 7, row 1 takes its
// direction from node 5 to node 7, and row 0 from node 5 to node 9.
double GraphQuantityValueAlongNodes(const ResultProblem& problem, int quantity,
                                    const std::vector<std::int32_t>& nodes, std::size_t row) {
    GraphQuantitySource source;
    if (row >= nodes.size()) return 0;
    if (!QuantitySource(quantity, source) || !source.alongLine)
        return GraphQuantityValue(problem, quantity, nodes[row]);
    // Null for a number outside the table, so that a bad neighbour can be told from a usable one.
    const auto at = [&](std::size_t r) -> const ResultNode* {
        const std::int32_t n = nodes[r];
        if (n <= 0 || static_cast<std::size_t>(n) > problem.nodes.size()) return nullptr;
        return &problem.nodes[static_cast<std::size_t>(n) - 1];
    };
    const ResultNode* self = at(row);
    if (!self) return 0;
    // From the node before to the node after; the ends of the list use the node itself.
    const ResultNode* from = row > 0 ? at(row - 1) : self;
    const ResultNode* to = row + 1 < nodes.size() ? at(row + 1) : self;
    // The direction stays 0, 0 when a neighbour is outside the table, and also comes out as 0, 0
    // for a list of one node, where both ends are the node itself.
    double dx = 0, dy = 0;
    if (from && to) {
        dx = static_cast<double>(to->x) - from->x;
        dy = static_cast<double>(to->y) - from->y;
    }
    return source.alongLine(problem, static_cast<std::size_t>(nodes[row]) - 1, dx, dy);
}

// The steps form the outer loop because the values of one step at a time are read from
// g_resultProblem: each step is requested once and its whole column filled. A failed load leaves
// the columns before it filled.
int FillGraphValuesByStep(int quantity) {
    GraphDataTable& table = g_graphData;
    const int rows = static_cast<int>(table.nodes.size());
    const int columns = static_cast<int>(table.steps.size());
    for (int c = 0; c < columns; ++c) {
        // With a single step all files are read, so that step becomes the loaded one; with
        // several, just the files of the quantity are asked for.
        if (!LoadStepForGraph(table.steps[static_cast<std::size_t>(c)], quantity, columns == 1)) return 0;
        for (int r = 0; r < rows; ++r)
            table.ValueAt(r, c) = GraphQuantityValueAlongNodes(g_resultProblem, quantity, table.nodes,
                                                               static_cast<std::size_t>(r));
    }
    return 1;
}

int BuildGraphVsDistance(vh::Window* owner) {
    GraphDataTable& table = g_graphData;
    const GraphSettings& settings = g_resultSettings.graph;
    const int versus = settings.versus;
    // Ordering comes before the count check because it can shorten the list: two nodes with the
    // same x leave one node against x, which is too few for a curve.
    if (!OrderGraphNodes(owner, versus)) return 0;
    if (table.nodes.size() < 2) {
        ShowResourceMessage(owner, kMsgTwoNodesNeeded);
        return 0;
    }
    if (table.steps.empty()) {
        ShowResourceMessage(owner, kMsgNoStep);
        return 0;
    }
    const int rows = static_cast<int>(table.nodes.size());
    const int columns = static_cast<int>(table.steps.size());
    if (!SizeGraphTables(owner, rows, columns, false)) return 0;
    const std::vector<ResultNode>& nodes = g_resultProblem.nodes;
    const auto nodeAt = [&](int row) -> const ResultNode* {
        const std::int32_t n = table.nodes[static_cast<std::size_t>(row)];
        if (n <= 0 || static_cast<std::size_t>(n) > nodes.size()) return nullptr;
        return &nodes[static_cast<std::size_t>(n) - 1];
    };
    // The running length of the path through the ordered nodes, not the straight distance from the
    // first. Nodes at (0,0), (3,4) and (3,10) give 0, 5 and 11, though the last lies about 10.4
    // from the start.
    double along = 0;
    for (int r = 0; r < rows; ++r) {
        const ResultNode* node = nodeAt(r);
        double value = 0;
        if (versus == kVersusX) {
            value = node ? node->x : 0;
        } else if (versus == kVersusY) {
            value = node ? node->y : 0;
        } else {
            // The first row has no previous node and stays at 0. A row whose node is outside the
            // table adds no length and repeats the position reached so far.
            const ResultNode* previous = r > 0 ? nodeAt(r - 1) : nullptr;
            if (node && previous)
                along += std::hypot(static_cast<double>(node->x) - previous->x,
                                    static_cast<double>(node->y) - previous->y);
            value = along;
        }
        // Every column has its own axis entry, stored row by row, so the position is repeated
        // across the row. With 3 columns, row 2 and column 1 is entry 7.
        for (int c = 0; c < columns; ++c) table.axis[static_cast<std::size_t>(r) * columns + c] = value;
    }
    return FillGraphValuesByStep(settings.quantity);
}

// Here the steps are the rows and the nodes the columns, the reverse of the distance graph, so the
// values are filled in its own loop and not by FillGraphValuesByStep.
int BuildFieldGraphVsTime(vh::Window* owner) {
    GraphDataTable& table = g_graphData;
    const ResultProblem& problem = g_resultProblem;
    // Tested before the step count, as a steady state with its one step would otherwise bring up
    // the message about two steps.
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
    // A first pass with the times known so far, so that the axis is filled for all rows even when
    // a load fails part of the way through.
    for (int r = 0; r < rows; ++r) {
        const int step = table.steps[static_cast<std::size_t>(r)];
        const double time = step >= 0 && static_cast<std::size_t>(step) < problem.steps.size()
                                ? problem.steps[static_cast<std::size_t>(step)].elapsedTime
                                : 0.0;
        for (int c = 0; c < columns; ++c) table.AxisAt(r, c) = time;
    }
    for (int r = 0; r < rows; ++r) {
        if (!LoadStepForGraph(table.steps[static_cast<std::size_t>(r)], quantity, false)) return 0;
        // The primary file gives the step its elapsed time.
        const int step = table.steps[static_cast<std::size_t>(r)];
        // The reference problem is g_resultProblem itself, so this sees what the load just above
        // stored, and the axis entry of the first pass is written over with it.
        const double time = problem.steps[static_cast<std::size_t>(step)].elapsedTime;
        for (int c = 0; c < columns; ++c) {
            table.AxisAt(r, c) = time;
            table.ValueAt(r, c) =
                GraphQuantityValue(problem, quantity, table.nodes[static_cast<std::size_t>(c)]);
        }
    }
    return 1;
}

int BuildFieldGraphAllData(vh::Window* owner) {
    GraphDataTable& table = g_graphData;
    const ResultProblem& problem = g_resultProblem;
    // Passing kVersusTime rebuilds the list from the marked nodes in table order, and drops no
    // node for sharing a coordinate.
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
        // The y values follow the whole block of x values: with 3 nodes, x takes entries 0 to 2
        // and y entries 3 to 5.
        table.axis[static_cast<std::size_t>(rows + r)] = inTable ? problem.nodes[n - 1].y : 0.0;
    }
    return FillGraphValuesByStep(g_resultSettings.graph.quantity);
}

}  // namespace vh::contourcore
