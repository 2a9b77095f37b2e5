#pragma once
// The symbol geometry of the stress drawings, the same in the DEFINE program's problem and the CONTOUR
// program's results: the arrowheads of loads and supports, the angle of a line, the side of an element
// that lies on an edge, and the length of the boundary symbols. Lengths are in page units (0.1 mm) at the
// view's zoom; angles in degrees, counter-clockwise from +x, page y upward.
#include <cstdint>
#include <functional>

#include "platform/gdi/device_context.h"

namespace vh::stress {

// The symbol unit s the problem drawing sizes its node marks (half-size s / 2) and boundary lines (width
// 3 s / 4) by: trunc(7 x zoom), held to 5 .. 15 so that the marks stay visible and do not swamp the mesh.
int StressSymbolUnit();

// The arrowhead length: trunc(20 x zoom), at most 40.
int StressArrowHeadLength();

// The boundary symbol length L: twice the arrowhead length.
int GetBoundarySymbolSize();

// The angle of the line from `from` to `to` plus `offset`, brought into 0 .. 360. A vertical line (x
// apart by less than 0.0001) is 90 upward and 270 downward.
double GetLineAngle(vh::Point from, vh::Point to, double offset);

// A triangle filled with the selected pen and brush, its tip at `to`, its two barbs the arrowhead length
// long at 20 degrees either side of the line turned back. With `bar` a line through the barbs' ends,
// reaching half their distance beyond each: the mark of a fixed support.
void DrawStressArrowHead(vh::DeviceContext& dc, vh::Point from, vh::Point to, bool bar);

// The arrows of a pressure on the side from `start` to `end` (page points, in the counter-clockwise order of
// its loaded element), drawn with the selected pen and brush: normal and tangential stress, the first
// value across the side at its middle, from 2 s + L outside to 2 s outside (the tip inside for a positive
// value), the second along it 2 s outside from a tenth to nine tenths of the side (reversed when
// negative); x-y stress, arrows of length L from 2 s outside the middle, along +x or -x and +y or -y by
// the values' signs; a fluid, the first value as the normal stress, only when `fluidAboveSide` (its
// surface above one of the side's nodes). A value of 0 draws nothing; s is `unit`, L is `length`.
void DrawStressPressureArrows(vh::DeviceContext& dc, vh::Point start, vh::Point end, int pressureType,
                              float value1, float value2, bool fluidAboveSide, int unit, int length);

// One direction's condition symbol at node page point `n` (`horizontal` for X) of condition type `type`
// with value `value`: a spring runs `length` either side of the node with a head at each end; another type
// comes from the side its sign gives and ends `half` short of the node, a zero displacement being a barred
// head alone (a support); a force or spring of 0 draws nothing. `useSolid` selects a one-pixel pen and a
// solid brush: a displacement's in `red` on white, a force's in `red`, a spring's in `green`. False when
// nothing was drawn.
bool DrawStressNodeSymbol(vh::DeviceContext& dc, vh::Point n, int type, float value, bool horizontal,
                          int half, int length, vh::ColorRef red, vh::ColorRef green,
                          const std::function<void(vh::ColorRef outline, vh::ColorRef fill)>& useSolid);

// The side of an element whose two corners are the edge's nodes (in either order): side k runs from
// corner slot k to the next corner in use (the last corner back to slot 0). 1 with the side's slot and
// the next corner's slot; 0 when no side joins them.
int FindElementSideOfEdge(std::int32_t edgeNode1, std::int32_t edgeNode2, const std::int32_t (&corners)[4],
                          int& side, int& nextCorner);

}  // namespace vh::stress
