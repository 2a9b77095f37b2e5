/*
 * Turns one analysed slice into its slice-force record by reading the ground and slip-surface
 * heights at its sides and middle and copying the rest from its state, which must therefore be
 * complete before the call.
 */
#include "slope/solve/slice_record.h"

#include "slope/solve/slip_geometry.h"
#include "slope/solve/slip_surface_base.h"

namespace vh::slope {

void FillSliceRecord(const SlopeSolverProblem& problem, const TrialSurface& surface, const SliceState& s,
                     SliceRecord& r) {
    // The file's drawings are against soil line 1 whatever line the surface starts from.
    const bool hasGround = !problem.soilLines.empty();
    // With no soil lines there is nothing to index, so the ground reads as 0.
    auto ground = [&](float x) { return hasGround ? SoilLineYAt(problem.soilLines[0], x) : 0.0f; };
    r.xLeft = s.left;
    r.yLeftTop = ground(s.left);
    r.yLeftBottom = SlipSurfaceYAt(surface, s.left);
    r.xRight = s.right;
    r.yRightTop = ground(s.right);
    r.yRightBottom = SlipSurfaceYAt(surface, s.right);
    r.midHeight = ground(s.mid) - SlipSurfaceYAt(surface, s.mid);
    r.weight = s.weight;
    r.poreWater = s.waterForce;
    r.alpha = s.alphaDegrees;
    // The terms are stored from index 1, so this is B13.
    r.forceFunction = s.b[13];
    r.seismicForce = s.seismicForce;
    r.seismicY = s.seismicY;
    r.poreAir = s.airForce;
    r.phiB = s.phiB;
    r.modifier = s.modifier;
    r.lineLoadX = s.loads.lineX;
    r.lineLoadY = s.loads.lineY;
    r.anchorLoadX = s.loads.anchorX;
    r.anchorLoadY = s.loads.anchorY;
    r.pressureLoadX = s.loads.pressureX;
    r.pressureLoadY = s.loads.pressureY;
}

}  // namespace vh::slope
