// Verify's checks along the point lists: vertical and undercutting segments, the surface pressure lines
// and the tension-crack line against the ground, and the soil lines' order from the top down.
#include <algorithm>

#include "definecore/verifycore/verify_log.h"
#include "slope/define/verify/point_geometry.h"
#include "slope/define/verify/slope_verify.h"
#include "slope/define/verify/slope_verify_log.h"
#include "slope/define/verify/verify_texts.h"
#include "slope/files/segment_intersection.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

using vh::definecore::VerifyLog;

// The first four ids are step captions, logged as a group of checks begins.
constexpr int kCheckingSegments = 1066;
constexpr int kCheckingPressureLines = 2773;
constexpr int kCheckingCrackLine = 2774;
constexpr int kCheckingOrder = 1067;
constexpr int kVerticalBetween = 1381;
constexpr int kUndercutsFrom = 1373;
constexpr int kAndPoint = 1396;
constexpr int kToPoint = 1394;
constexpr int kVerticalEnd = 1397;
constexpr int kUndercutEnd = 1395;
constexpr int kOverlaps = 1387;
constexpr int kExtendsBeyondSoil1 = 1388;
constexpr int kPointBelowSoil1 = 1389;
constexpr int kLineBelowSoil1 = 1391;
constexpr int kCrackVertical = 1406;
constexpr int kCrackUndercuts = 1407;
constexpr int kCrackLine = 1408;
constexpr int kCrackPointAbove = 1409;
constexpr int kCrackLineAbove = 1410;
constexpr int kOrderLine = 1374;
constexpr int kLiesAboveLine = 1375;
constexpr int kLinesCannotCross = 1376;

// The points of a list up to its first 0 (all there: the purge ran before).
std::vector<const SlopePointRecord*> PointsOf(const SlopeProblem& problem, const PointList& list) {
    std::vector<const SlopePointRecord*> out;
    for (std::int32_t n : list) {
        // A missing point ends the result as a 0 does; it is not skipped. That keeps out[i] the
        // point numbered list[i], which FirstBadPair and TestAgainstGround rely on when they
        // report a number from the list.
        const SlopePointRecord* p = n != 0 ? problem.points.Find(n) : nullptr;
        if (!p) break;
        out.push_back(p);
    }
    return out;
}

// The first pair a, b of the list with x(a) >= x(b): 1 vertical, 2 undercut, 0 none.
int FirstBadPair(const SlopeProblem& problem, const PointList& list, std::int32_t& a, std::int32_t& b) {
    const std::vector<const SlopePointRecord*> p = PointsOf(problem, list);
    // For x values 0, 5, 5, 3 the second and third points are returned as vertical, and the
    // undercut after them is not reached. On a return of 0, a and b hold the last pair compared
    // and mean nothing.
    for (std::size_t i = 1; i < p.size(); ++i) {
        a = list[i - 1];
        b = list[i];
        if (p[i - 1]->x == p[i]->x) return 1;
        if (p[i - 1]->x > p[i]->x) return 2;
    }
    return 0;
}

// Logs at most one finding for a list. The result tells whether to go on, not whether the list is
// good: it is 1 for a list in order and also after a finding, unless the user stopped.
int VerifyPointListAscending(const SlopeProblem& problem, int number, const PointList& list, int kind,
                             VerifyLog& log) {
    std::int32_t a = 0, b = 0;
    switch (FirstBadPair(problem, list, a, b)) {
        case 1:
            return LogSlopeVerifyErrorTriple(log, number, a, b, kind, kVerticalBetween, kAndPoint,
                                             kVerticalEnd);
        case 2:
            return LogSlopeVerifyErrorTriple(log, number, a, b, kind, kUndercutsFrom, kToPoint, kUndercutEnd);
        default:
            return 1;
    }
}

template <class Record>
int VerifyTableAscending(const SlopeProblem& problem, const ProblemTable<Record>& table, int kind,
                         VerifyLog& log) {
    // Free slots (number 0) and lists without points are passed over.
    for (const Record& r : table.Slots())
        if (r.number != 0 && r.points[0] != 0 &&
            !VerifyPointListAscending(problem, r.number, r.points, kind, log))
            return 0;
    return 1;
}

