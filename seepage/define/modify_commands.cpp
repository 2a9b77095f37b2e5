/*
 * Switches the Modify Objects mode and, when that mode has just begun, opens its dialog through a
 * hook.
 */
#include "seepage/define/modify_commands.h"

#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/selection_kinds.h"
#include "seepage/define/seepage_modes.h"

namespace vh::seepage {

namespace {
constexpr int kCmdModifyObjects = 210;
}

bool RouteModifyCommand(int commandId) {
    if (commandId != kCmdModifyObjects) return false;
    // Choosing the command again only ends the mode.
    ChooseSeepageModeCommand(commandId);
    if (vh::definecore::g_currentMode != vh::definecore::kModeModifyObjects) return true;
    // A dialog that fails to open ends the mode again, so the mode is not left running without it;
    // with no hook set the mode stays.
    const auto& open = vh::definecore::GetMeshModifyHooks().openDialog;
    if (open && !open()) vh::definecore::EndModeAndReleaseCapture();
    return true;
}

}  // namespace vh::seepage
