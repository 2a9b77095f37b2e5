#pragma once
// Mouse mode 4, graph-node picking, while the Draw Graph dialog is open: a click marks one node, Shift
// clicks mark every node along the segment from the previous pick, Ctrl keeps the earlier marks, and a
// drag on empty ground marks the nodes inside a rectangle. A node's mark is its graph mark; the view's
// paint boxes the marked nodes, so each change here only invalidates the view.
#include <cstdint>
#include <vector>

namespace vh::contourcore {

// The view's mouse mode of graph-node picking.
constexpr int kGraphPickingMode = 4;

struct GraphPickingState {
    std::int32_t lineFlag = 0;  // a Shift segment is anchored at the anchor
    float anchor[2] = {0, 0};   // world point of the last pick or the rectangle's corner
    std::int32_t anchorNode = 0;
    // The node the user picked first since the marks were last cleared (the first end of a picked line):
    // distances along the graph are measured from it. 0 when the marks came from a rectangle alone.
    std::int32_t firstNode = 0;
};

extern GraphPickingState g_graphPicking;

void ResetGraphPicking();

// Key flags of the picking operations (those of the mouse messages).
constexpr unsigned kGraphKeyShift = 0x0004;
constexpr unsigned kGraphKeyControl = 0x0008;

// Button down at a world point. Returns 1.
int PickGraphNode(double x, double y, unsigned keys);
// Mouse move to a world point (not snapped to the grid).
void TrackGraphSelection(unsigned keys, double x, double y);
// Button up after a rectangle drag.
void EndGraphSelectionRectangle(double x, double y);
// A Shift pick of node slot `slot` (0-based) at the world point.
void ExtendGraphNodeLine(int slot, double x, double y, unsigned keys);

// The slots of the used nodes within the band of the segment: inside the segment's box widened by the
// picking tolerances, and no further from the segment's line, measured across it, than the tolerance.
// Returns their number.
int MarkGraphNodesAlongSegment(float x1, float y1, float x2, float y2, std::vector<int>& band);

// Clears every graph mark.
void ClearGraphMarks();
// Clears every mark, then marks the nodes of the chosen node list whose slots are in use.
void MarkSelectedGraphNodes();

// Leaves mode 4: erases the rubber line or rectangle, closes the Draw Graph dialog, clears the marks.
void EndGraphMode();

// The tool of mode 4 for the view's mouse dispatchers.
void RegisterGraphPickingTool();

}  // namespace vh::contourcore
