/*
 * Registers a mouse mode in which each press adds a node at the pointer's world position, moved to
 * the grid first when snapping is on.
 */
#include "definecore/meshtools/draw_nodes_tool.h"

#include <utility>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "platform/ui/messages.h"

namespace vh::definecore {

void RegisterDrawNodesTool(int mode, int promptId) {
    ModeTool tool;
    tool.promptId = promptId;
    tool.cursor = IDC_CROSS;
    tool.buttonDown = [](unsigned) {
        double x = g_pointerWorldRaw[0];
        double y = g_pointerWorldRaw[1];
        if (g_gridSnap) SnapToGrid(&x, &y, 1);
        // A negative result means no node was added, so the view is left as it is.
        if (AddNode(g_nodes, x, y, g_modified) >= 0) RepaintView();
    };
    RegisterModeTool(mode, std::move(tool));
}

}  // namespace vh::definecore
