#pragma once
// Where the dialogs of the drawing programs open: centred over the drawing view, or with their right
// edges on the view's right edge (the tool dialogs that stay open beside the drawing). Always on the
// desktop.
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

}  // namespace vh::framework
