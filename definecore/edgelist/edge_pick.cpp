#include "definecore/edgelist/edge_pick.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "definecore/problem/problem_state.h"

namespace vh::definecore {

namespace {

struct PagePoint {
    std::int64_t x;
    std::int64_t y;
};

// The foot of the perpendicular from p to the line through a and b, truncated to whole page units.
PagePoint PerpendicularFoot(PagePoint p, PagePoint a, PagePoint b) {
    if (a.x == b.x) return {a.x, p.y};
    if (a.y == b.y) return {p.x, a.y};
    const double m = static_cast<double>(b.y - a.y) / static_cast<double>(b.x - a.x);
    const double x = (static_cast<double>(p.y - a.y) + m * a.x + p.x / m) / (m + 1.0 / m);
    const double y = a.y + m * (x - a.x);
    return {static_cast<std::int64_t>(std::trunc(x)), static_cast<std::int64_t>(std::trunc(y))};
}

bool Between(std::int64_t v, std::int64_t end1, std::int64_t end2) {
    return v >= std::min(end1, end2) && v <= std::max(end1, end2);
}

}  // namespace

int FindNearestEdge(double& x, double& y, int& position, EdgePickView& view) {
    if (g_edges.empty()) return -1;
    int px = 0, py = 0;
    view.WorldToPage(static_cast<float>(x), static_cast<float>(y), px, py);
    const PagePoint p{px, py};
    int best = -1;
    std::int64_t bestDistance = 0;
    PagePoint bestFoot{0, 0};
    for (int i = 0; i < static_cast<int>(g_edges.size()); ++i) {
        const NodeRecord* nodeA = g_nodes.Find(g_edges[i].node1);
        const NodeRecord* nodeB = g_nodes.Find(g_edges[i].node2);
        if (nodeA == nullptr || nodeB == nullptr) continue;
        int ax = 0, ay = 0, bx = 0, by = 0;
        view.WorldToPage(nodeA->x, nodeA->y, ax, ay);
        view.WorldToPage(nodeB->x, nodeB->y, bx, by);
        const PagePoint a{ax, ay}, b{bx, by};
        const PagePoint foot = PerpendicularFoot(p, a, b);
        if (!Between(foot.x, a.x, b.x) || !Between(foot.y, a.y, b.y)) continue;
        const std::int64_t distance = (p.x - foot.x) * (p.x - foot.x) + (p.y - foot.y) * (p.y - foot.y);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            bestFoot = foot;
        }
    }
    const std::int64_t reach = view.PickDistance();
    if (best < 0 || bestDistance > reach * reach) return 0;
    view.PageToWorld(static_cast<int>(bestFoot.x), static_cast<int>(bestFoot.y), x, y);
    view.MoveCursorToPage(static_cast<int>(bestFoot.x), static_cast<int>(bestFoot.y));
    position = best;
    return 1;
}

}  // namespace vh::definecore
