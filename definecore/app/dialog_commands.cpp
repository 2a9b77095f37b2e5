/*
 * Looks a command up in a table of dialogs and runs its dialog over the view once the current tool
 * has ended.
 */
#include "definecore/app/dialog_commands.h"

#include "framework/app/app_windows.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"

namespace vh::definecore {

void PrepareForDialog() {
    vh::framework::EndModeAndReleaseCapture();
    vh::framework::RunIdleUpdates();
}

bool RunDialogOfCommand(int commandId, std::span<const DialogCommand> dialogs) {
    for (const DialogCommand& d : dialogs) {
        if (d.command != commandId) continue;
        PrepareForDialog();
        // The dialog's result is dropped: true means it ran, even when it was cancelled.
        d.run(vh::framework::g_viewWindow);
        return true;
    }
    return false;
}

}  // namespace vh::definecore
