#pragma once
// The chosen nodes in the order of the graph's horizontal axis.
namespace vh {
class Window;
}

namespace vh::contourcore {

// Orders g_graphData.nodes for a graph against `versus` (GraphVersus): by x (ties by y) or y (ties by
// x), keeping only the first of nodes that share the coordinate; by distance from the first end of the
// picked line; against time, the marked nodes in table order. The marks follow the list. 1, or 0 after
// the memory message.
int OrderGraphNodes(vh::Window* owner, int versus);

// The node distances are measured from: the node the user picked first when it is among the chosen
// ones; otherwise (nodes taken by a rectangle) the lowest-numbered one when it is an end of the chosen
// nodes, else the end nearest to it. The ends are the two chosen nodes furthest apart. 0 when no node is
// chosen.
int GraphReferenceNode();

}  // namespace vh::contourcore
