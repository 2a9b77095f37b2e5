// The repairs and the checks of Verify over the tables as a whole: list order, soils and their lines,
// sizes, the coordinate range and the edges of the geometry.
#include <algorithm>
#include <new>

#include "definecore/verifycore/data_range.h"
#include "definecore/verifycore/verify_log.h"
#include "slope/define/verify/slope_verify.h"
#include "slope/define/verify/slope_verify_log.h"
#include "slope/define/verify/verify_texts.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

constexpr int kNoLineForSoil = 1360;
constexpr int kTooManyPoints = 1361;
constexpr int kTooManySoils = 1362;
constexpr int kTooManyContours = 1364;
constexpr int kTooManyHeadPoints = 1365;
constexpr int kTooManyPressurePoints = 1366;
constexpr int kTooManyRuPoints = 1367;
constexpr int kTooManySlices = 1379;
constexpr int kLossOfPrecision = 1411;
constexpr int kNotAtEdge = 1385;
constexpr int kCrackNotDefined = 1412;

// The highest slice count that passes: 150 is accepted and 151 is reported.
constexpr int kMaxVerifiedSlices = 150;
// Applies separately to the points flagged for head, for pressure and for ru, so 50 of each pass
// together.
constexpr int kMaxGridPoints = 50;

// A record number of 0 marks an empty slot. Count() takes in such slots, so the two counts differ
// as soon as a table has gaps.
template <class Record>
int UsedCount(const ProblemTable<Record>& table) {
    return static_cast<int>(std::count_if(table.Slots().begin(), table.Slots().end(),
                                          [](const Record& r) { return r.number != 0; }));
}

// The last point number of a list (before its first 0), or 0.
std::int32_t LastEntry(const PointList& list) {
    const int count = PointListCount(list);
    return count > 0 ? list[count - 1] : 0;
}

// left and right mean something only once any is true; until then their zeros are not coordinates.
struct Edges {
    bool any = false;
    float left = 0, right = 0;
};

// Only the soil lines set the edges. A line is read up to its first 0 or its first number without
// a point record, and whatever follows in that list does not count.
Edges GeometryEdges(const SlopeProblem& problem) {
    Edges e;
    for (const LineRecord& line : problem.lines.Slots()) {
        if (line.number == 0) continue;
        for (std::int32_t n : line.points) {
            const SlopePointRecord* p = n != 0 ? problem.points.Find(n) : nullptr;
            if (!p) break;
            // The first point found sets both edges. Starting from the initial zeros instead would
            // give a geometry from x = 10 to x = 50 a left edge of 0.
            e.left = e.any ? std::min(e.left, p->x) : p->x;
            e.right = e.any ? std::max(e.right, p->x) : p->x;
            e.any = true;
        }
    }
    return e;
}

// The point of the list that does not reach its edge, or 0.
std::int32_t PointOffEdge(const SlopeProblem& problem, const PointList& list, const Edges& edges) {
    // The first entry is taken as the left end and the last as the right end, so the list must
    // already run left to right. With edges 0 and 40, a list running from 40 to 0 would be
    // reported at its first point. An empty list, or one whose first point is missing, gives 0.
    const SlopePointRecord* first = list[0] != 0 ? problem.points.Find(list[0]) : nullptr;
    if (!first) return 0;
    // The exact comparison works because the edges are unchanged copies of point coordinates. When
    // both ends are off, only the left one is returned.
    if (first->x != edges.left) return list[0];
    const std::int32_t last = LastEntry(list);
    const SlopePointRecord* p = problem.points.Find(last);
    return p && p->x != edges.right ? last : 0;
}

// An end off its edge is logged and the loop goes on to the next record; 0 comes back only when
// the log call itself returns 0.
template <class Record>
int CheckEdgesOf(const SlopeProblem& problem, const ProblemTable<Record>& table, int kind, const Edges& edges,
                 vh::definecore::VerifyLog& log) {
    for (const Record& r : table.Slots()) {
        if (r.number == 0) continue;
        if (const std::int32_t p = PointOffEdge(problem, r.points, edges); p != 0)
            if (!LogSlopeVerifyErrorPair(log, r.number, p, kind, verifytext::kPointOf, kNotAtEdge)) return 0;
    }
    return 1;
}

}  // namespace

// Compares the two ends only and reverses the whole list, so points in between are never sorted by
// x. Returns 1 when the list was turned; equal x at both ends, fewer than two points or a missing
// end point leave it alone.
int OrderPointsLeftToRight(const SlopeProblem& problem, PointList& list) {
    const int count = PointListCount(list);
    if (count < 2) return 0;
    const SlopePointRecord* first = problem.points.Find(list[0]);
    const SlopePointRecord* last = problem.points.Find(list[count - 1]);
    if (!first || !last || !(first->x > last->x)) return 0;
    // Just the used entries are turned, so the closing zeros stay behind them: 7, 3, 9, 0 becomes
    // 9, 3, 7, 0.
    std::reverse(list.begin(), list.begin() + count);
    return 1;
}

// PointOffEdge relies on this order, and so does the search for surface ends below the ground,
// which matches a segment only when its first point is not right of its second.
void OrderAllPointLists(SlopeProblem& problem) {
    for (LineRecord& r : problem.lines.Slots()) OrderPointsLeftToRight(problem, r.points);
    for (PressureLineRecord& r : problem.pressureLines.Slots()) OrderPointsLeftToRight(problem, r.points);
    for (PiezometricLineRecord& r : problem.piezometricLines.Slots())
        OrderPointsLeftToRight(problem, r.points);
    for (PressureContourRecord& r : problem.pressureContours.Slots())
        OrderPointsLeftToRight(problem, r.points);
    OrderPointsLeftToRight(problem, problem.tensionCrack.points);
    for (SpecifiedSlipSurface& r : problem.slipSurfaces.Slots()) OrderPointsLeftToRight(problem, r.points);
}

