/*
 * Adds points to the problem by mouse click: free points, the slip-surface axis point, and points
 * on nodes of the imported mesh. Each tool's button handler reads the pointer position from the
 * framework's globals, changes the problem through the geometry functions, and repaints only on
 * success. Draw Points and the mesh tool stay active for more clicks, while the axis tool ends its
 * mode after one placement.
 */
#include "slope/define/shell/slope_point_tools.h"

#include <cstdint>
#include <utility>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "platform/ui/messages.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/geometry/point_lists.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

int PlaceSlipAxisPoint(SlopeProblem& problem, double x, double y) {
    // The search uses the position as given, before snapping; snapping first could move the click
    // away from the point it was aimed at.
    int number = FindPointNear(problem, x, y);
    if (number == 0) {
        if (g_gridSnap) SnapToGrid(&x, &y, 1);
        const int slot = AddPoint(problem, x, y);
        if (slot < 0) return 0;
        // AddPoint returns a slot counted from 0, while point numbers count from 1 and 0 means
        // none: slot 0 becomes point 1.
        number = slot + 1;
    }
    problem.axisPoint = number;
    problem.modified = true;
    vh::definecore::g_modified = 1;
    return 1;
}

int AddPointOnMeshNode(SlopeProblem& problem, double x, double y) {
    const int node = FindNearestMeshNode(problem, x, y);
    if (node < 0) return 0;
    // The node index counts from 0 and Slot from 1, so node 0 is read as Slot(1). The new point
    // takes the node's exact coordinates and is not snapped.
    const SlopeMeshNode& n = problem.meshNodes.Slot(node + 1);
    return AddPoint(problem, n.x, n.y) >= 0 ? 1 : 0;
}

void RegisterSlopePointTools(SlopeProblem& problem) {
    // The handlers below hold the problem by reference, so it must outlive the registered tools.
    ModeTool points;
    points.promptId = 1656;
    points.cursor = IDC_CROSS;
    points.buttonDown = [&problem](unsigned) {
        // Copies are snapped, leaving the shared pointer position unchanged.
        double x = g_pointerWorld[0], y = g_pointerWorld[1];
        if (g_gridSnap) SnapToGrid(&x, &y, 1);
        if (AddPoint(problem, x, y) >= 0) RepaintView();
    };
    RegisterModeTool(kModeDrawPoints, std::move(points));

    ModeTool axis;
    axis.promptId = 1662;
    axis.cursor = IDC_CROSS;
    axis.buttonDown = [&problem](unsigned) {
        if (!PlaceSlipAxisPoint(problem, g_pointerWorldRaw[0], g_pointerWorldRaw[1])) {
            // On failure the mode stays active, so the user can click again.
            g_dragActive = 0;
            return;
        }
        // The axis is placed once: the tool ends with it.
        EndModeAndReleaseCapture();
        RepaintView();
    };
    RegisterModeTool(kModeSlipAxis, std::move(axis));

    ModeTool mesh;
    mesh.promptId = 1658;
    mesh.cursor = IDC_CROSS;
    mesh.buttonDown = [&problem](unsigned) {
        if (AddPointOnMeshNode(problem, g_pointerWorldRaw[0], g_pointerWorldRaw[1]))
            RepaintView();
        else
            g_dragActive = 0;
    };
    RegisterModeTool(kModePointsOnMesh, std::move(mesh));
}

}  // namespace vh::slope
