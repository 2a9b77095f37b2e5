#pragma once
// The checks of Verify that every DEFINE program shares. Each logs what it finds into the run's log,
// counts the errors and warnings there, repairs what it can, and returns 1 to go on or 0 when the user
// stopped the run. A check stopped part way leaves the tables whole. The product's driver chooses the
// checks and their order.

#include <functional>
#include <vector>

#include "definecore/problem/records.h"
#include "framework/sketch/line_segment.h"

namespace vh::definecore {

class VerifyLog;

// Whether an element is of a slip-surface material (a product that has such materials says).
using SlipSurfaceTest = std::function<bool(const ElementRecord&)>;

// A node named twice by one element is an error (the element's other nodes are not examined); a node
// no element names is a warning.
int VerifyNodesAttached(VerifyLog& log);

// A triangle loses its infinity directions; a quadrilateral is oriented and completed with its mid-side
// nodes, and its infinite side (corners 1 and 4) may be shared with no element and no side of it may
// carry an edge boundary condition. The pole follows the infinite elements, also after a stop.
int VerifyInfiniteElements(VerifyLog& log);

// A mid-side node off the midpoint of its side (beyond the picking tolerance) is taken out of the
// element; one missing from the element across the side is added there; a mid-side node that is also
// an element's corner is an error. With `isSlipSurface`, a slip-surface element must be a quadrilateral
// (an error otherwise), is integrated at four points and has no mid-side nodes (each mended as an error),
// and the side of another element along it loses its mid-side node too; nodes left at no element are
// deleted and the node table compacted.
int VerifySecondaryNodes(VerifyLog& log, const SlipSurfaceTest& isSlipSurface = nullptr);

// An integration order the element's shape cannot have is set to the shape's default; an element
// entered clockwise is turned counter-clockwise; an element with no area is an error.
int VerifyElementAreas(VerifyLog& log);

// A flux section passing through a node is a warning.
int VerifyFluxSections(VerifyLog& log);

// An initial water-table line runs one way in x as its first segment does: each later segment turning
// back is an error (1382, its 1-based number, 1383).
int VerifyWaterTableSegments(VerifyLog& log, const std::vector<vh::framework::LineSegment>& segments);

// The range check (CheckExtentPrecision) over the corners of the elements in use.
int CheckDataRange(VerifyLog& log, int messageId);

}  // namespace vh::definecore
