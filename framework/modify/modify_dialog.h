#pragma once
// The Modify Objects dialog of the DEFINE and CONTOUR programs: it lives exactly as long as Modify
// Objects, beside the view, and moves the selection by typed offsets, selects everything, deletes the
// selection and undoes the last move, scale or delete. A program gives its template's control ids and
// the work that is its own (what is shown, its undo copy, what Delete removes, its view toggles).
#include <functional>

#include "platform/ui/messages.h"

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::framework {

struct ModifyDialogSpec {
    int templateId = 0;
    int moveXField = 0;
    int moveYField = 0;
    int moveButton = 0;
    int selectAllButton = 0;
    int deleteButton = 0;
    int undoButton = 0;
    // The Auto-Fit Page check box; 0 for a dialog without one, whose page stays as it is while
    // objects move.
    int autoFitBox = 0;
    // "Data value must be a valid floating point number." in the program's strings.
    int notRealMessage = 0;

    // Whether the view shows anything Select All could select.
    std::function<bool()> anyShown;
    // The undo copy: made ready when the dialog opens, freed when it closes; whether a change can be
    // undone, and undoing it.
    std::function<void()> initUndo;
    std::function<void()> freeUndo;
    std::function<bool()> undoHeld;
    std::function<void()> undo;
    // Deletes the selected objects (the undo copy taken first) and repaints the drawing after it.
    std::function<void()> deleteSelected;
    std::function<void()> repaint;
    // A view setting was switched (the command that switched it): the objects the view no longer shows
    // are deselected.
    std::function<void(int command)> viewToggled;
};

// Creates the dialog over the owner as the one tool dialog (g_modelessDialog). False when it could not
// be created.
bool OpenModifyDialog(const ModifyDialogSpec& spec, vh::Window* owner);

vh::LRESULT ModifyDialogProc(const ModifyDialogSpec& spec, vh::Dialog& dialog, unsigned message,
                             vh::WPARAM wParam, vh::LPARAM lParam);

// Enables the open dialog's Undo button exactly while there is something to undo.
void RefreshModifyUndoButton(const ModifyDialogSpec& spec);

}  // namespace vh::framework
