#pragma once
// The numbers of the graph the Draw Graph dialog last built: what the graph window plots and the Graph
// Data dialog lists, with the nodes and steps they were taken at.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vh::contourcore {

struct GraphDataTable {
    std::int32_t rows = 0;
    std::int32_t columns = 0;  // one per series
    // Set by the "View All Data Only" build: a row per node, a column per step, and the axis table holds
    // every node's x and then every node's y (2 x rows values).
    bool allData = false;
    // Row-major, rows x columns each. Unrotated, the values give the vertical axis and the axis table the
    // horizontal one.
    std::vector<double> axis;
    std::vector<double> values;
    // Against time a column per node, otherwise a row per node, in graph order.
    std::vector<std::int32_t> nodes;
    // Indexes into the StepFileRecord table: against time a row per step, otherwise a column per step.
    std::vector<std::int32_t> steps;
    // The node distances are measured from when ordering by distance (0 when none).
    std::int32_t referenceNode = 0;

    double& AxisAt(int row, int column) { return axis[static_cast<std::size_t>(row) * columns + column]; }
    double AxisAt(int row, int column) const {
        return axis[static_cast<std::size_t>(row) * columns + column];
    }
    double& ValueAt(int row, int column) { return values[static_cast<std::size_t>(row) * columns + column]; }
    double ValueAt(int row, int column) const {
        return values[static_cast<std::size_t>(row) * columns + column];
    }
    // The all-data table's coordinates of a row's node.
    double NodeX(int row) const { return axis[static_cast<std::size_t>(row)]; }
    double NodeY(int row) const { return axis[static_cast<std::size_t>(rows) + row]; }
};

extern GraphDataTable g_graphData;

// Sizes both tables for rows x columns (the all-data axis table for 2 x rows) filled with 0, and keeps
// the selection lists. False when memory runs out or a count is negative; the tables are then empty.
bool SizeGraphData(int rows, int columns, bool allData);

// Forgets the tables and the selection.
void ResetGraphData();

}  // namespace vh::contourcore
