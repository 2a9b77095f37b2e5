#pragma once
// The slope DEFINE program's pens by number: the shared drawing pens 0 to 11, then the red pens that
// show what is being drawn or edited: 12 red dashed (a pore-pressure line being drawn), 13 red thick
// (a line, slip surface, pressure line or crack line being drawn or edited) and 14 red dotted thick.
#include "platform/gdi/gdi_types.h"

namespace vh::slope {

constexpr int kPenBeingDrawn = 12;
constexpr int kPenEdited = 13;

vh::Pen SlopeDrawingPen(int index);

}  // namespace vh::slope
