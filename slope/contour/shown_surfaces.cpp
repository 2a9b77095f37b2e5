/*
 * Decides which trial surface each method slot shows, copying either from the results' critical
 * records or from one entry of the surface list. ShowSlipSurface and ShowCentreSurfaces pass
 * through ShowInSlot, and ShowBlockPair ends in ShowSlipSurface; that path clears the outline, so
 * the caller has to build the boundaries afterwards. RebuildCriticalSurfaces builds its own
 * outlines, first in the critical records and then in the slots copied from them.
 */
#include "slope/contour/shown_surfaces.h"

#include "slope/contour/block_surfaces.h"

namespace vh::slope {

namespace {

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// Slot `slot` shows surface `index` with the slot's factor.
void ShowInSlot(SlopeResultProblem& p, int slot, int index, float factor) {
    const SlipSurfaceResult& r = p.surfaces.surfaces[At(index)];
    SlipSurfaceRecord& shown = p.shown[At(slot)];
    shown.number = index + 1;
    shown.radius = r.radius;
    // The result's centre is 1-based, so centre 3 reads centres[2]. With another slip option, or a
    // centre outside the list, the slot keeps its earlier x and y.
    if (p.data.settings.slipOption == SlipSurfaceOption::GridAndRadius && r.centre >= 1 &&
        At(r.centre) <= p.surfaces.centres.size()) {
        shown.x = p.surfaces.centres[At(r.centre - 1)].x;
        shown.y = p.surfaces.centres[At(r.centre - 1)].y;
    }
    shown.factor = factor;
    // The old boundaries belong to the surface just replaced.
    shown.boundaries.clear();
}

}  // namespace

void RestoreCriticalSurfaces(SlopeResultProblem& p) {
    for (int slot = 0; slot < kMethodSlots; ++slot) {
        const SlipSurfaceRecord& critical = p.surfaces.critical[At(slot)];
        if (critical.radius != 0) p.shown[At(slot)] = critical;
    }
}

int SliceForceSlot(const SlopeResultProblem& p) {
    // The conditional covers the whole || expression, so either test alone gives slot 1.
    return p.data.settings.method == AnalysisMethod::Bishop || p.surfaces.critical[3].radius == 0 ? 1 : 3;
}

void RebuildCriticalSurfaces(SlopeResultProblem& p, PickTolerance geometry) {
    const SlipSurfaceOption option = p.data.settings.slipOption;
    // Grid surfaces are rebuilt from the critical record alone; the other builders also need the
    // surface's number, which this search supplies.
    const CriticalSearch all = option == SlipSurfaceOption::GridAndRadius
                                   ? CriticalSearch{}
                                   : FindCriticalSlipSurfaces(p.surfaces, 0);
    for (int slot = 0; slot < kMethodSlots; ++slot) {
        SlipSurfaceRecord& critical = p.surfaces.critical[At(slot)];
        if (critical.radius == 0) continue;
        // The slot skipped here keeps the boundaries it was loaded with, but is still copied to
        // the shown surfaces below.
        if (!(p.forcesAvailable && slot == SliceForceSlot(p))) {
            const int number = all.index[At(slot)] + 1;
            int built = 0;
            if (option == SlipSurfaceOption::GridAndRadius)
                built = BuildCircularSlipSurface(p.data, critical, geometry);
            else if (option == SlipSurfaceOption::FullySpecified)
                built = BuildSpecifiedSlipSurface(p.data, critical, number, geometry);
            else
                built = BuildBlockSlipSurface(p.data, critical, number, geometry);
            if (built != 1) critical.boundaries.clear();
        }
        p.shown[At(slot)] = critical;
    }
}

bool ShowSlipSurface(SlopeResultProblem& p, int index) {
    if (index < 0 || At(index) >= p.surfaces.surfaces.size()) return false;
    for (int slot = 0; slot < kMethodSlots; ++slot)
        ShowInSlot(p, slot, index, SlotFactor(p.surfaces, index, slot));
    return true;
}

bool ShowCentreSurfaces(SlopeResultProblem& p, int centre) {
    const CriticalSearch found = FindCriticalSlipSurfaces(p.surfaces, centre);
    if (found.start < 0 || centre < 1) return false;
    for (int slot = 0; slot < kMethodSlots; ++slot) {
        const int index = found.index[At(slot)];
        // A slot without a surface at this centre keeps what it showed before.
        if (index < 0) continue;
        ShowInSlot(p, slot, index, found.minimum[At(slot)]);
    }
    return true;
}

bool ShowBlockPair(SlopeResultProblem& p, int leftPoint, int rightPoint) {
    const BlockNumbering n = BlockNumberingOf(p.data);
    if (leftPoint < 0 || leftPoint >= n.leftPoints || rightPoint < 0 || rightPoint >= n.rightPoints)
        return false;
    // The number is 1-based; a result of 0 would become index -1, which ShowSlipSurface refuses.
    const long long number = BestBlockSurface(p.surfaces, n, leftPoint, rightPoint, p.viewedSlot);
    return ShowSlipSurface(p, static_cast<int>(number - 1));
}

}  // namespace vh::slope