// Two surface pressure lines overlap when an end of one lies strictly within the other. Every ordered
// pair is tested, so a line lying wholly inside another is found as well.
int VerifyPressureLineOverlaps(const SlopeProblem& problem, VerifyLog& log) {
    const auto& lines = problem.pressureLines.Slots();
    for (const PressureLineRecord& a : lines) {
        const std::vector<const SlopePointRecord*> pa = PointsOf(problem, a.points);
        if (a.number == 0 || pa.empty()) continue;
        for (const PressureLineRecord& b : lines) {
            const std::vector<const SlopePointRecord*> pb = PointsOf(problem, b.points);
            if (b.number == 0 || b.number == a.number || pb.empty()) continue;
            // Taking the ends as the lowest and highest x presumes a list that runs from left to
            // right.
            const float lo = pb.front()->x, hi = pb.back()->x;
            // Strict at both ends, so lines over 0 to 10 and 10 to 20 may meet. Lines over 0 to 10
            // and 5 to 15 are logged twice, once from either side; one over 2 to 4 inside 0 to 10
            // is logged once.
            const auto within = [lo, hi](float x) { return lo < x && x < hi; };
            if ((within(pa.front()->x) || within(pa.back()->x)) &&
                !LogSlopeVerifyErrorPair(log, a.number, b.number, verifytext::kPressureLine, kOverlaps, 0))
                return 0;
        }
    }
    return 1;
}

// Compares exactly, without a tolerance.
bool SamePlace(float x, float y, const SlopePointRecord& p) {
    return x == p.x && y == p.y;
}

// How a line of points meets the ground line: the pressure lines must stay on or above it, the crack
// line on or below it. The first point found on the wrong side (its number), else whether a segment
// crosses to the wrong side.
struct GroundFinding {
    // 0 means no point was found, which is free for that use because 0 ends a point list and so
    // never numbers a point.
    std::int32_t point = 0;
    bool crossing = false;
};

GroundFinding TestAgainstGround(const SlopeProblem& problem, const PointList& list, const PointList& ground,
                                bool mustBeAbove) {
    // Walks the line from its first point and, for a ground segment in reach, tests the point and
    // then the stretch leading to it. The walk returns at the first finding, so a crossing early
    // in the line hides a later point on the wrong side, and point and crossing are never set
    // together.
    const std::vector<const SlopePointRecord*> p = PointsOf(problem, list);
    const std::vector<const SlopePointRecord*> g = PointsOf(problem, ground);
    const auto wrongSide = [mustBeAbove](const SlopePointRecord& q, const SlopePointRecord& s0,
                                         const SlopePointRecord& s1) {
        return mustBeAbove ? LiesBelowSegment(q, s0, s1) : LiesAboveSegment(q, s0, s1);
    };
    // At or beyond both ends of the segment on the right side: that segment of the line cannot cross.
    const auto clear = [mustBeAbove](const SlopePointRecord& q, const SlopePointRecord& s0,
                                     const SlopePointRecord& s1) {
        // For a line that must stay above a ground segment with ends at heights 10 and 12, two
        // neighbouring points at 12 or higher need no intersection test; touching is allowed.
        return mustBeAbove ? q.y >= s0.y && q.y >= s1.y : q.y <= s0.y && q.y <= s1.y;
    };
    for (std::size_t k = 0; k < p.size(); ++k) {
        const SlopePointRecord& pk = *p[k];
        // The first point stands in as its own predecessor, which makes the range test below look
        // at its x alone.
        const SlopePointRecord& prev = *p[k == 0 ? 0 : k - 1];
        for (std::size_t j = 0; j + 1 < g.size(); ++j) {
            const SlopePointRecord& s0 = *g[j];
            const SlopePointRecord& s1 = *g[j + 1];
            // Passes over ground segments outside the x range from prev to pk. With prev at 4 and
            // pk at 9, a segment over 0 to 3 is skipped, while those over 3 to 6 and 6 to 12 are
            // tested.
            if (!(s0.x <= pk.x && prev.x <= s1.x)) continue;
            // A point shared with the ground, known by its number, is on it and cannot be on the
            // wrong side. The test of pk.x against s1.x, with s0.x already checked above, gives
            // the side functions the x order they require.
            if (list[k] != ground[j] && list[k] != ground[j + 1] && pk.x <= s1.x && wrongSide(pk, s0, s1))
                return {list[k], false};
            // No stretch leads to the first point, so the crossing test starts with the second.
            if (k == 0 || (clear(prev, s0, s1) && clear(pk, s0, s1))) continue;
            float x = 0, y = 0;
            // Touching the ground at pk is not judged yet: in the next round pk is prev, and the
            // direction taken from there decides.
            if (!IntersectSegments(prev.x, prev.y, pk.x, pk.y, s0.x, s0.y, s1.x, s1.y, x, y, false, false) ||
                SamePlace(x, y, pk))
                continue;
            // A meeting at neither end of the stretch counts as a crossing at once.
            if (!SamePlace(x, y, prev)) return {0, true};
            // Leaving the ground at the start of the segment: it counts when the line heads to the wrong
            // side of the ground segment.
            const double turn = (static_cast<double>(pk.y) - prev.y) * (static_cast<double>(s1.x) - s0.x) -
                                (static_cast<double>(pk.x) - prev.x) * (static_cast<double>(s1.y) - s0.y);
            // With ground from (0,0) to (10,0) and a stretch from (0,0) to (20,-5), turn is -5 *
            // 10 - 20 * 0 = -50: the line dips below, though pk lies too far right for the point
            // test. A meeting at s1 is left to the next ground segment, which starts there.
            if (!SamePlace(x, y, s1) && (mustBeAbove ? turn < 0 : turn > 0)) return {0, true};
        }
    }
    return {};
}

