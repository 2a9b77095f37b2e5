#pragma once
// Selecting and deselecting objects of Modify Objects, one at a time or every object of some kinds.

namespace vh::framework {

// Selects one object of a kind (index 0-based; for pictures the entry of the picture list; ignored for the
// axes and the pole). With replace everything else is deselected first. The object's mark is drawn and the
// bounds recomputed with their handles. 1, or 0 with nothing changed for a negative index, an unknown
// kind, an object that is not in use or already selected, the pole while there is none.
int SetObjectSelected(int kind, int index, bool replace);

// Whether an object of a kind is selected (index as for SetObjectSelected).
bool IsObjectSelected(int kind, int index);

// Selects (1) or deselects (0) every object of the kinds in the mask (-1: every kind). Selecting takes
// only objects of kinds the view shows; deselecting clears every flag. With redraw the marks are erased
// first and drawn again after, and the handles follow the new bounds.
void SelectAllOfKinds(int kinds, int select, bool redraw);
void DeselectAllObjects(bool redraw);
void SelectAllObjects(bool redraw);
// SelectAllOfKinds with redraw, then the open Modify Objects dialog's Select All button is enabled when
// the view shows any object.
void SelectObjectsOfKind(int kinds, int select);

// Whether the view shows the objects of a kind.
bool KindShown(int kind);

// The Modify Objects dialog's Select All button.
constexpr int kSelectAllButton = 1070;

}  // namespace vh::framework
