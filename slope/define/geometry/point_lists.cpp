/*
 * Edits the point lists behind the drawing modes. A list holds point numbers up to its first 0,
 * and PointListCount gives the used length on which the functions here rely. SnapToNearestSegment
 * returns the segment index k whose two points InsertPointBetween can then take as its pair. Marks
 * live in the highlight field of the point records: HighlightPoints sets them and
 * DeleteMarkedPoints frees whatever carries one.
 */
#include "slope/define/geometry/point_lists.h"

#include <algorithm>
#include <cstdint>

#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_surface.h"
#include "slope/define/geometry/point_editing.h"

using namespace vh::framework;

namespace vh::slope {

bool InsertPointBetween(PointList& list, int first, int second, int number) {
    const int m = PointListCount(list);
    // A full list is refused because the shift below writes to list[m], which would lie outside
    // it.
    if (m < 2 || m == kPointListLength) return false;
    for (int j = 0; j + 1 < m; ++j) {
        if (list[j] != first || list[j + 1] != second) continue;
        // Shifts from the end so that no entry is overwritten before it is copied. Putting 9
        // between 5 and 8 in {3, 5, 8} gives {3, 5, 9, 8}.
        for (int k = m; k > j + 1; --k) list[k] = list[k - 1];
        list[j + 1] = number;
        return true;
    }
    return false;
}

int SnapToNearestSegment(const SlopeProblem& problem, double& x, double& y, const PointList& list) {
    const int n = PointListCount(list);
    if (n < 2) return -1;
    const vh::Point click = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const std::int64_t pick = g_pickRadius;
    // With a pick radius of 10 the limit is 50, so a foot 7 units away (49) counts and one 8 away
    // (64) does not. The limit then shrinks to the best distance so far, and on a tie the earlier
    // segment stays.
    std::int64_t threshold = pick * pick / 2;
    int found = -1;
    vh::Point best;
    for (int k = 0; k + 1 < n; ++k) {
        const SlopePointRecord* a = problem.points.Find(list[k]);
        const SlopePointRecord* b = problem.points.Find(list[k + 1]);
        if (!a || !b) break;
        vh::Point foot;
        if (!PerpendicularFoot(click, WorldToPage(a->x, a->y, 1), WorldToPage(b->x, b->y, 1), &foot))
            continue;
        const std::int64_t dx = foot.x - click.x, dy = foot.y - click.y;
        if (dx * dx + dy * dy >= threshold) continue;
        threshold = dx * dx + dy * dy;
        found = k;
        best = foot;
    }
    if (found >= 0) {
        PageToWorld(best.x, best.y, &x, &y, 1);
        MoveCursorToPagePoint(best);
    }
    return found;
}

vh::Rect HighlightPoints(SlopeProblem& problem, const std::int32_t* numbers, int count, std::uint8_t value) {
    vh::Rect box{0, 0, 0, 0};
    bool any = false;
    for (int i = 0; i < count; ++i) {
        SlopePointRecord* p = problem.points.Find(numbers[i]);
        if (!p) continue;
        p->highlight = value;
        const vh::Point at = WorldToPage(p->x, p->y, 1);
        // The first point found seeds the box; otherwise the initial zeros would stretch it to the
        // page origin.
        if (!any) {
            box = {at.x, at.y, at.x, at.y};
            any = true;
        }
        box.left = std::min(box.left, at.x);
        box.right = std::max(box.right, at.x);
        // Page y grows upwards here, so top takes the greatest y and bottom the least.
        box.top = std::max(box.top, at.y);
        box.bottom = std::min(box.bottom, at.y);
    }
    return box;
}

std::vector<int> MarkSoilBoundaryPoints(SlopeProblem& problem, int soil, int mode) {
    std::vector<int> collected;
    if (!problem.lines.IsValidNumber(soil)) return collected;
    const PointList& upper = problem.lines.Slot(soil).points;
    const int n = PointListCount(upper);
    collected.assign(upper.begin(), upper.begin() + n);
    // The mode doubles as the mark value. Line n + 1 is collected below but not marked, and a
    // point on both lines appears twice in the result.
    if (mode == 0 || mode == 1) HighlightPoints(problem, upper.data(), n, static_cast<std::uint8_t>(mode));
    if (problem.lines.IsValidNumber(soil + 1)) {
        const PointList& lower = problem.lines.Slot(soil + 1).points;
        collected.insert(collected.end(), lower.begin(), lower.begin() + PointListCount(lower));
    }
    return collected;
}

// A mark is the sole condition, so a caller must first clear the marks on points it wants to keep.
int DeleteMarkedPoints(SlopeProblem& problem) {
    bool any = false;
    for (SlopePointRecord& p : problem.points.Slots()) {
        if (p.number <= 0 || p.highlight == 0) continue;
        p = {};
        any = true;
    }
    // One purge after the loop serves however many points were freed.
    if (any) PurgeMissingPointReferences(problem);
    problem.points.TrimFreeTail();
    return 1;
}

}  // namespace vh::slope
