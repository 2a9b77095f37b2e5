/*
 * Turns the slice records of the critical surface into x and y values for one graphed quantity.
 * BuildSliceGraphData checks the request, sizes the arrays and fills them row by row, taking x
 * from SliceX or SideX and y from SliceValue or SideValue. Most quantities have one row per slice,
 * placed at its middle, while the interslice forces of the methods other than the stress method
 * have one row per slice side. Distances build up from the row before, so the rows have to be
 * computed in ascending order.
 */
#include "slope/contour/slice_graph_data.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vh::slope {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519944444;

// The quantities of two or three series and their names' first string.
constexpr int kStrengthSeriesBase = 530;       // "Cohesive", "Frictional", "Suction"
constexpr int kShearSeriesBase = 533;          // "Shear Strength", "Shear Mob."
constexpr int kForceFunctionSeriesBase = 535;  // "Applied Fn.", "Specified Fn."
constexpr int kIntersliceSeriesBase = 537;     // "Normal Force", "Shear Force"

// The left and right points of a slice's base. Base is the straight length between them and Width
// its horizontal part: from (0, 0) to (3, 4) they are 5 and 3.
struct SliceGeometry {
    double xLeft, xRight, yLeft, yRight;
    double Base() const { return std::hypot(xRight - xLeft, yRight - yLeft); }
    double Width() const { return xRight - xLeft; }
};

SliceGeometry GeometryOf(const SliceForceRecord& s) {
    return {s[kXLeft], s[kXRight], s[kYLeft], s[kYRight]};
}

bool AnyNegativePoreWater(const std::vector<SliceForceRecord>& slices) {
    return std::any_of(slices.begin(), slices.end(),
                       [](const SliceForceRecord& s) { return s[kPoreWater] < 0; });
}

// The number of curves. One slice with negative pore water is enough to give the whole strength
// graph its third series, in which slices without suction then read 0.
int SeriesOf(AnalysisMethod method, int type, const std::vector<SliceForceRecord>& slices) {
    if (type == kGraphStrength) return AnyNegativePoreWater(slices) ? 3 : 2;
    if (type == kGraphShearResistance) return 2;
    if ((type == kGraphForceFunction || type == kGraphInterslice) && !IsStressMethod(method)) return 2;
    return 1;
}

// A slice's value of a per-method column, for the slot viewed.
double Of(const SliceForceRecord& s, int place, int slot) {
    // The columns of the slots stand side by side from `place`, so slot 2 reads place + 2.
    return s[static_cast<std::size_t>(place + slot)];
}

// A slice without base length or width gives 0 instead of an infinite or undefined value that
// would spoil the graph.
double Divided(double value, double by) {
    return by == 0 ? 0.0 : value / by;
}

