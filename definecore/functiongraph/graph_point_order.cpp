/*
 * Turns points left in any order by an edit into a list with strictly rising x. The points are
 * ordered through an index permutation, so the same permutation can then carry the selection to
 * the new positions. Separation is done in one pass from left to right, after the sort.
 */
#include "definecore/functiongraph/graph_point_order.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "definecore/functiongraph/graph_coordinates.h"

using vh::numerics::FunctionPoint;

namespace vh::definecore {

namespace {

constexpr int kMaxSeparationSteps = 200;

// The smallest value the list writes that lies above the previous x by about the separation.
float SeparatedX(float previous, double separation) {
    // The fallback step scales with the previous x, so 500 gives 0.05; the 1e-30 floor keeps it
    // above zero at x = 0.
    double step = separation;
    if (!(step > 0) || !std::isfinite(step))
        step = std::max(std::fabs(static_cast<double>(previous)) * 1e-4, 1e-30);
    // The step doubles until the rounded text lies above the previous x; nextafter is the last
    // resort when no candidate does.
    for (int i = 0; i < kMaxSeparationSteps; ++i, step *= 2) {
        const float candidate = RoundThroughListText(previous + step);
        if (candidate > previous) return candidate;
    }
    return std::nextafter(previous, FLT_MAX);
}

}  // namespace

OrderedGraphPoints OrderGraphPoints(std::vector<FunctionPoint> points, const std::vector<int>& selection,
                                    double separation) {
    const int n = static_cast<int>(points.size());
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // A value that is not a number sorts last, so that the order stays an order.
    auto key = [&](int i) {
        const float x = points[static_cast<size_t>(i)].x;
        return std::isnan(x) ? HUGE_VALF : x;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    OrderedGraphPoints out;
    out.points.reserve(points.size());
    std::vector<int> newIndex(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // This is the inverse of the order: x values 3, 1, 2 give order 1, 2, 0 and newIndex 2, 0,
        // 1.
        newIndex[static_cast<size_t>(order[i])] = i;
        FunctionPoint p = points[static_cast<size_t>(order[i])];
        // The comparison is with the point already moved, so shifts carry on: 5, 5, 5.05 with
        // separation 0.1 become 5, 5.1, 5.2 if the text keeps one decimal. The negated test also
        // catches NaN.
        if (i > 0 && !(p.x > out.points.back().x)) p.x = SeparatedX(out.points.back().x, separation);
        out.points.push_back(p);
    }
    // Indices outside the points are dropped, and duplicates go after the sort because unique only
    // removes neighbours.
    for (int s : selection)
        if (s >= 0 && s < n) out.selection.push_back(newIndex[static_cast<size_t>(s)]);
    std::sort(out.selection.begin(), out.selection.end());
    out.selection.erase(std::unique(out.selection.begin(), out.selection.end()), out.selection.end());
    return out;
}

}  // namespace vh::definecore
