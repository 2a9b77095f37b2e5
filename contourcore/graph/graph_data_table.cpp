/*
 * Holds the one shared graph table and sizes or empties it; size it before filling, since the cell
 * accessors index the vectors without checks.
 */
#include "contourcore/graph/graph_data_table.h"

#include <new>

namespace vh::contourcore {

GraphDataTable g_graphData;

bool SizeGraphData(int rows, int columns, bool allData) {
    GraphDataTable& g = g_graphData;
    g.axis.clear();
    g.values.clear();
    g.rows = 0;
    g.columns = 0;
    g.allData = allData;
    if (rows < 0 || columns < 0) return false;
    // Widened before multiplying so large counts do not overflow int; 3 rows by 4 columns give 12
    // cells.
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    try {
        g.values.assign(cells, 0.0);
        g.axis.assign(allData ? 2 * static_cast<std::size_t>(rows) : cells, 0.0);
    } catch (const std::bad_alloc&) {
        g.axis.clear();
        g.values.clear();
        g.axis.shrink_to_fit();
        g.values.shrink_to_fit();
        return false;
    }
    g.rows = rows;
    g.columns = columns;
    return true;
}

void ResetGraphData() {
    g_graphData = GraphDataTable{};
}

}  // namespace vh::contourcore