// The value of series `series` at slice i of a quantity graphed per slice.
double SliceValue(const SlopeResultProblem& p, int type, int series, int i) {
    const SliceForceRecord& s = p.forces.slices[static_cast<std::size_t>(i)];
    const int slot = p.viewedSlot;
    // Forces acting on the base are divided by its length, weight and seismic force by the
    // horizontal width.
    const double b = GeometryOf(s).Base();
    const double w = GeometryOf(s).Width();
    const double factor = p.forces.factor[static_cast<std::size_t>(slot)];
    const bool stress = IsStressMethod(p.data.settings.method);
    switch (type) {
        case kGraphStrength: {
            const bool suction = s[kPoreWater] < 0;
            double value = 0;
            if (series == 0) {
                value = Of(s, kCohesion, slot);
            } else if (series == 1) {
                // With suction the normal force is reduced by the pore air, otherwise by the pore
                // water. For example normal 100, u 40, friction angle 45 and base 2 give (100 -
                // 40) * 1 / 2 = 30.
                const double u = suction ? s[kPoreAir] : s[kPoreWater];
                value = Divided(
                    (Of(s, kNormal, slot) - u) * std::tan(Of(s, kPhiAngle, slot) * kRadiansPerDegree), b);
            } else if (suction) {
                // The part of the strength due to suction: air 0, water -20, phi-b 45 and base 2
                // give 20 * 1 / 2 = 10. A slice without suction leaves the value at 0.
                value = Divided((s[kPoreAir] - s[kPoreWater]) * std::tan(s[kPhiB] * kRadiansPerDegree), b);
            }
            // The modifier scales each of the three strength parts alike.
            return value * s[kAnchorModifier];
        }
        case kGraphShearResistance: {
            // The stress method has its strength in a column of its own and returns here, before
            // the sign change for the direction of movement.
            if (stress) return Divided(series == 0 ? s[kStrength] : Of(s, kShearMob, slot), b);
            const double mobilised = Divided(Of(s, kShearMob, slot), b);
            // The factor of safety is strength over mobilised shear, so strength is recovered by
            // multiplying: mobilised 20 at factor 1.5 gives 30.
            const double value = series == 0 ? mobilised * factor : mobilised;
            // The solver's shear is signed by the direction of movement: shown positive either way.
            return p.data.settings.direction == 0 ? -value : value;
        }
        case kGraphCohesion:
            return Of(s, kCohesion, slot);
        case kGraphFrictionAngle:
            return Of(s, kPhiAngle, slot);
        case kGraphPhiB:
            return s[kPhiB];
        case kGraphNormalStress:
            return Divided(Of(s, kNormal, slot), b);
        case kGraphPoreWater:
            return Divided(s[kPoreWater], b);
        case kGraphPoreAir:
            return Divided(s[kPoreAir], b);
        case kGraphForceFunction:
            if (stress) return s[kLocalFactor];
            // The applied function is the specified one scaled by the slot's lambda: lambda 0.5
            // and a specified value of 0.8 give 0.4.
            return series == 0 ? p.forces.lambda[static_cast<std::size_t>(slot)] * s[kForceFunction]
                               : s[kForceFunction];
        case kGraphInterslice:
            return s[kSigmaX];  // the stress method's; the interslice forces are at the sides
        case kGraphWeight:
            return stress ? s[kSigmaY] : Divided(s[kWeight], w);
        case kGraphSeismic:
            return stress ? s[kTauXY] : Divided(s[kSeismicF], w);
        case kGraphMAlpha: {
            // A zero factor would make the quotient below infinite or undefined.
            if (factor == 0) return 0;
            const double alpha = s[kAlpha] * kRadiansPerDegree;
            // With alpha 30, friction angle 45 and factor 2 this is 0.866 + 0.5 * 1 / 2 = 1.116; a
            // level base gives 1 whatever the factor.
            return std::cos(alpha) +
                   std::sin(alpha) * std::tan(Of(s, kPhiAngle, slot) * kRadiansPerDegree) / factor;
        }
        default:
            return 0;
    }
}

// The normal and shear force on side j (0 to n) of the n slices: the left sides, then the last slice's
// right side, each with the sign that reads the same on both sides of a slice.
double SideValue(const SlopeResultProblem& p, int series, int j) {
    const auto& slices = p.forces.slices;
    const int n = static_cast<int>(slices.size());
    const int slot = p.viewedSlot;
    if (j < n) {
        const SliceForceRecord& s = slices[static_cast<std::size_t>(j)];
        return series == 0 ? Of(s, kSideLeft, slot) : -Of(s, kShearLeft, slot);
    }
    // Side n has no slice to its right, so it is read from the last slice's right-hand columns.
    // This needs at least one slice, which BuildSliceGraphData ensures by using sides only when
    // the list is not empty.
    const SliceForceRecord& last = slices.back();
    return series == 0 ? -Of(last, kSideRight, slot) : Of(last, kShearRight, slot);
}

// On the distance axis the first slice's middle is 0, and each later one adds the straight line
// from the previous base's middle to its own. `before` must therefore be the value returned for
// slice i - 1; the other two axes ignore it.
double SliceX(const SlopeResultProblem& p, int axis, int i, double before) {
    const auto& slices = p.forces.slices;
    const SliceGeometry g = GeometryOf(slices[static_cast<std::size_t>(i)]);
    const double midX = (g.xLeft + g.xRight) / 2;
    if (axis == kAxisX) return midX;
    if (axis == kAxisSliceNumber) return i + 1;
    if (i == 0) return 0;
    const SliceGeometry previous = GeometryOf(slices[static_cast<std::size_t>(i - 1)]);
    return before + std::hypot(midX - (previous.xLeft + previous.xRight) / 2,
                               (g.yLeft + g.yRight) / 2 - (previous.yLeft + previous.yRight) / 2);
}