int VerifySoilLines(SlopeProblem& problem, vh::definecore::VerifyLog& log) {
    const int soils = problem.soils.Count();
    for (int s = 1; s <= soils; ++s) {
        const SlopeSoilRecord& soil = problem.soils.Slot(s);
        if (soil.number == 0) continue;
        const LineRecord* line = problem.lines.Find(s);
        if (!line || line->points[0] == 0)
            if (!LogSlopeVerifyErrorText(log, soil.number, kNoLineForSoil, 0)) return 0;
    }
    return 1;
}

// Soil n and line n stay paired: a line moves with the soil of its slot, and lines whose soil is gone
// go with it. Built aside and swapped in, so a lack of memory leaves both tables as they were.
int CompactSoilsAndLines(SlopeProblem& problem) {
    try {
        std::vector<SlopeSoilRecord> soils;
        std::vector<LineRecord> lines(
            problem.lines.Slots().begin(),
            problem.lines.Slots().begin() + std::min(problem.lines.Count(), UsedCount(problem.soils)));
        for (int s = 1; s <= problem.soils.Count(); ++s) {
            const SlopeSoilRecord& soil = problem.soils.Slot(s);
            if (soil.number == 0) continue;
            soils.push_back(soil);
            const int out = static_cast<int>(soils.size());
            soils.back().number = out;
            if (s <= problem.lines.Count()) {
                lines[out - 1] = problem.lines.Slot(s);
                lines[out - 1].number = out;
            }
        }
        lines.resize(soils.size());
        // Swapping vectors allocates nothing, so any new step that needs memory belongs above this
        // point.
        problem.soils.Slots().swap(soils);
        problem.lines.Slots().swap(lines);
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
    return 1;
}

int VerifySizeLimits(const SlopeProblem& problem, vh::definecore::VerifyLog& log) {
    const auto flagged = [&problem](std::uint8_t SlopePointRecord::*flag) {
        return static_cast<int>(
            std::count_if(problem.points.Slots().begin(), problem.points.Slots().end(),
                          [flag](const SlopePointRecord& p) { return p.number != 0 && p.*flag; }));
    };
    // The points are measured by slots, empty ones included, while soils and contours count used
    // records only.
    const struct {
        bool over;
        int text, limit;
    } limits[] = {
        {problem.points.Count() > kMaxSlopePoints, kTooManyPoints, kMaxSlopePoints},
        {UsedCount(problem.soils) > kMaxSoils, kTooManySoils, kMaxSoils},
        {UsedCount(problem.pressureContours) > kMaxSoils, kTooManyContours, kMaxSoils},
        {flagged(&SlopePointRecord::headFlag) > kMaxGridPoints, kTooManyHeadPoints, kMaxGridPoints},
        {flagged(&SlopePointRecord::pressureFlag) > kMaxGridPoints, kTooManyPressurePoints, kMaxGridPoints},
        {flagged(&SlopePointRecord::ruFlag) > kMaxGridPoints, kTooManyRuPoints, kMaxGridPoints},
        {problem.settings.slices > kMaxVerifiedSlices, kTooManySlices, kMaxVerifiedSlices},
    };
    // Each limit exceeded gets its own entry, with the limit as its number: 60 head points and 160
    // slices log 50 and then 150.
    for (const auto& l : limits)
        if (l.over && !LogSlopeVerifyErrorText(log, l.limit, l.text, 0)) return 0;
    return 1;
}

// The box of the geometry from the first four points of each soil line, as the solver's check of an
// element bounds its four corners.
int CheckSlopeDataRange(const SlopeProblem& problem, vh::definecore::VerifyLog& log) {
    vh::definecore::DataExtent extent;
    for (const LineRecord& line : problem.lines.Slots()) {
        if (line.number == 0) continue;
        // A fifth or later point never widens the box. A number without a point record is passed
        // over here and reading continues, unlike in GeometryEdges.
        for (int i = 0; i < 4 && line.points[i] != 0; ++i)
            if (const SlopePointRecord* p = problem.points.Find(line.points[i])) extent.Add(p->x, p->y);
    }
    return vh::definecore::CheckExtentPrecision(extent, log, kLossOfPrecision);
}

// Soil lines are held to the edges they set together: with one line from 0 to 50 and another from
// 0 to 40, the second is reported at its last point.
int VerifyLineEndsAtEdges(const SlopeProblem& problem, vh::definecore::VerifyLog& log) {
    const Edges edges = GeometryEdges(problem);
    if (!edges.any) return 1;
    if (!CheckEdgesOf(problem, problem.lines, verifytext::kLine, edges, log) ||
        !CheckEdgesOf(problem, problem.piezometricLines, verifytext::kPiezometricLine, edges, log) ||
        !CheckEdgesOf(problem, problem.pressureContours, verifytext::kContourLine, edges, log))
        return 0;
    const TensionCrackDefinition& crack = problem.tensionCrack;
    if (crack.option != TensionCrackOption::Line) return 1;
    // A crack line needs its first two entries to be existing points; otherwise the warning's
    // result is returned and its ends are not compared.
    if (!problem.points.Find(crack.points[0]) || !problem.points.Find(crack.points[1]))
        return LogSlopeVerifyWarning(log, kCrackNotDefined);
    if (const std::int32_t p = PointOffEdge(problem, crack.points, edges); p != 0)
        return LogSlopeVerifyErrorText(log, p, verifytext::kCrackPointOf, kNotAtEdge);
    return 1;
}

}  // namespace vh::slope
