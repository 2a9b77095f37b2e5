#pragma once
// The graph data of the Draw Graph dialog: the chosen quantity at the chosen nodes, against the distance
// along them or their x or y for each chosen step; and for the products with node fields, the graphs
// against time and the all-data table (ResultProductTraits) built from those helpers.
#include <cstdint>
#include <vector>

namespace vh {
class Window;
}

namespace vh::contourcore {

struct ResultProblem;

// What a graph quantity is at a node of the loaded step: its primary value, or a slot of its values.
// 0 for a node number outside the table or a quantity the product does not list.
double GraphQuantityValue(const ResultProblem& problem, int quantity, std::int32_t nodeNumber);

// The quantity at the node of row `row` of a graph's node list: GraphQuantityValue, or for a quantity that
// acts along a line, its value along the list there (from the node before to the node after).
double GraphQuantityValueAlongNodes(const ResultProblem& problem, int quantity,
                                    const std::vector<std::int32_t>& nodes, std::size_t row);

// The step files graph quantity `quantity` needs (the product's file bits); 0 for an unknown quantity.
int GraphQuantityFiles(int quantity);

// Step `step` (an index into the chosen steps) read for a graph: with `whole`, every file of the step,
// which becomes the loaded step; otherwise only the files the quantity needs, and no step counts as
// loaded afterwards, so that the next full load reads every file again. Nothing is read when the step is
// the loaded one. 1, or 0 after the loader's message with no step loaded.
int LoadStepForGraph(int step, int quantity, bool whole);
// The same for the step files `needed` (the product's file bits) rather than those of a node quantity.
int LoadStepFilesForGraph(int step, int needed, bool whole);

// SizeGraphData with the memory message over owner when it fails.
bool SizeGraphTables(vh::Window* owner, int rows, int columns, bool allData);

// The quantity at each chosen node (the rows) for each chosen step (the columns) of the sized table, the
// steps read one by one through LoadStepForGraph (every file when there is only one). 1, or 0 after the
// loader's message.
int FillGraphValuesByStep(int quantity);

// The graph against distance, x or y (the versus setting): rows the ordered nodes, a column per step.
// 1 when the table is ready, 0 after a message.
int BuildGraphVsDistance(vh::Window* owner);

// Rows the chosen steps, a column per chosen node, against the steps' elapsed times. 1 when built; 0
// after a message, or silently for a steady state, which has no time to graph against.
int BuildFieldGraphVsTime(vh::Window* owner);

// Rows the chosen nodes in table order, a column per chosen step; the axis table holds the nodes' x and
// then their y. 1 when built, 0 after a message.
int BuildFieldGraphAllData(vh::Window* owner);

}  // namespace vh::contourcore
