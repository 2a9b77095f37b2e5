#pragma once
// The commands of a DEFINE program that open a dialog over the view, and the step every such dialog takes
// first.
#include <span>

namespace vh {
class Window;
}

namespace vh::definecore {

// Ends the current tool and brings the command states up to date, so that the dialog neither opens under
// a drag nor shows stale states.
void PrepareForDialog();

struct DialogCommand {
    int command;
    int (*run)(vh::Window* owner);
};

// Opens the command's dialog over the view after PrepareForDialog; false when the command has none among
// `dialogs`.
bool RunDialogOfCommand(int commandId, std::span<const DialogCommand> dialogs);

}  // namespace vh::definecore
