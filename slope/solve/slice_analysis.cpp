#include "slope/solve/slice_analysis.h"

#include <cmath>

#include "slope/solve/base_pore_pressure.h"
#include "slope/solve/base_strength.h"
#include "slope/solve/side_functions.h"
#include "slope/solve/slice_base_geometry.h"
#include "slope/solve/slice_weight.h"
#include "slope/solve/slip_geometry.h"
#include "slope/solve/slip_surface_base.h"

namespace vh::slope {

namespace {

constexpr int kMethodFiniteElementStress = 8;

float DataPhiAngle(const SoilColumns& soil, const SliceState& s) {
    return soil.model == 8 || soil.model == 10 ? s.phi : soil.phi;
}

}  // namespace

int AnalyseSlice(const SliceAnalysisInput& in, SurfaceAnalysis& out, std::size_t index) {
    const SlopeSolverProblem& p = in.problem;
    const Slice& layout = in.work.slices[index];
    SliceState& s = out.slices[index];
    s = SliceState{};
    s.left = layout.left;
    s.right = layout.right;
    s.mid = layout.mid;
    s.width = layout.width;
    const SliceBase base = SlipSurfaceBaseY(p, in.surface, s.mid);
    s.baseY = base.y;
    s.soil = base.soil;
    s.baseRaised = base.raised;
    ComputeSliceWeight(p, in.surface, s);
    if (ComputeSliceBaseGeometry(p, in.surface, s, &out.side) != kSliceDone) return kSliceUnanalysable;
    if (ComputeModifiers(p, s) != kSliceDone) return kSliceUnanalysable;
    ComputeStrengthAngles(p, s);
    ComputeBasePoreWaterPressure(p, s, in.source, in.headOffset);
    const SoilColumns& soil = p.soils[s.soil];
    s.waterForce = s.u * s.baseLength;
    s.airForce = soil.poreAirPressure * s.baseLength;
    ComputeCohesionForce(p, s);
    if (p.method != kMethodFiniteElementStress) {
        s.loads = ComputeSliceLoads(p, in.surface, in.work, layout, s.alpha);
    }
    s.phiAngle = DataPhiAngle(soil, s);
    BuildSliceCoefficients(p, s);
    const float beta = AvoidZero(s.baseLength);
    // Only a soil with a second segment turns to it: a problem holding one must not take the friction of
    // its other soils away.
    const bool secondSegment = soil.model == 5 || soil.model == 11 || soil.model == 12;
    // The stress method has no slice loads in its Ordinary force: the stress field knows the base's load.
    if (p.method == kMethodFiniteElementStress && in.stresses && (secondSegment || soil.model == 9))
        s.b[14] = s.b[15] = in.stresses->BaseNormalForce(s);
    if (soil.model == 9 && ApplyShearNormalFunction(p, s, (s.b[14] - s.waterForce) / beta) != kSliceDone)
        return kSliceUnanalysable;
    if (secondSegment && soil.phi != soil.phi2) ApplySecondSegment(p, s, (s.b[14] - s.waterForce) / beta);

    const float k = p.seismicHorizontal;
    SurfaceSums& sums = out.sums;
    sums.drivingMoment += s.weightArm * s.weight + s.seismicArm * k * s.seismicWeight;
    sums.drivingForce += k * s.seismicWeight;
    sums.cpR += s.cp * s.shearArm;
    sums.cpA += s.cp * std::cos(s.alpha);
    s.b[12] = 0;
    s.b[13] = EvaluateSideFunction(p, in.surface, s);

    s.cohesion = s.cohesionForce / AvoidZero(s.baseLength * s.modifier);
    s.seismicForce = p.directionSign > 0 ? -k * s.seismicWeight : k * s.seismicWeight;
    s.seismicY = std::fabs(k) < kGeometryTolerance ? 0.0f : in.surface.axis.y - s.seismicArm;
    return kSliceDone;
}

int AnalyseSurfaceSlices(const SliceAnalysisInput& in, SurfaceAnalysis& out) {
    out.sums = SurfaceSums{};
    out.side = SideBaseY{};
    out.water = ComputeEndWaterForces(in.problem, in.surface);
    out.pointLoads = PointLoadSums{};
    if (in.problem.method != kMethodFiniteElementStress)
        out.pointLoads = SumPointLoadsOnSurface(in.problem, in.surface, in.work);
    out.sums.drivingMoment +=
        out.water.armLeft * out.water.left + out.water.armRight * out.water.right + out.pointLoads.moment;
    out.sums.drivingForce += out.water.left + out.water.right + out.pointLoads.force;
    out.surfaceWideSums = out.sums;
    out.slices.resize(in.work.slices.size());
    for (std::size_t i = 0; i < in.work.slices.size(); ++i) {
        if (AnalyseSlice(in, out, i) != kSliceDone) return kSliceUnanalysable;
    }
    // Taken at the side itself, the function is the same whichever way the slope faces: a slice's own
    // value on its right side would lean half a slice down the slope in one direction and up it in the
    // other.
    if (SideFunctionOfTheSlice(in.problem.sideFunction)) {
        for (std::size_t i = 0; i + 1 < out.slices.size(); ++i)
            out.slices[i].b[13] = 0.5f * (out.slices[i].b[13] + out.slices[i + 1].b[13]);
    }
    return kSliceDone;
}

void MarkUnanalysableSurface(SlopeSolverProblem& problem, TrialSurface& surface) {
    surface.rejected = true;
    surface.code = kCodeNoIntersection;
    ++problem.unanalysableSurfaces;
}

}  // namespace vh::slope
