#pragma once
// The Draw Boundary Conditions tool works on marked nodes: a click, a rectangle or a straight run of
// nodes marks them (NodeRecord::mark), and the product's node or side condition is then written into
// what is marked.
#include <cstdint>

namespace vh::definecore {

// Marks every node in use whose distance from the segment is within the picking tolerances (measured
// across the segment, so steep runs are found as well as flat ones) and clears the mark of every other
// node in use. The number marked.
int SelectNodesAlongSegment(float x1, float y1, float x2, float y2);
// Marks every node in use inside the rectangle (bounds included, no tolerance), clears the others.
int SelectNodesInRectangle(float x1, float y1, float x2, float y2);
// Clears every node's mark.
void ClearNodeMarks();
// 1 when the node (0-based slot) is one of the corners of an element in use; 0 otherwise and for a slot
// outside the table.
int IsCornerNodeOfAnyElement(int nodeIndex);

}  // namespace vh::definecore
