#pragma once
// The Modify Objects mode of the drawing view: a press on nothing starts a selection rectangle, a press
// on an object selects it and drags the selection along, a press on a grab handle drags that side of the
// selection's box and scales everything selected into it. Ctrl adds to the selection; Shift on a node
// starts a chain of nodes (the mesh side's).

namespace vh::framework {

// The mouse handlers, with world points; the press and the release always return 1.
int ModifyObjectsMouseDown(double x, double y, unsigned keys);
void TrackSelectionDrag(unsigned keys, double rawX, double rawY, double snappedX, double snappedY);
int EndSelectionDrag(double x, double y);
// The mode ends: a drag in progress is dropped without changing anything, everything is deselected and
// the open tool dialog is sent WM_CLOSE.
void CancelSelectionDrag();

// The sizing cursor of the handle under the point (or being dragged), else the mode's cursor.
void UpdateHandleCursor(double x, double y);

// After objects were moved or scaled: the bounds are recomputed (with their handles when asked), the
// page follows when Auto-Fit Page is on, the view is repainted and the problem is modified.
void FinishSelectionChange(bool drawHandles);

// The buttons of the program's Modify Objects dialog that Delete and Ctrl+Z press in the view (the
// built-in ones are the DEFINE programs').
struct ModifyDialogKeys {
    int deleteButton = 242;
    int undoButton = 1082;
};

// Registers the mode's handlers, prompt and cursor, and its keys.
void RegisterModifyObjectsTool(int mode, int promptId, ModifyDialogKeys keys = ModifyDialogKeys{});
// Whether the mode is the one registered for Modify Objects (each program numbers its modes).
bool IsModifyObjectsMode(int mode);

}  // namespace vh::framework