const LineRecord* GroundLine(const SlopeProblem& problem) {
    const LineRecord* line1 = problem.lines.Find(1);
    return line1 && PointListCount(line1->points) >= 2 ? line1 : nullptr;
}

int VerifyPressureLinesOnGround(const SlopeProblem& problem, VerifyLog& log) {
    const LineRecord* ground = GroundLine(problem);
    if (!ground) return 1;
    const std::vector<const SlopePointRecord*> g = PointsOf(problem, ground->points);
    // GroundLine goes by the entries in the list, while PointsOf ends at a missing point, so g can
    // still be too short to form a segment.
    if (g.size() < 2) return 1;
    for (const PressureLineRecord& r : problem.pressureLines.Slots()) {
        if (r.number == 0 || r.points[0] == 0) continue;
        const int count = PointListCount(r.points);
        // A single point has no segment to test, so this message takes the place of the other
        // checks on the line.
        if (count == 1) {
            if (!LogSlopeVerifyErrorText(log, r.number, verifytext::kPressureLine, verifytext::kOnlyOnePoint))
                return 0;
            continue;
        }
        const std::vector<const SlopePointRecord*> p = PointsOf(problem, r.points);
        if (p.size() < 2) continue;
        // Over ground from x 0 to 100, a line starting at -5 is logged with its first point, and
        // one starting at exactly 0 is accepted. The right end is tested the same way.
        if (p.front()->x < g.front()->x &&
            !LogSlopeVerifyErrorPair(log, r.number, r.points[0], verifytext::kPressureLine,
                                     verifytext::kPointOf, kExtendsBeyondSoil1))
            return 0;
        if (p.back()->x > g.back()->x &&
            !LogSlopeVerifyErrorPair(log, r.number, r.points[count - 1], verifytext::kPressureLine,
                                     verifytext::kPointOf, kExtendsBeyondSoil1))
            return 0;
        // Runs even after a finding about the ends, so one pressure line can be logged for
        // reaching too far and for lying too low.
        const GroundFinding f = TestAgainstGround(problem, r.points, ground->points, true);
        if (f.point != 0 && !LogSlopeVerifyErrorPair(log, r.number, f.point, verifytext::kPressureLine,
                                                     verifytext::kPointOf, kPointBelowSoil1))
            return 0;
        // A crossing belongs to a stretch between points, so the message names the line and no
        // point.
        if (f.crossing && !LogSlopeVerifyErrorText(log, r.number, verifytext::kPressureLine, kLineBelowSoil1))
            return 0;
    }
    return 1;
}

