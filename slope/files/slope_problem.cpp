/*
 * Creates, empties and compares slope problems, and supplies the water unit weight that a new one
 * starts with. NewSlopeProblem clears the tables through FreeSlopeProblemTables, then puts the
 * settings and single definitions back to their defaults, carrying over a few dialog choices.
 * Those values have to be read before the struct holding them is overwritten.
 */
#include "slope/files/slope_problem.h"

#include <new>

#include "framework/page/engineering_units.h"

namespace vh::slope {

namespace {

constexpr float kLeftBlockAngle = 135.0f;
constexpr float kRightBlockAngle = 45.0f;

// A block keeps its angle increments and top corner across a reset, as the dialogs left them.
void ResetBlock(SlipBlockDefinition& block, float angle) {
    const std::int32_t angleIncrements = block.angleIncrements;
    const std::int32_t topCorner = block.topCorner;
    block = SlipBlockDefinition{};
    block.startAngle = angle;
    block.endAngle = angle;
    block.angleIncrements = angleIncrements;
    block.topCorner = topCorner;
}

}  // namespace

// The length test comes before the element access because a full list of 50 points has no closing
// 0. The list {4, 7, 0, 9} counts 2: entries after the first 0 are ignored.
int PointListCount(const PointList& list) {
    int n = 0;
    while (n < kPointListLength && list[static_cast<std::size_t>(n)] != 0) ++n;
    return n;
}

// The rows are one weight converted: 9.807 kN/m3 is 9807 N over 1e6 cm3, or 9.807e-3 N/cm3, and
// 62.4 pcf over 1728 cubic inches is 0.03611 pci.
float WaterUnitWeightForUnits(int engineeringUnits, float previous) {
    using namespace vh::framework;
    switch (engineeringUnits) {
        case kUnitsMetres:
            return 9.807f;
        // Centimetres take the millimetre row's force unit: newtons per cubic centimetre.
        case kUnitsCentimetres:
            return 9.807e-3f;
        case kUnitsMillimetres:
            return 9.807e-6f;
        case kUnitsFeet:
            return 62.4f;
        case kUnitsInches:
            return 0.03611f;
        default:
            return previous != 0 ? previous : 9.807f;
    }
}

int FreeSlopeProblemTables(SlopeProblem& problem) {
    problem.shearNormalFunctions.Clear();
    problem.anisotropicFunctions.Clear();
    problem.meshNodes.Clear();
    problem.meshElements.Clear();
    problem.points.Clear();
    problem.lines.Clear();
    problem.soils.Clear();
    // The crack's points are a fixed array inside its definition, not a table, but they are point
    // numbers too and would refer to points that have just been removed.
    problem.tensionCrack.points = {};
    problem.piezometricLines.Clear();
    problem.pressureLines.Clear();
    problem.anchors.Clear();
    problem.slipSurfaces.Clear();
    problem.pressureContours.Clear();
    return 1;
}

int NewSlopeProblem(SlopeProblem& problem, int engineeringUnits) {
    try {
        FreeSlopeProblemTables(problem);
        problem.modified = false;
        problem.meshPresent = false;
        problem.dataFilePath.clear();

        SlopeProblemSettings& s = problem.settings;
        // Taken before the settings are reset, since an unknown units code falls back on the old
        // weight. The settings and the tension crack both receive the result.
        const float water = WaterUnitWeightForUnits(engineeringUnits, s.waterUnitWeight);
        s = SlopeProblemSettings{};
        s.waterUnitWeight = water;

        problem.tensionCrack = TensionCrackDefinition{};
        problem.tensionCrack.waterUnitWeight = water;

        // The grid's top corner and the radius's two top points survive the reset, like the
        // blocks' top corners.
        const std::int32_t gridTopCorner = problem.grid.corners.topCorner;
        problem.grid = SlipGridDefinition{};
        problem.grid.corners.topCorner = gridTopCorner;
        ResetBlock(problem.leftBlock, kLeftBlockAngle);
        ResetBlock(problem.rightBlock, kRightBlockAngle);
        const std::int32_t topLeft = problem.radius.topLeft;
        const std::int32_t topRight = problem.radius.topRight;
        problem.radius = SlipRadiusDefinition{};
        problem.radius.topLeft = topLeft;
        problem.radius.topRight = topRight;
        problem.axisPoint = 0;
        problem.limits = SlipSurfaceLimits{};
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
    return 1;
}

// The settings' and definitions' own comparisons cover every field, so a different saved date or
// dialog highlight is enough to make two problems differ.
bool SameSlopeProblem(const SlopeProblem& a, const SlopeProblem& b) {
    return a.points == b.points && a.lines == b.lines && a.soils == b.soils &&
           a.shearNormalFunctions == b.shearNormalFunctions &&
           a.anisotropicFunctions == b.anisotropicFunctions && a.piezometricLines == b.piezometricLines &&
           a.slipSurfaces == b.slipSurfaces && a.pressureContours == b.pressureContours &&
           a.pressureLines == b.pressureLines && a.anchors == b.anchors && a.meshNodes == b.meshNodes &&
           a.meshElements == b.meshElements && a.grid == b.grid && a.radius == b.radius &&
           a.leftBlock == b.leftBlock && a.rightBlock == b.rightBlock && a.limits == b.limits &&
           a.axisPoint == b.axisPoint && a.tensionCrack == b.tensionCrack && a.settings == b.settings &&
           a.meshPresent == b.meshPresent;
}

}  // namespace vh::slope
