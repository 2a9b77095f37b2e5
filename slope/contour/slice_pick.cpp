/*
 * Puts the surface of the slice forces into the viewed slot and finds its slices from the boundary
 * list. Each boundary carries the number of the slice on its left, so a slice lies between its
 * tagged boundary and the one before. FindSliceAt relies on the boundaries running in ascending x.
 */
#include "slope/contour/slice_pick.h"

#include <algorithm>

namespace vh::slope {

namespace {

const std::vector<SliceBoundaryEntry>& Boundaries(const SlopeResultProblem& p) {
    // The clamp keeps the index valid: a slot below 0 reads the first slot, one too high the last.
    return p.shown[static_cast<std::size_t>(std::clamp(p.viewedSlot, 0, kMethodSlots - 1))].boundaries;
}

}  // namespace

bool ShowForcesSurface(SlopeResultProblem& p) {
    if (p.viewedSlot < 0 || p.viewedSlot >= kMethodSlots) return false;
    const std::size_t slot = static_cast<std::size_t>(p.viewedSlot);
    const float factor = p.surfaces.critical[slot].factor;
    SlipSurfaceRecord& shown = p.shown[slot];
    const SlipSurfaceRecord& forces = p.forces.surface;
    // Compared before the assignment below overwrites the old surface.
    const bool differs = shown.factor != factor || shown.x != forces.x || shown.y != forces.y ||
                         shown.radius != forces.radius || shown.boundaries.size() != forces.boundaries.size();
    shown = forces;
    shown.factor = factor;
    return differs;
}

int FindSliceAt(const SlopeResultProblem& p, double x, double y) {
    const std::vector<SliceBoundaryEntry>& b = Boundaries(p);
    const auto right = std::find_if(b.begin(), b.end(), [x](const SliceBoundaryEntry& e) { return e.x > x; });
    // No slice lies left of the first boundary or from the last one on. With boundaries at 0, 2
    // and 5, x = 2 falls in the slice ending at 5, and x = 5 in none.
    if (right == b.end() || right == b.begin()) return -1;
    if (right->tag < 1 || static_cast<std::size_t>(right->tag) > p.forces.slices.size()) return -1;
    const SliceBoundaryEntry& left = *(right - 1);
    const double dx = static_cast<double>(right->x) - left.x;
    if (dx == 0) return -1;
    // Base and top are taken as straight between the boundaries: x = 3 between 2 and 5 gives t =
    // 1/3.
    const double t = (x - left.x) / dx;
    const double base = left.y + t * (static_cast<double>(right->y) - left.y);
    const double top = left.top + t * (static_cast<double>(right->top) - left.top);
    return base <= y && y <= top ? right->tag : -1;
}

bool SliceCorners(const SlopeResultProblem& p, int number, SliceBoundaryEntry& left,
                  SliceBoundaryEntry& right) {
    const std::vector<SliceBoundaryEntry>& b = Boundaries(p);
    if (number < 1) return false;
    // The search starts at the slice's own place in the list and moves on if other entries come
    // before its boundary.
    for (std::size_t i = static_cast<std::size_t>(number - 1); i < b.size(); ++i) {
        if (b[i].tag != number) continue;
        if (i == 0) return false;
        left = b[i - 1];
        right = b[i];
        return true;
    }
    return false;
}

}  // namespace vh::slope