int VerifyCrackLine(const SlopeProblem& problem, VerifyLog& log) {
    const PointList& crack = problem.tensionCrack.points;
    std::int32_t a = 0, b = 0;
    // A bad pair is logged and the checks go on; the ground tests below still run unless the user
    // stopped.
    switch (FirstBadPair(problem, crack, a, b)) {
        case 1:
            if (!LogSlopeVerifyErrorPair(log, a, b, kCrackVertical, kAndPoint, kVerticalEnd)) return 0;
            break;
        case 2:
            if (!LogSlopeVerifyErrorPair(log, a, b, kCrackUndercuts, kToPoint, kUndercutEnd)) return 0;
            break;
        default:
            break;
    }
    const LineRecord* ground = GroundLine(problem);
    if (!ground) return 1;
    // There is one crack line in the problem, so -1 keeps a number out of the message.
    if (PointListCount(crack) == 1)
        return LogSlopeVerifyErrorText(log, -1, kCrackLine, verifytext::kOnlyOnePoint);
    // False turns the test around: the crack line is at fault where it rises above the ground.
    const GroundFinding f = TestAgainstGround(problem, crack, ground->points, false);
    if (f.point != 0)
        return LogSlopeVerifyErrorText(log, f.point, verifytext::kCrackPointOf, kCrackPointAbove);
    if (f.crossing) return LogSlopeVerifyErrorText(log, -1, kCrackLine, kCrackLineAbove);
    return 1;
}

// Soil lines run from the top down: line n may not start or end above line n - 1.
int VerifyLinesDescending(const SlopeProblem& problem, VerifyLog& log) {
    const LineRecord* previous = nullptr;
    for (const LineRecord& line : problem.lines.Slots()) {
        if (line.number == 0 || line.points[0] == 0) continue;
        if (!problem.points.Find(line.points[0])) continue;
        if (!problem.points.Find(line.points[PointListCount(line.points) - 1])) return 1;
        if (previous) {
            // Finding a point here needs no null test, because both ends of line and of previous
            // were looked up before.
            const auto y = [&problem](const PointList& l, bool last) {
                return problem.points.Find(l[last ? PointListCount(l) - 1 : 0])->y;
            };
            if ((y(previous->points, false) < y(line.points, false) ||
                 y(previous->points, true) < y(line.points, true)) &&
                !LogSlopeVerifyErrorPair(log, line.number, previous->number, kOrderLine, kLiesAboveLine,
                                         kLinesCannotCross))
                return 0;
        }
        previous = &line;
    }
    return 1;
}

}  // namespace

// The steps are chained so that a 0, which means the user stopped, skips whatever follows; a
// logged finding alone does not end the chain. Vertical and undercutting segments are looked for
// first, as the later comparisons take the lists to run from left to right.
int VerifySegmentsAndOrder(const SlopeProblem& problem, VerifyLog& log) {
    if (!log.StepCaption(kCheckingSegments) ||
        !VerifyTableAscending(problem, problem.lines, verifytext::kLine, log) ||
        !VerifyTableAscending(problem, problem.slipSurfaces, verifytext::kSlipSurfaceLine, log) ||
        !VerifyTableAscending(problem, problem.pressureContours, verifytext::kContourLine, log) ||
        !VerifyTableAscending(problem, problem.piezometricLines, verifytext::kPiezometricLine, log) ||
        !VerifyTableAscending(problem, problem.pressureLines, verifytext::kPressureLine, log))
        return 0;
    if (!log.StepCaption(kCheckingPressureLines) || !VerifyPressureLineOverlaps(problem, log) ||
        !VerifyPressureLinesOnGround(problem, log))
        return 0;
    // The crack line's points are checked only while the option is Line; under another option they
    // may stay in the problem without being looked at.
    if (problem.tensionCrack.option == TensionCrackOption::Line && problem.tensionCrack.points[0] != 0 &&
        (!log.StepCaption(kCheckingCrackLine) || !VerifyCrackLine(problem, log)))
        return 0;
    return log.StepCaption(kCheckingOrder) && VerifyLinesDescending(problem, log);
}

}  // namespace vh::slope
