#pragma once
// The Modify Objects dialog of the CONTOUR programs (template 1039): it lives exactly as long as Modify
// Objects, beside the view, and moves the selection by typed offsets, selects everything, deletes the
// selection and undoes the last move, scale or delete. The shared Modify Objects dialog with the CONTOUR
// drawing's objects and undo copy.
namespace vh::contourcore {

constexpr int kResultModifyDialog = 1039;
constexpr int kResultModifyMoveX = 616;
constexpr int kResultModifyMoveY = 617;
constexpr int kResultModifySelectAll = 841;
constexpr int kResultModifyMove = 843;
constexpr int kResultModifyDelete = 844;
constexpr int kResultModifyUndo = 845;

// Creates the dialog as the one tool dialog. False when it could not be created.
bool OpenResultModifyDialog();

// Enables the open dialog's Undo button exactly while there is something to undo.
void RefreshResultUndoButton();

// Delete: every selected picture, sketch object and the axes go, after the undo copy was taken.
void DeleteSelectedResultObjects();

}  // namespace vh::contourcore
