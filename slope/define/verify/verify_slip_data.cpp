// Verify's checks of the slip-surface search: limits, fully specified surfaces against the ground, the
// angles and corners of the grid and blocks, the radius, the blocks' overlap and the crack angle. The
// corner definitions are put in their order here, so the solver reads one shape whatever was drawn.
#include <algorithm>

#include "definecore/verifycore/verify_log.h"
#include "framework/page/page_state.h"
#include "slope/define/geometry/grid_corners.h"
#include "slope/define/geometry/slip_corners.h"
#include "slope/define/verify/point_geometry.h"
#include "slope/define/verify/slope_verify.h"
#include "slope/define/verify/slope_verify_log.h"
#include "slope/define/verify/verify_texts.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

using vh::definecore::VerifyLog;

constexpr int kCheckingSlipData = 1065;
constexpr int kNoSurfaceWithinLimits = 1405;
constexpr int kNoAxisPoint = 1377;
constexpr int kNoSpecifiedSurface = 1369;
constexpr int kLiesBelowSoil1 = 1389;
constexpr int kGridPointZero = 1370;
constexpr int kBlockPointZero = 1392;
constexpr int kRadiusPointZero = 1371;
constexpr int kBlocksOverlap = 1393;
constexpr int kCrackAndGridAngle = 2760;
constexpr int kLeftProjection = 2763;
constexpr int kRightProjection = 2764;
constexpr int kLeftBlock = 2765;
constexpr int kRightBlock = 2766;
constexpr int kTensionCrack = 2767;
constexpr int kActiveLeftToRight = 1734;
constexpr int kPassiveRightToLeft = 1735;
constexpr int kPassiveLeftToRight = 1736;
constexpr int kActiveRightToLeft = 1737;

// The angle ranges of the active (left) and passive (right) side by the direction of movement, with the
// message that names the range.
struct AngleRange {
    float low, high;
    int message;
    bool Holds(float angle) const { return angle >= low && angle <= high; }
};

AngleRange ActiveRange(int direction) {
    return direction == 0 ? AngleRange{100, 135, kActiveLeftToRight}
                          : AngleRange{120, 180, kActiveRightToLeft};
}

AngleRange PassiveRange(int direction) {
    return direction == 0 ? AngleRange{0, 60, kPassiveLeftToRight} : AngleRange{45, 80, kPassiveRightToLeft};
}

// The line the fully specified surfaces must not pass under: the crack line when it is drawn, else soil
// line 1; null with neither.
const PointList* ReferenceLine(const SlopeProblem& problem) {
    if (problem.tensionCrack.option == TensionCrackOption::Line &&
        PointListCount(problem.tensionCrack.points) >= 2)
        return &problem.tensionCrack.points;
    const LineRecord* line1 = problem.lines.Find(1);
    return line1 && PointListCount(line1->points) >= 2 ? &line1->points : nullptr;
}

// The first of the two ends of the surface that lies below the reference line, or 0.
std::int32_t EndBelow(const SlopeProblem& problem, const PointList& surface, const PointList& reference) {
    const int count = PointListCount(surface), segments = PointListCount(reference) - 1;
    for (std::int32_t number : {surface[0], surface[count - 1]}) {
        const SlopePointRecord* p = problem.points.Find(number);
        if (!p) continue;
        for (int j = 0; j < segments; ++j) {
            const SlopePointRecord* s0 = problem.points.Find(reference[j]);
            const SlopePointRecord* s1 = problem.points.Find(reference[j + 1]);
            if (!s0 || !s1 || number == reference[j] || number == reference[j + 1]) continue;
            if (s0->x <= p->x && p->x <= s1->x && LiesBelowSegment(*p, *s0, *s1)) return number;
        }
    }
    return 0;
}

