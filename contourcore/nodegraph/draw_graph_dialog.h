#pragma once
// Draw / Graph...: the modeless Draw Graph dialog beside the drawing while the view picks graph nodes
// (mode 4). It chooses the quantity, what it is graphed against and the steps; Graph... shows the graph
// in the graph window, Data... lists its numbers.

namespace vh {
class Dialog;
}

namespace vh::contourcore {

constexpr int IDD_DRAW_GRAPH = 2032;

// Opens the dialog beside the drawing as the program's one modeless tool dialog; the view is in the
// graph-picking mode already.
void OpenDrawGraphDialog();

// The open Draw Graph dialog, or null.
vh::Dialog* DrawGraphDialog();
// Closes the dialog as its Done does (keeping its choices for the next opening); nothing when none is
// open.
void CloseDrawGraphDialog();

}  // namespace vh::contourcore
