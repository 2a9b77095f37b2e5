/*
 * Derives the contour quantities from the stresses, strains and properties stored at a node, and
 * spreads one of them over the problem for contouring. StressQuantityOf works on one set of values
 * and changes nothing, so it serves integration points as well as nodes. ComputeStressNodeValues
 * calls it for the nodes of each element that IsStressElementContoured accepts, writes
 * displayValue and gathers the range.
 */
#include "stress/contour/stress_quantities.h"

#include <cmath>

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fieldtables/result_field_tables.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

// The means are taken with the single-precision third the program has always used.
constexpr double kThird = 0.33333334f;

}  // namespace

// The case numbers are shared with the information rows, which map them to captions by fixed
// offsets, so renumbering a case mislabels those rows. An index outside 0 to 30 gives 0. Sums are
// done in double and narrowed once at the end.
float StressQuantityOf(const ResultNodeValues& node, int index) {
    const float* w = node.values;
    const double sx = w[kWordSx], sy = w[kWordSy], sz = w[kWordSz], txy = w[kWordTxy];
    const double u = w[kWordPorePressure];
    const double ex = w[kWordStrainX], ey = w[kWordStrainY], ez = w[kWordStrainZ], gxy = w[kWordStrainXY];
    // Centre and radius of Mohr's circle in the x-y plane. With sx 100, sy 40 and txy 40, c is 70
    // and r is 50, so the principal stresses are 120 and 20 and the maximum shear is 50.
    const double c = (sx + sy) / 2, r = std::sqrt(txy * txy + ((sy - sx) / 2) * ((sy - sx) / 2));
    // The same circle for strain, with the shear halved because gxy is the engineering shear
    // strain. With ex 0.008, ey 0.002 and gxy 0.008, e and re are both 0.005.
    const double e = (ex + ey) / 2, re = std::sqrt((gxy / 2) * (gxy / 2) + ((ey - ex) / 2) * ((ey - ex) / 2));
    double value = 0;
    switch (index) {
        case 0:
            value = w[kWordDisplacementX];
            break;
        case 1:
            value = w[kWordDisplacementY];
            break;
        case 2:
            value = sx;
            break;
        case 3:
            value = sy;
            break;
        case 4:
            value = sz;
            break;
        case 5:
            value = c + r;
            break;
        case 6:
            value = c - r;
            break;
        case 7:
            value = (sz + sy + sx) * kThird;
            break;
        case 8:
            value = sx - u;
            break;
        case 9:
            value = sy - u;
            break;
        case 10:
            value = sz - u;
            break;
        case 11:
            // Pore pressure moves the centre of the circle and leaves its radius alone, which is
            // why the shear quantities below do not subtract it.
            value = c + r - u;
            break;
        case 12:
            value = c - r - u;
            break;
        case 13:
            value = (sy + sx + sz) * kThird - u;
            break;
        case 14:
            value = txy;
            break;
        case 15:
            value = r;
            break;
        case 16:
            // The deviatoric stress, scaled so that a single normal stress returns itself: sx 100
            // with the rest 0 gives sqrt(20000) / sqrt(2) = 100.
            value = std::sqrt(6 * txy * txy + (sz - sx) * (sz - sx) + (sy - sz) * (sy - sz) +
                              (sx - sy) * (sx - sy)) /
                    std::sqrt(2.0);
            break;
        case 17:
            value = u;
            break;
        case 18:
            value = ex;
            break;
        case 19:
            value = ey;
            break;
        case 20:
            value = ez;
            break;
        case 21:
            value = gxy;
            break;
        case 22:
            value = e + re;
            break;
        case 23:
            value = e - re;
            break;
        case 24:
            // The diameter, not the radius, since this is an engineering shear strain like gxy.
            value = 2 * re;
            break;
        case 25:
            value = ez + ey + ex;
            break;
        case 26:
            // Same form as the deviatoric stress, with gxy / 2 in place of txy; the constant is 1
            // / sqrt(2).
            value = std::sqrt(6 * (gxy / 2) * (gxy / 2) + (ez - ex) * (ez - ex) + (ey - ez) * (ey - ez) +
                              (ex - ey) * (ex - ey)) *
                    0.7071067811865476;
            break;
        case 27:
            value = w[kWordPoissonsRatio];
            break;
        case 28:
            value = w[kWordUndrainedStrength];
            break;
        case 29:
            value = w[kWordVoidRatio];
            break;
        case 30:
            value = w[kWordTangentModulus];
            break;
        default:
            break;
    }
    return static_cast<float>(value);
}

// The bounds are tested before each table is read. An element without an entry in the stress
// tables counts as inactive, and the shared test is asked last.
bool IsStressElementContoured(const ResultProblem& problem, const StressResultTables& tables, std::size_t e,
                              bool infiniteElementsShown) {
    if (e >= problem.elements.size() || problem.elements[e].number == 0) return false;
    if (e >= tables.elements.size() || tables.elements[e].active == 0) return false;
    return IsElementContoured(problem.elements[e], problem.materials, infiniteElementsShown);
}

int ComputeStressNodeValues(ResultProblem& problem, const StressResultTables& tables, int index,
                            bool infiniteElementsShown, float& min, float& max) {
    if (index < 0 || index >= kStressContourQuantityCount) return 0;
    // Starting values no ordinary result reaches. If low is still unchanged after the loop, no
    // node was valued: the result is 0 and the caller's min and max are left untouched.
    float low = 1.0e30f, high = -1.0e30f;
    const std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
    for (std::size_t e = 0; e < problem.elements.size(); ++e) {
        if (!IsStressElementContoured(problem, tables, e, infiniteElementsShown)) continue;
        // Node numbers count from 1, so number 5 is entry 4, and 0 or less marks no node. A node
        // shared by several elements is simply given the same value again. Nodes outside the
        // contoured elements keep their earlier displayValue and do not widen the range.
        for (const std::int32_t n : problem.elements[e].nodes) {
            if (n <= 0 || static_cast<std::size_t>(n) > problem.nodes.size() ||
                static_cast<std::size_t>(n) > nodeValues.size())
                continue;
            const float value = StressQuantityOf(nodeValues[static_cast<std::size_t>(n - 1)], index);
            problem.nodes[static_cast<std::size_t>(n - 1)].displayValue = value;
            if (value < low) low = value;
            if (value > high) high = value;
        }
    }
    if (low == 1.0e30f) return 0;
    min = low;
    max = high;
    return 1;
}

}  // namespace vh::stress