int VerifyFullySpecified(const SlopeProblem& problem, VerifyLog& log) {
    if (!problem.points.Find(problem.axisPoint) && !LogSlopeVerifyErrorText(log, -1, kNoAxisPoint, 0))
        return 0;
    const auto& surfaces = problem.slipSurfaces.Slots();
    if (std::none_of(surfaces.begin(), surfaces.end(),
                     [](const SpecifiedSlipSurface& s) { return s.number != 0 && s.points[0] != 0; }) &&
        !LogSlopeVerifyErrorText(log, -1, kNoSpecifiedSurface, 0))
        return 0;
    const PointList* reference = ReferenceLine(problem);
    if (!reference) return 1;
    for (const SpecifiedSlipSurface& s : surfaces) {
        if (s.number == 0 || s.points[0] == 0) continue;
        if (PointListCount(s.points) == 1) {
            if (!LogSlopeVerifyErrorText(log, s.number, verifytext::kSlipSurfaceLine,
                                         verifytext::kOnlyOnePoint))
                return 0;
        } else if (const std::int32_t p = EndBelow(problem, s.points, *reference); p != 0) {
            if (!LogSlopeVerifyErrorPair(log, s.number, p, verifytext::kSlipSurfaceLine, verifytext::kPointOf,
                                         kLiesBelowSoil1))
                return 0;
        }
    }
    return 1;
}

// A corner on another makes that edge of no length, and an edge without increments has no length.
void CollapseEmptyEdges(SlipBlockDefinition& b) {
    if (b.upperLeft == b.lowerLeft) b.yIncrements = 0;
    if (b.yIncrements == 0) b.upperLeft = b.lowerLeft;
    if (b.lowerRight == b.lowerLeft) b.xIncrements = 0;
    if (b.xIncrements == 0) b.lowerRight = b.lowerLeft;
}

int VerifyCorners(SlopeProblem& problem, SlipBlockDefinition& b, int zeroMessage, VerifyLog& log) {
    if (b.upperLeft == 0 || b.lowerLeft == 0 || b.lowerRight == 0)
        return LogSlopeVerifyErrorText(log, -1, zeroMessage, 0);
    CollapseEmptyEdges(b);
    NormalizeGridCorners(problem, b, true);
    return 1;
}

int VerifyGrid(SlopeProblem& problem, VerifyLog& log) {
    const int direction = problem.settings.direction;
    const SlipGridDefinition& g = problem.grid;
    if (g.useActiveAngle && !ActiveRange(direction).Holds(g.activeAngle) &&
        !LogSlopeVerifyErrorText(log, -1, kLeftProjection, ActiveRange(direction).message))
        return 0;
    if (g.usePassiveAngle && !PassiveRange(direction).Holds(g.passiveAngle) &&
        !LogSlopeVerifyErrorText(log, -1, kRightProjection, PassiveRange(direction).message))
        return 0;
    return VerifyCorners(problem, problem.grid.corners, kGridPointZero, log);
}

int VerifyBlock(SlopeProblem& problem, SlipBlockDefinition& b, int side, int direction, VerifyLog& log) {
    const AngleRange range = side == 0 ? ActiveRange(direction) : PassiveRange(direction);
    if ((!range.Holds(b.startAngle) || !range.Holds(b.endAngle)) &&
        !LogSlopeVerifyErrorText(log, -1, side == 0 ? kLeftBlock : kRightBlock, range.message))
        return 0;
    return VerifyCorners(problem, b, kBlockPointZero, log);
}

// The radius keeps its four corners as two lines of radii at most; the corners the solver starts from
// follow the corners as they now stand.
int VerifyRadius(SlopeProblem& problem, VerifyLog& log) {
    SlipRadiusDefinition& r = problem.radius;
    if (r.upperLeft == 0 || r.upperRight == 0 || r.lowerLeft == 0 || r.lowerRight == 0)
        return LogSlopeVerifyErrorText(log, -1, kRadiusPointZero, 0);
    if (r.increments == 0) {
        r.lowerLeft = r.upperLeft;
        r.lowerRight = r.upperRight;
    } else if (r.upperLeft == r.lowerLeft) {
        r.upperRight = r.lowerRight;
        r.increments = 0;
    } else if (r.upperRight == r.lowerRight) {
        r.upperLeft = r.lowerLeft;
        r.increments = 0;
    }
    if (r.upperLeft == r.upperRight)
        r.lowerLeft = r.lowerRight;
    else if (r.lowerLeft == r.lowerRight)
        r.upperLeft = r.upperRight;
    const std::int32_t corners[4] = {r.upperLeft, r.lowerLeft, r.lowerRight, r.upperRight};
    FindTopCornerPoints(problem, corners, 4, r.topLeft, r.topRight);
    return 1;
}

