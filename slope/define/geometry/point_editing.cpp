/*
 * Adds, finds and merges points, and keeps the references to them valid. Points are named by
 * 1-based numbers, with 0 for no point, while some functions take or return 0-based slots, so
 * number = slot + 1. Merging frees the later slot and sends its references through
 * RenumberPointReferences; after points are simply deleted, PurgeMissingPointReferences takes out
 * what still names them. A new field that holds a point number has to be handled in both of those
 * functions, or it will go stale. Free slots are trimmed from the tail alone, so surviving points
 * keep their numbers.
 */
#include "slope/define/geometry/point_editing.h"

#include <cmath>
#include <cstdint>

#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

void Renumber(std::int32_t& reference, int from, int to) {
    if (reference == from) reference = to;
}

void Renumber(PointList& list, int from, int to) {
    for (std::int32_t& n : list) {
        // The first 0 ends a list, so entries behind it are not looked at.
        if (n == 0) break;
        Renumber(n, from, to);
    }
}

template <class Table>
void RenumberLists(Table& table, int from, int to) {
    for (auto& record : table.Slots())
        if (record.number != 0) Renumber(record.points, from, to);
}

bool Valid(const SlopeProblem& p, int n) {
    return p.points.InUse(n);
}

// Drops the references to missing points, keeping the order; true when the list keeps any.
bool Compact(const SlopeProblem& p, PointList& list) {
    // Finds the last entry in use; an empty list gives -1, keeps nothing and returns false. The
    // copy below works in place because `kept` cannot run ahead of k: with point 9 gone, {4, 9, 6}
    // becomes {4, 6}.
    int last = kPointListLength - 1;
    while (last >= 0 && list[last] == 0) --last;
    int kept = 0;
    for (int k = 0; k <= last; ++k)
        if (Valid(p, list[k])) list[kept++] = list[k];
    for (int k = kept; k < kPointListLength; ++k) list[k] = 0;
    return kept > 0;
}

// Holders of a list that go with their last point; the caller is told of each that went.
template <class Table, class Gone>
void PurgeTable(const SlopeProblem& p, Table& table, Gone gone) {
    for (auto& record : table.Slots()) {
        if (record.number == 0 || Compact(p, record.points)) continue;
        // The number is saved before the record is cleared, since `gone` needs it to find what
        // referred to the record.
        const int number = record.number;
        record = {};
        gone(number);
    }
    // Trimming waits until the loop is over, because it can shrink the table being walked.
    table.TrimFreeTail();
}

bool Corners(const SlopeProblem& p, std::initializer_list<std::int32_t> corners) {
    for (std::int32_t n : corners)
        if (!Valid(p, n)) return false;
    return true;
}

}  // namespace

int AddPoint(SlopeProblem& problem, double x, double y) {
    SlopePointRecord record;
    record.x = static_cast<float>(x);
    record.y = static_cast<float>(y);
    // The page position is taken from the stored floats, not from the incoming doubles, so the
    // cache matches what a later conversion of the record gives.
    const vh::Point page = WorldToPage(record.x, record.y, 1);
    record.deviceX = page.x;
    record.deviceY = page.y;
    const int number = problem.points.AddInFirstFreeSlot(record);
    // A number of 0 means that no slot could be had; the modified flags are then left alone.
    if (number == 0) return -1;
    problem.modified = true;
    vh::definecore::g_modified = 1;
    return number - 1;
}

int FindNearestMeshNode(const SlopeProblem& problem, double x, double y) {
    if (problem.meshNodes.Count() == 0 || problem.meshElements.Count() == 0) return -1;
    const vh::Point at = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const std::int64_t pick = g_page.pickRadius;
    std::int64_t best = pick * pick;
    int found = -1;
    for (const SlopeMeshElement& e : problem.meshElements.Slots()) {
        if (e.number == 0) continue;
        // Nodes are reached through the elements, so a node that no element names as a corner
        // cannot be found. A 0 ends the corners early, as in an element with three.
        for (int k = 0; k < 4 && e.nodes[k] != 0; ++k) {
            const int n = e.nodes[k];
            if (!problem.meshNodes.InUse(n)) continue;
            const SlopeMeshNode& node = problem.meshNodes.Slot(n);
            const std::int64_t dx = node.display[0] - at.x, dy = node.display[1] - at.y;
            const std::int64_t d = dx * dx + dy * dy;
            // `best` starts at the squared pick distance, so this one comparison enforces both the
            // limit and the nearest choice. A node shared by several elements comes up again at an
            // equal distance and changes nothing.
            if (d < best) {
                best = d;
                found = n - 1;
            }
        }
    }
    if (found >= 0) {
        const SlopeMeshNode& node = problem.meshNodes.Slot(found + 1);
        MoveCursorToPagePoint({node.display[0], node.display[1]});
    }
    return found;
}

// Measures from the world coordinates, not the cached device position, and leaves the pointer
// where it is. The result is a point number, unlike the slot that FindNearestMeshNode returns.
int FindPointNear(const SlopeProblem& problem, double x, double y) {
    const vh::Point at = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const std::int64_t pick = g_page.pickRadius;
    std::int64_t best = pick * pick;
    int found = 0;
    for (const SlopePointRecord& r : problem.points.Slots()) {
        if (r.number == 0) continue;
        const vh::Point q = WorldToPage(r.x, r.y, 1);
        const std::int64_t dx = q.x - at.x, dy = q.y - at.y;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            found = r.number;
        }
    }
    return found;
}

