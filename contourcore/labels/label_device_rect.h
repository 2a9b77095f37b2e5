#pragma once
// The view area a label's or a flow path's repaint covers.
#include "platform/gdi/geometry.h"

namespace vh::contourcore {

// The page box (view logical units) grown by `grow` on every side, in the view's device pixels with its
// edges in order: the page's y runs up, the device's down.
vh::Rect LabelDeviceRect(const vh::Rect& box, int grow);

}  // namespace vh::contourcore
