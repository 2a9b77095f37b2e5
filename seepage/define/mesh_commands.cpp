/*
 * Connects the mesh commands of the menu with the shared mesh tools. The two KeyIn commands open
 * dialogs after the current tool has been ended, and the drawing command chooses a mode whose tool
 * is registered separately under the same number.
 */
#include "seepage/define/mesh_commands.h"

#include "definecore/meshtools/element_corner_tool.h"
#include "definecore/meshtools/keyin_elements_dialog.h"
#include "definecore/meshtools/keyin_nodes_dialog.h"
#include "definecore/meshtools/region_corner_pick.h"
#include "definecore/meshtools/region_mesh_dialog.h"
#include "definecore/meshtools/single_element_dialog.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "seepage/define/draw/node_list_item.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCmdKeyInNodes = 157;
constexpr int kCmdKeyInElements = 158;
constexpr int kCmdDrawSingleElements = 173;
constexpr int kModeSingleElements = 101;
constexpr int kPromptSingleElements = 1181;
constexpr int kPromptSharedSideError = 1863;

// A dialog command ends the current tool and brings the states up to date before the dialog opens.
void BeforeDialog() {
    EndModeAndReleaseCapture();
    RunIdleUpdates();
}

}  // namespace

// False lets the caller offer the command elsewhere. True means it was handled, whatever the user
// did in the dialog, since the dialogs' results are not looked at.
bool RouteMeshCommand(int commandId) {
    switch (commandId) {
        case kCmdKeyInNodes:
            BeforeDialog();
            vh::definecore::RunKeyInNodes(kViewNodes);
            return true;
        case kCmdKeyInElements:
            BeforeDialog();
            vh::definecore::RunKeyInElements(kViewElements);
            return true;
        case kCmdDrawSingleElements:
            // This starts a tool, not a dialog, so BeforeDialog is not called.
            vh::definecore::ChooseSingleElementTool(kModeSingleElements, kViewElements);
            return true;
        default:
            return false;
    }
}

void RegisterMeshTools() {
    // The mode has to be the one that the drawing command chooses, or choosing it would not reach
    // this tool.
    vh::definecore::RegisterElementCornerTool(kModeSingleElements, kPromptSingleElements,
                                              kPromptSharedSideError);
}

}  // namespace vh::seepage