int RemoveDuplicatePoints(SlopeProblem& problem, int first, int last, int first2, int last2) {
    auto& slots = problem.points.Slots();
    const int count = static_cast<int>(slots.size());
    for (int i = std::max(first, 0); i <= last && i < count; ++i) {
        if (slots[i].number == 0) continue;
        // When the second range does not start before the first, j begins at i, as the pairs
        // behind it have had their turn. With both ranges 0..9 and i = 3, slot 3 is skipped as
        // itself and the comparison goes on from slot 4.
        for (int j = first <= first2 ? std::max(i, first2) : std::max(first2, 0); j <= last2 && j < count;
             ++j) {
            // Slot i is checked again because it may itself have been dropped in this inner loop,
            // when j was the earlier slot.
            if (j == i || slots[j].number == 0 || slots[i].number == 0) continue;
            // The tolerances apply to x and y separately, so the matching area is a rectangle and
            // not a circle.
            if (std::fabs(slots[i].x - slots[j].x) > g_pickTolerance[0] ||
                std::fabs(slots[i].y - slots[j].y) > g_pickTolerance[1])
                continue;
            // The earlier slot survives with its own coordinates.
            const int keep = std::min(i, j), drop = std::max(i, j);
            // The number must be read before the slot is cleared. If slots 2 and 7 coincide, slot
            // 7 is freed and references to point 8 become 3.
            const int dropped = slots[drop].number;
            slots[drop] = {};
            RenumberPointReferences(problem, dropped, keep + 1);
        }
    }
    problem.points.TrimFreeTail();
    return 1;
}

// `from` must not be 0: lists stop at their first 0, but an unset corner or axis point would be
// given the number `to`.
int RenumberPointReferences(SlopeProblem& p, int from, int to) {
    RenumberLists(p.lines, from, to);
    RenumberLists(p.slipSurfaces, from, to);
    RenumberLists(p.piezometricLines, from, to);
    RenumberLists(p.pressureContours, from, to);
    RenumberLists(p.pressureLines, from, to);
    Renumber(p.tensionCrack.points, from, to);
    for (AnchorRecord& a : p.anchors.Slots()) {
        if (a.number == 0) continue;
        Renumber(a.outsidePoint, from, to);
        Renumber(a.insidePoint, from, to);
    }
    for (SlipBlockDefinition* b : {&p.grid.corners, &p.leftBlock, &p.rightBlock}) {
        Renumber(b->upperLeft, from, to);
        Renumber(b->lowerLeft, from, to);
        Renumber(b->lowerRight, from, to);
    }
    SlipRadiusDefinition& r = p.radius;
    // The top corners go to the solver on the RADIUS line: they must not name a point merged away.
    for (std::int32_t* n :
         {&r.upperLeft, &r.upperRight, &r.lowerLeft, &r.lowerRight, &r.topLeft, &r.topRight})
        Renumber(*n, from, to);
    Renumber(p.axisPoint, from, to);
    return 1;
}

int PurgeMissingPointReferences(SlopeProblem& p) {
    // Soil n is bounded by lines n and n + 1, so an emptied soil line keeps its slot instead of
    // going through PurgeTable.
    for (LineRecord& line : p.lines.Slots())
        if (line.number != 0) Compact(p, line.points);
    const auto nothing = [](int) {};
    PurgeTable(p, p.slipSurfaces, nothing);
    PurgeTable(p, p.pressureContours, nothing);
    // A soil holds the line by number, so the link is cleared along with the line; otherwise a
    // line later put in that slot would be taken for the soil's.
    PurgeTable(p, p.piezometricLines, [&p](int number) {
        for (SlopeSoilRecord& soil : p.soils.Slots())
            if (soil.number != 0 && soil.piezometricLine == number) soil.piezometricLine = 0;
    });
    PurgeTable(p, p.pressureLines, nothing);
    Compact(p, p.tensionCrack.points);
    // An anchor needs both ends, so losing one frees the record.
    for (AnchorRecord& a : p.anchors.Slots())
        if (a.number != 0 && (!Valid(p, a.outsidePoint) || !Valid(p, a.insidePoint))) a = {};
    p.anchors.TrimFreeTail();
    for (SlipBlockDefinition* b : {&p.grid.corners, &p.leftBlock, &p.rightBlock}) {
        // Three corners define the shape, so one missing corner clears the others and the
        // increments too.
        if (Corners(p, {b->upperLeft, b->lowerLeft, b->lowerRight})) continue;
        b->upperLeft = b->lowerLeft = b->lowerRight = 0;
        b->xIncrements = b->yIncrements = 0;
    }
    SlipRadiusDefinition& r = p.radius;
    if (!Corners(p, {r.upperLeft, r.upperRight, r.lowerLeft, r.lowerRight})) {
        r.upperLeft = r.upperRight = r.lowerLeft = r.lowerRight = 0;
        r.increments = 0;
    }
    // The top corners go to the solver on the RADIUS line: a corner that is gone is named no more.
    if (!Valid(p, r.topLeft)) r.topLeft = 0;
    if (!Valid(p, r.topRight)) r.topRight = 0;
    if (!Valid(p, p.axisPoint)) p.axisPoint = 0;
    return 1;
}

}  // namespace vh::slope
