/*
 * Puts the view into graph-node picking with the nodes shown, then opens the Draw Graph dialog,
 * unless the mode choice returns false.
 */
#include "contourcore/fieldshell/node_graph_mode.h"

#include "contourcore/nodegraph/draw_graph_dialog.h"
#include "contourcore/nodegraph/graph_node_picking.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"

using namespace vh::framework;

namespace vh::contourcore {

static_assert(kModeGraphNodes == kGraphPickingMode, "Draw / Graph starts the graph tool's mode");

void DrawGraphCommand() {
    // Taken before ChooseToolMode can change g_currentMode; neither having no mode nor graph
    // picking itself counts as another mode.
    const bool otherMode = g_currentMode != kModeNone && g_currentMode != kModeGraphNodes;
    static const int kShown[] = {kResultViewNodes};
    if (!ChooseToolMode(kModeGraphNodes, kShown, 1)) return;
    if (otherMode) RunResultIdleUpdates();
    OpenDrawGraphDialog();
}

}  // namespace vh::contourcore