// The page x of a block's four corners, the fourth completing its parallelogram.
std::array<int, 4> BlockPageX(const SlopeProblem& problem, const SlipBlockDefinition& b) {
    const SlopePointRecord& ul = *problem.points.Find(b.upperLeft);
    const SlopePointRecord& ll = *problem.points.Find(b.lowerLeft);
    const SlopePointRecord& lr = *problem.points.Find(b.lowerRight);
    const auto x = [](float wx, float wy) { return vh::framework::WorldToPage(wx, wy, 1).x; };
    return {x(ul.x, ul.y), x(ll.x, ll.y), x(lr.x, lr.y), x(ul.x + lr.x - ll.x, ul.y + lr.y - ll.y)};
}

bool BlockCornersExist(const SlopeProblem& problem, const SlipBlockDefinition& b) {
    return problem.points.Find(b.upperLeft) && problem.points.Find(b.lowerLeft) &&
           problem.points.Find(b.lowerRight);
}

int VerifyBlocksApart(const SlopeProblem& problem, VerifyLog& log) {
    if (!BlockCornersExist(problem, problem.leftBlock) || !BlockCornersExist(problem, problem.rightBlock))
        return 1;
    const std::array<int, 4> left = BlockPageX(problem, problem.leftBlock);
    const std::array<int, 4> right = BlockPageX(problem, problem.rightBlock);
    if (*std::min_element(right.begin(), right.end()) > *std::max_element(left.begin(), left.end())) return 1;
    return LogSlopeVerifyErrorText(log, -1, kBlocksOverlap, 0);
}

int VerifyCrackAngle(const SlopeProblem& problem, VerifyLog& log) {
    const int direction = problem.settings.direction;
    const SlipGridDefinition& g = problem.grid;
    const bool gridAngleOnCrackSide = direction == 0 ? g.useActiveAngle != 0 : g.usePassiveAngle != 0;
    if (problem.settings.slipOption == SlipSurfaceOption::GridAndRadius && gridAngleOnCrackSide &&
        !LogSlopeVerifyErrorText(log, -1, kCrackAndGridAngle, 0))
        return 0;
    // The crack opens on the active side: left to right its angle is an active one, right to left a
    // passive one.
    const AngleRange range = direction == 0 ? ActiveRange(0) : PassiveRange(1);
    if (!range.Holds(problem.tensionCrack.angle))
        return LogSlopeVerifyErrorText(log, -1, kTensionCrack, range.message);
    return 1;
}

}  // namespace

int VerifySlipSurfaceData(SlopeProblem& problem, VerifyLog& log) {
    if (!log.StepCaption(kCheckingSlipData)) return 0;
    const SlipSurfaceLimits& limits = problem.limits;
    if (limits.specified && limits.rightX <= limits.leftX &&
        !LogSlopeVerifyErrorText(log, -1, kNoSurfaceWithinLimits, 0))
        return 0;
    const SlipSurfaceOption option = problem.settings.slipOption;
    const int direction = problem.settings.direction;
    if (option == SlipSurfaceOption::FullySpecified && !VerifyFullySpecified(problem, log)) return 0;
    if (option == SlipSurfaceOption::GridAndRadius &&
        (!VerifyGrid(problem, log) || !VerifyRadius(problem, log)))
        return 0;
    if (option == SlipSurfaceOption::BlockSpecified &&
        (!VerifyBlock(problem, problem.leftBlock, 0, direction, log) ||
         !VerifyBlock(problem, problem.rightBlock, 1, direction, log) || !VerifyBlocksApart(problem, log)))
        return 0;
    if (problem.tensionCrack.option == TensionCrackOption::Angle && !VerifyCrackAngle(problem, log)) return 0;
    return 1;
}

}  // namespace vh::slope
