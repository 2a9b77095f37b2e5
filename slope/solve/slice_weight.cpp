/*
 * Builds a slice's weight from the soil layers above its base. ApplyVerticalSeismicCoefficient
 * must run first, since ComputeSliceWeight reads the effective unit weights it stores. With the
 * piezometric option, GetPiezometricLineY supplies the water level that splits a layer into a wet
 * and a dry part.
 */
#include "slope/solve/slice_weight.h"

#include <cmath>

#include "slope/solve/slip_geometry.h"

namespace vh::slope {

void ApplyVerticalSeismicCoefficient(SlopeSolverProblem& problem) {
    // Scaling starts from the plain unit weights, so a second call does not compound: at -0.1, a
    // weight of 20 becomes 18 each time.
    const float scale = 1.0f + problem.seismicVertical;
    for (SoilColumns& soil : problem.soils) {
        const bool keeps = soil.model == 3 || soil.model == 4;
        soil.effectiveUnitWeight = keeps ? soil.unitWeight : scale * soil.unitWeight;
        soil.effectiveUnitWeightAbove = keeps ? soil.unitWeightAbove : scale * soil.unitWeightAbove;
    }
}

bool GetPiezometricLineY(const SlopeSolverProblem& problem, int soil, float x, float& y) {
    if (soil < 1 || soil > kMostSoils) return false;
    // Piezometric lines are numbered from 1, and a failed lookup leaves y as it was.
    const int index = problem.soils[soil].piezometricLine;
    if (index < 1 || index > static_cast<int>(problem.piezometricLines.size())) return false;
    const PolylineSlots& line = problem.piezometricLines[static_cast<std::size_t>(index - 1)];
    if (!LineHasPoints(line)) return false;
    y = SoilLineYAt(line, x);
    return true;
}

void ComputeSliceWeight(const SlopeSolverProblem& problem, const TrialSurface& surface, SliceState& slice) {
    const int lines = static_cast<int>(problem.soilLines.size());
    const bool ponded = problem.noStrengthTopLayer;
    const bool piezometric = problem.poreOption == 2;
    float sum = 0, seismicSum = 0;
    for (int k = 1; k <= slice.soil; ++k) {
        const float top = SoilLineYAt(problem.soilLines[static_cast<std::size_t>(k - 1)], slice.mid);
        const float bottom = k == slice.soil || k >= lines
                                 ? slice.baseY
                                 : SoilLineYAt(problem.soilLines[static_cast<std::size_t>(k)], slice.mid);
        const SoilColumns& soil = problem.soils[k];
        float water = 0;
        float layer;
        // The lookup must come before the comparison because it sets water. With top 10, bottom 4
        // and water 7, the layer is 3 wet and 3 dry.
        if (!piezometric || !GetPiezometricLineY(problem, k, slice.mid, water) || top <= water) {
            layer = (top - bottom) * soil.effectiveUnitWeight;
        } else if (bottom < water) {
            layer =
                (water - bottom) * soil.effectiveUnitWeight + (top - water) * soil.effectiveUnitWeightAbove;
        } else {
            layer = (top - bottom) * soil.effectiveUnitWeightAbove;
        }
        sum += layer;
        // A ponded top layer adds weight but no seismic weight.
        if (!ponded || k >= 2) seismicSum += layer;
    }
    // A negative sum, as from a base above the ground, becomes 0.
    slice.weight = std::fmax(0.0f, slice.width * sum);
    slice.seismicWeight = std::fmax(0.0f, slice.width * seismicSum);
    slice.groundY = SoilLineYAt(GroundLine(problem), slice.mid);
    slice.seismicArm = surface.axis.y - (slice.baseY + slice.groundY) * 0.5f;
}

}  // namespace vh::slope
