#pragma once
// Modify / Objects of Bravik DEFINE: the mode that selects the problem's objects and the drawing's by
// click and rectangle, moves and scales them with the mouse, and the Modify Objects dialog beside the view
// that moves them by typed offsets, selects all, deletes and undoes the last change.
namespace vh::slope {

struct SlopeProblem;

constexpr int kModeModifyObjects = 24;

// Installs the problem's kinds, its move, scale and undo, and registers the mode with its prompt.
void InstallSlopeModifyObjects(SlopeProblem& problem);

// The command: the mode starts with its dialog; without the dialog it ends again.
void StartSlopeModifyObjects();

// The open dialog's Undo button follows the undo state.
void RefreshSlopeModifyUndoButton();

}  // namespace vh::slope
