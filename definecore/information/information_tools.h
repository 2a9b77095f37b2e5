#pragma once
// The node, element and edge information tools: a click picks the object, the View Information dialog
// lists it and the view highlights it until another object is shown or the dialog closes.
#include "definecore/problem/edge_record.h"
#include "framework/information/information_state.h"

namespace vh {
class DeviceContext;
}

namespace vh::definecore {

// With show 1 the object at the world point (when there is one) becomes the shown one: the dialog lists
// it and the view highlights it instead of the one before. With show 0 the highlight is removed. 1, or 0
// when the edge list cannot be read (after "Cannot access memory handle.").
int ShowNodeInformationAt(int show, double x, double y);
int ShowElementInformation(int show, double x, double y);
int ShowEdgeInformation(int show, double x, double y);

// The mode tools of the three information modes: their prompts, the cross cursor and the click.
void RegisterInformationTools();

// The highlights of the shown node and edge, drawn again by a full repaint of the view (they invert, so
// the next change erases them as drawn).
void DrawInformationHighlights(vh::DeviceContext& dc);

// Clears the highlight marks of one kind of object, erasing the node rectangles shown.
void ClearInformationMarks(int kind);

// The mid-side node of the side from node1 to node2 in element1, 0 when it has none or the element does
// not hold the two nodes as neighbouring corners.
int EdgeMidsideNode(const EdgeRecord& edge);

}  // namespace vh::definecore