// The distance of side j is the sum of the bases to its left: bases of 2 and 3 put the sides at 0,
// 2 and 5. On the slice number axis the sides run from 1 to n + 1.
double SideX(const SlopeResultProblem& p, int axis, int j, double before) {
    const auto& slices = p.forces.slices;
    const int n = static_cast<int>(slices.size());
    if (axis == kAxisX) return j < n ? slices[static_cast<std::size_t>(j)][kXLeft] : slices.back()[kXRight];
    if (axis == kAxisSliceNumber) return j + 1;
    if (j == 0) return 0;
    return before + GeometryOf(slices[static_cast<std::size_t>(j - 1)]).Base();
}

}  // namespace

bool IsStressMethod(AnalysisMethod method) {
    return method == AnalysisMethod::FiniteElementStress;
}

bool GraphsAtSliceSides(AnalysisMethod method, int type) {
    return type == kGraphInterslice && !IsStressMethod(method);
}

// Starts from the struct's defaults and replaces only the names that differ. The two replacements
// never meet, because GraphsAtSliceSides is false for the stress method.
SliceGraphNames SliceGraphNamesOf(AnalysisMethod method, int type) {
    SliceGraphNames names;
    if (IsStressMethod(method)) {
        names.typeCount = kStressGraphTypes;
        names.typeBase = 365;
        names.shortTypeBase = 540;
    }
    if (GraphsAtSliceSides(method, type)) {
        names.axisBase = 420;
        names.shortAxisBase = 573;
    }
    return names;
}

// The id is the quantity's base plus the series, so series 2 of the strength graph is 532. 0 means
// that the quantity has no series names.
int SliceSeriesNameId(AnalysisMethod method, int type, int series) {
    switch (type) {
        case kGraphStrength:
            return kStrengthSeriesBase + series;
        case kGraphShearResistance:
            return kShearSeriesBase + series;
        case kGraphForceFunction:
            return IsStressMethod(method) ? 0 : kForceFunctionSeriesBase + series;
        case kGraphInterslice:
            return IsStressMethod(method) ? 0 : kIntersliceSeriesBase + series;
        default:
            return 0;
    }
}

bool BuildSliceGraphData(const SlopeResultProblem& problem, int type, int axis, SlopeGraphData& data) {
    // Cleared before the checks, so that a refused request leaves no numbers of an earlier graph
    // behind.
    data = SlopeGraphData{};
    const AnalysisMethod method = problem.data.settings.method;
    const auto& slices = problem.forces.slices;
    // The type limit depends on the method: type 12 passes for limit equilibrium but is refused
    // for the stress method, which has 12 types numbered from 0.
    if (type < 0 || type >= SliceGraphNamesOf(method, type).typeCount || axis < 0 ||
        axis >= kSliceGraphAxes || problem.viewedSlot < 0 || problem.viewedSlot >= kMethodSlots)
        return false;
    // Without slices there must be no extra side row, since SideX and SideValue would read the
    // last slice of an empty list. The result is then true with 0 rows.
    const bool sides = GraphsAtSliceSides(method, type) && !slices.empty();
    const int rows = static_cast<int>(slices.size()) + (sides ? 1 : 0);
    const int series = SeriesOf(method, type, slices);
    try {
        // Ten slices give 10 * 3 = 30 values for strength with suction, and 11 * 2 = 22 for the
        // interslice forces at the sides.
        data.x.assign(static_cast<std::size_t>(rows) * series, 0.0);
        data.y.assign(static_cast<std::size_t>(rows) * series, 0.0);
    } catch (const std::bad_alloc&) {
        data = SlopeGraphData{};
        return false;
    }
    data.rows = rows;
    data.series = series;
    double x = 0;
    for (int r = 0; r < rows; ++r) {
        // x is passed back in as the previous row's distance, so it has to live outside the loop.
        x = sides ? SideX(problem, axis, r, x) : SliceX(problem, axis, r, x);
        for (int s = 0; s < series; ++s) {
            const std::size_t at = static_cast<std::size_t>(r) * series + s;
            data.x[at] = x;
            data.y[at] = sides ? SideValue(problem, s, r) : SliceValue(problem, type, s, r);
        }
    }
    return true;
}

}  // namespace vh::slope
