/*
 * Finds the outside forces on a trial sliding mass: water against its two end faces, and loads
 * over the whole surface or over one slice. FaceWater returns unsigned forces, to which
 * ComputeEndWaterForces gives a sign. Both load functions filter the same work.loads by position,
 * but the surface sums carry the direction sign and the slice's vertical and horizontal sums do
 * not.
 */
#include "slope/solve/slice_loads.h"

#include <cmath>

#include "slope/solve/slip_geometry.h"
#include "slope/solve/slip_surface_base.h"

namespace vh::slope {

namespace {

constexpr float kOneThird = 0.33333334f;

struct FaceForce {
    float force = 0, arm = 0;
};

FaceForce FaceWater(const SlopeSolverProblem& p, const Point2& end, float axisY) {
    const bool ponded = p.noStrengthTopLayer;
    const bool crack = p.tensionOption != 0;
    const float yTop = SoilLineYAt(GroundLine(p), end.x);
    const float yCrack = end.y;
    const float yWater = SoilLineYAt(p.soilLines.front(), end.x);
    const float gammaCrack = p.tensionWaterUnitWeight;
    const float gammaWater = p.soils[1].unitWeight;
    auto crackRule = [&]() {
        FaceForce f;
        if (yTop > yCrack) {
            // Water fills this fraction of the crack depth, and its triangular pressure acts a
            // third of h above the crack bottom. With top 20, bottom 17, fraction 1 and axis 40, h
            // is 3 and the arm is 23 - 1 = 22.
            const float h = (yTop - yCrack) * p.tensionWaterFraction;
            f.force = 0.5f * gammaCrack * h * h;
            f.arm = (axisY - yCrack) - h * kOneThird;
        }
        return f;
    };
    auto pondedRule = [&]() {
        FaceForce f;
        const float d = yWater - yTop;
        if (d > 0) {
            f.force = 0.5f * gammaWater * d * d;
            f.arm = (axisY - yTop) - d * kOneThird;
        }
        return f;
    };
    if (crack && !ponded) return crackRule();
    if (ponded && !crack) return pondedRule();
    if (!ponded && !crack) return {};
    const float d = yWater - yTop;
    const float h = yTop - yCrack;
    if (d <= 0 && h > 0) return crackRule();
    if (d > 0 && h <= 0) return pondedRule();
    // Pond and crack form one column, so a single pressure triangle reaches from the pond surface
    // to the crack bottom. The pond's unit weight applies throughout and the fill fraction has no
    // part: d = 2 and h = 3 give a force of 12.5 times gammaWater.
    if (d > 0 && h > 0) {
        const float t = d + h;
        return {0.5f * gammaWater * t * t, (axisY - yCrack) - t * kOneThird};
    }
    return {};
}

}  // namespace

EndWaterForces ComputeEndWaterForces(const SlopeSolverProblem& problem, const TrialSurface& surface) {
    EndWaterForces w;
    const FaceForce left = FaceWater(problem, surface.leftEnd, surface.axis.y);
    const FaceForce right = FaceWater(problem, surface.rightEnd, surface.axis.y);
    const bool rightToLeft = problem.directionSign > 0;
    // The face at the front of the movement gets the minus: forces of 5 and 2 become -5 and 2 when
    // moving right to left, and 5 and -2 otherwise.
    w.left = rightToLeft ? -left.force : left.force;
    w.right = rightToLeft ? right.force : -right.force;
    w.armLeft = left.arm;
    w.armRight = right.arm;
    return w;
}

PointLoadSums SumPointLoadsOnSurface(const SlopeSolverProblem& problem, const TrialSurface& surface,
                                     const SurfaceWork& work) {
    PointLoadSums sums;
    const PolylineSlots& ground = GroundLine(problem);
    const float d = problem.directionSign;
    for (const SurfaceLoad& load : work.loads) {
        if (load.x < surface.leftEnd.x || load.x > surface.rightEnd.x) continue;
        const float yg = SoilLineYAt(ground, load.x);
        const float ys = SlipSurfaceYAt(surface, load.x);
        if (std::fabs(yg - ys) < 0.001f) continue;
        if (load.kind == LoadKind::Line && !(load.y >= ys - 0.001f && load.y <= yg + 0.001f)) continue;
        const float theta = load.direction * kRadiansPerDegree;
        // With the sign on both components, a slope and its mirror image give the same sums:
        // mirroring flips the cosine and the x lever, and the changed sign cancels both.
        const float hx = load.magnitude * std::cos(theta) * d;
        const float vy = load.magnitude * std::sin(theta) * d;
        sums.moment += (surface.axis.y - load.y) * hx - (surface.axis.x - load.x) * vy;
        sums.force += hx;
    }
    return sums;
}

SliceLoads ComputeSliceLoads(const SlopeSolverProblem& problem, const TrialSurface& surface,
                             const SurfaceWork& work, const Slice& slice, float alpha) {
    SliceLoads out;
    const PolylineSlots& ground = GroundLine(problem);
    const bool rightToLeft = problem.directionSign > 0;
    // The shift gives a line or anchor load on a shared slice side to one slice alone. With sides
    // 0, 2 and 4 and a load at 2, slice 2 to 4 takes it when moving right to left, slice 0 to 2
    // otherwise.
    const float shift = rightToLeft ? -kGeometryTolerance : kGeometryTolerance;
    for (const SurfaceLoad& load : work.loads) {
        if (load.kind == LoadKind::Pressure) {
            if (load.x < slice.left || load.x > slice.right) continue;
        } else if (!(load.x >= slice.left + shift && load.x < slice.right + shift)) {
            continue;
        }
        const float yg = SoilLineYAt(ground, load.x);
        const float ys = SlipSurfaceYAt(surface, load.x);
        if (std::fabs(yg - ys) < kGeometryTolerance) continue;
        if (load.kind == LoadKind::Line &&
            !(load.y >= ys - kGeometryTolerance && load.y <= yg + kGeometryTolerance))
            continue;
        const float theta = load.direction * kRadiansPerDegree;
        // The load's angle from the vertical, mirrored with the movement as alpha is. Direction
        // 120 right to left and 60 left to right both give 30, and on a base at 30 degrees the
        // whole magnitude is then normal.
        const float turn = rightToLeft ? (load.direction - 90.0f) : (90.0f - load.direction);
        const float normal = load.magnitude * std::cos(turn * kRadiansPerDegree - alpha);
        const float vertical = load.magnitude * std::sin(theta);
        const float horizontal = load.magnitude * std::cos(theta);
        out.normal += normal;
        out.vertical += vertical;
        out.horizontal += horizontal;
        float& x = load.kind == LoadKind::Line     ? out.lineX
                   : load.kind == LoadKind::Anchor ? out.anchorX
                                                   : out.pressureX;
        float& y = load.kind == LoadKind::Line     ? out.lineY
                   : load.kind == LoadKind::Anchor ? out.anchorY
                                                   : out.pressureY;
        x -= horizontal;
        y -= vertical;
    }
    return out;
}

}  // namespace vh::slope
