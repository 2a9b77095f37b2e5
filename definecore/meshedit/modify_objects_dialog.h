#pragma once
// The Modify Objects dialog (template 1041): it lives exactly as long as Modify Objects, beside the view,
// and moves the selection by typed offsets, switches Auto-Fit Page, selects everything, deletes the
// selection and undoes the last move, scale or delete. The shared Modify Objects dialog with the DEFINE
// problem's objects and undo copy.
namespace vh::definecore {

constexpr int kModifyObjectsDialog = 1041;
constexpr int kModifyMoveXField = 254;
constexpr int kModifyMoveYField = 255;
constexpr int kModifyMoveButton = 1081;
constexpr int kModifyAutoFitBox = 342;
constexpr int kModifyDeleteButton = 242;
constexpr int kModifyUndoButton = 1082;

// Creates the dialog as the one tool dialog (g_modelessDialog). False when it could not be created.
bool OpenModifyObjectsDialog();

// Enables the open dialog's Undo button exactly while there is something to undo.
void RefreshUndoButton();

}  // namespace vh::definecore
