#pragma once
// Where the dialogs of the drawing programs open: centred over the drawing view, or with their right
// edges on the view's right edge (the tool dialogs that stay open beside the drawing), or in a corner of
// the view clear of what they explain. Always on the desktop.
#include <vector>

#include "platform/gdi/geometry.h"

namespace vh {
class Window;
}

namespace vh::framework {

// The drawing view the dialogs are placed over; without one they stay where they are.
void SetDialogPlacementView(vh::Window* view);

// side 0: centred over the view's client area; 1: at its top-right corner; 2: at its top-left corner.
void PlaceDialogOverView(vh::Window* dialog, int side);
void CentreDialogOverView(vh::Window* dialog);
void PlaceDialogAtViewRight(vh::Window* dialog);
// The editors that open a window beside them at the right.
void PlaceDialogAtViewLeft(vh::Window* dialog);

// A rectangle of `size` in a corner of `area`, `margin` in from its edges, covering as little of `avoid`
// as it can: the corners are tried farthest from `away` first, then the two beside it, then the nearest,
// and the first that covers nothing is taken, else the one that covers the least.
vh::Rect CornerClearOf(const vh::Rect& area, vh::Size size, const std::vector<vh::Rect>& avoid,
                       vh::Point away, int margin);
// A tool dialog over the view in the corner that hides the least of `shown` (screen rectangles of what
// the user works on: the points and lines of the drawing), the top-right one when nothing is hidden.
void PlaceDialogClearOf(vh::Window* dialog, const std::vector<vh::Rect>& shown);

}  // namespace vh::framework
