#pragma once
// Placing a text label with the current text settings.
#include "framework/sketchtext/label_object.h"
#include "platform/gdi/geometry.h"

namespace vh::framework {

// Places a text label at the world point (snapped to the grid when snapping is on): a copy of the current
// text, or a clone of the object when one is given, with the current font and size, in the first free
// slot. rect receives its device box grown by a pixel. 1, also when there is nothing to place (an empty
// current text and no object); 0 after "Not enough memory available.". The caller first applies the open
// Text dialog, whose OK makes its text and font the current ones.
int AddTextLabel(double x, double y, vh::Rect* rect, LabelObject* object);

}  // namespace vh::framework
