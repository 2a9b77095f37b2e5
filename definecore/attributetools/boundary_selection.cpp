#include "definecore/attributetools/boundary_selection.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"

namespace vh::definecore {

namespace {

// Distance of (px, py) from the segment in units of the tolerances, so that 1 is the edge of the band.
double ScaledDistanceFromSegment(double px, double py, double x1, double y1, double x2, double y2, double tx,
                                 double ty) {
    const double ax = x1 / tx, ay = y1 / ty;
    const double dx = x2 / tx - ax, dy = y2 / ty - ay;
    const double qx = px / tx - ax, qy = py / ty - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? (qx * dx + qy * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(qx - t * dx, qy - t * dy);
}

}  // namespace

int SelectNodesAlongSegment(float x1, float y1, float x2, float y2) {
    using vh::framework::g_pickTolerance;
    const double tx = std::max(static_cast<double>(g_pickTolerance[0]), static_cast<double>(FLT_MIN));
    const double ty = std::max(static_cast<double>(g_pickTolerance[1]), static_cast<double>(FLT_MIN));
    int count = 0;
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0) continue;
        const bool on = ScaledDistanceFromSegment(n.x, n.y, x1, y1, x2, y2, tx, ty) <= 1.0;
        n.mark = on ? 1 : 0;
        if (on) ++count;
    }
    return count;
}

int SelectNodesInRectangle(float x1, float y1, float x2, float y2) {
    const float xMin = std::min(x1, x2), xMax = std::max(x1, x2);
    const float yMin = std::min(y1, y2), yMax = std::max(y1, y2);
    int count = 0;
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0) continue;
        const bool inside = n.x >= xMin && n.x <= xMax && n.y >= yMin && n.y <= yMax;
        n.mark = inside ? 1 : 0;
        if (inside) ++count;
    }
    return count;
}

void ClearNodeMarks() {
    for (NodeRecord& n : g_nodes.Slots()) n.mark = 0;
}

int IsCornerNodeOfAnyElement(int nodeIndex) {
    if (nodeIndex < 0 || nodeIndex >= g_nodes.Count()) return 0;
    const std::int32_t number = nodeIndex + 1;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        if (std::find(e.nodes, e.nodes + 4, number) != e.nodes + 4) return 1;
    }
    return 0;
}

}  // namespace vh::definecore
