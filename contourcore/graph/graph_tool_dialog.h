#pragma once
// A modeless tool dialog of a result view that graphs what it chooses: it opens beside the view as the
// program's one modeless dialog while its mode runs, and Done or its close box take the graph window,
// the dialog's registration and the mode with it, however the dialog is closed.
#include <functional>

#include "platform/ui/messages.h"

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::contourcore {

struct GraphToolDialog {
    int templateId = 0;
    int mode = 0;                              // ended as the dialog closes, when it still runs
    vh::Dialog** shown = nullptr;              // holds the open dialog (null while none is open)
    std::function<void(vh::Dialog&)> opening;  // fills the dialog; it is placed beside the view after
    // The dialog's own commands (Done is handled here); nonzero when taken.
    std::function<vh::LRESULT(vh::Dialog&, int id, unsigned code)> command;
    std::function<void(vh::Dialog&)> closing;  // keeps the dialog's choices before it goes
    std::function<void()> closed;              // after the mode ended
};

// Opens the dialog on the view and registers it as the modeless dialog.
void OpenGraphToolDialog(vh::Window* view, GraphToolDialog tool);
// Closes the open dialog as its Done does; nothing when none is open.
void CloseGraphToolDialog(vh::Dialog* dialog);
// The mode whose end closes the open dialog.
void RegisterGraphToolDialogMode(int mode, vh::Dialog* const* shown);

// A legend only tells series apart.
void ShowGraphLegendFor(int series);

}  // namespace vh::contourcore
