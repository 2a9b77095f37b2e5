/*
 * Supplies the hooks through which Modify Objects shows, picks, selects and marks the objects of a
 * slope problem. ObjectPoints turns a kind and an index into point numbers, and the selection
 * itself lives only in the highlight of those points, so testing, selecting and marking an object
 * all work through that list. SlopeKindShown decides which kinds a click, a rectangle or a
 * select-all may take. SlopeModifyObjectKinds binds these functions to one problem, which must
 * outlive the hooks.
 */
#include "slope/define/modify/slope_object_kinds.h"

#include <algorithm>
#include <memory>

#include "framework/modify/selection_kinds.h"
#include "framework/page/page_state.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/geometry/hit_tests.h"
#include "slope/define/geometry/load_hit_tests.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

namespace vh::slope {

namespace {

using vh::framework::HasKind;
using vh::framework::MarkSize;
using vh::framework::ObjectPick;
using vh::framework::OwnKindsPlace;
using vh::framework::SelectionViewRect;
using vh::framework::SelectionWorldRect;

// The kinds made of points, in the order selecting all of them and a rectangle take them.
constexpr int kPointMadeKinds[] = {
    kKindCrackLine,       kKindSoilLine,     kKindAxisPoint,     kKindLineLoad, kKindPiezometricLine,
    kKindPressureContour, kKindPressureLine, kKindSpecifiedSlip, kKindAnchor,   kKindSlipRadius,
    kKindSlipGrid,        kKindLeftBlock,    kKindRightBlock};

// The list ends at its first 0, and numbers without a point are skipped, so the result can be
// shorter than the list. Each number returned has a point, which is why the code that uses these
// lists dereferences Find without a test.
std::vector<std::int32_t> ListPoints(const SlopeProblem& problem, const PointList& list) {
    std::vector<std::int32_t> out;
    for (std::int32_t n : list) {
        if (n == 0) break;
        if (problem.points.Find(n)) out.push_back(n);
    }
    return out;
}

template <class Record>
std::vector<std::int32_t> RecordPoints(const SlopeProblem& problem, const ProblemTable<Record>& table,
                                       int index) {
    // Indexes count from 0 and record numbers from 1, so index 4 asks for record 5. A record that
    // is not found gives an empty list, which callers read as no object.
    const Record* r = table.Find(index + 1);
    return r ? ListPoints(problem, r->points) : std::vector<std::int32_t>{};
}

// All or nothing, unlike ListPoints: for corners 7, 8 and 9 with point 8 deleted, two are found
// where three were asked for, and the result is empty.
std::vector<std::int32_t> Existing(const SlopeProblem& problem, std::initializer_list<std::int32_t> numbers) {
    std::vector<std::int32_t> out;
    for (std::int32_t n : numbers)
        if (problem.points.Find(n)) out.push_back(n);
    // A definition missing a corner is no object.
    return out.size() == numbers.size() ? out : std::vector<std::int32_t>{};
}

// A bound for loops over the index, not a promise that each index holds an object. Line loads, for
// example, share the count of the points, and a point without a load gives an empty list in
// ObjectPoints. Kinds of which there is one count 1 even when they are not defined.
int ObjectCount(const SlopeProblem& problem, int kind) {
    switch (kind) {
        case kKindPoint:
        case kKindLineLoad:
            return problem.points.Count();
        case kKindSoilLine:
            return problem.lines.Count();
        case kKindPiezometricLine:
            return problem.piezometricLines.Count();
        case kKindPressureContour:
            return problem.pressureContours.Count();
        case kKindPressureLine:
            return problem.pressureLines.Count();
        case kKindSpecifiedSlip:
            return problem.slipSurfaces.Count();
        case kKindAnchor:
            return problem.anchors.Count();
        default:
            return 1;
    }
}

SlopePointRecord* Point(SlopeProblem& problem, std::int32_t n) {
    return problem.points.Find(n);
}

// An empty list is not selected; all_of alone would report a missing object as selected.
bool AllSelected(const SlopeProblem& problem, const std::vector<std::int32_t>& points) {
    return !points.empty() && std::all_of(points.begin(), points.end(), [&problem](std::int32_t n) {
        return problem.points.Find(n)->highlight != 0;
    });
}

// Sets or clears the selection of the points; true when any changed.
bool MarkPoints(SlopeProblem& problem, const std::vector<std::int32_t>& points, int select) {
    bool changed = false;
    for (std::int32_t n : points) {
        // Needs no null test as long as the numbers come from ObjectPoints, which returns existing
        // points only.
        SlopePointRecord* p = Point(problem, n);
        const std::uint8_t want = select ? 1 : 0;
        if (p->highlight != want) {
            p->highlight = want;
            changed = true;
        }
    }
    return changed;
}

vh::Point PageOf(const SlopePointRecord& p) {
    return vh::framework::WorldToPage(p.x, p.y, 1);
}

// The hit tests read the positions the painter leaves in the points: they are brought up to the
// page mapping as it stands, as a paint would.
void PlacePoints(SlopeProblem& problem) {
    for (SlopePointRecord& p : problem.points.Slots()) {
        if (p.number == 0) continue;
        const vh::Point q = PageOf(p);
        p.deviceX = q.x;
        p.deviceY = q.y;
    }
}

// The kinds are tried in a fixed order and the first hit wins, so a point goes before the lines
// through it and a soil line before a piezometric line at the same place. Kinds that are not shown
// are passed over. With no hit the pick comes back default-made.
ObjectPick PickOwn(SlopeProblem& problem, double& x, double& y) {
    PlacePoints(problem);
    const auto on = [&problem](int kind) { return SlopeKindShown(problem, kind); };
    const auto hit = [&](int kind, int index) {
        ObjectPick pick{index, kind};
        pick.SetReference(x, y);
        return pick;
    };
    const int near = FindPointNear(problem, x, y);
    // With the points hidden, the axis point can still be picked as an object of its own. For near
    // = 12 the pick is index 11 of kKindPoint when points are shown, and index 0 of kKindAxisPoint
    // when they are hidden and the axis is point 12.
    if (near != 0 && (on(kKindPoint) || (on(kKindAxisPoint) && near == problem.axisPoint))) {
        const SlopePointRecord& p = *problem.points.Find(near);
        // The caller's position and the pick's reference both take the point's own coordinates in
        // place of the clicked ones.
        x = p.x;
        y = p.y;
        ObjectPick pick{on(kKindPoint) ? near - 1 : 0, on(kKindPoint) ? kKindPoint : kKindAxisPoint};
        pick.SetReference(x, y);
        return pick;
    }
    // The line tests get their own px and py, so whatever they write there leaves x and y, which
    // hit records as the reference, untouched.
    double px = x, py = y;
    if (on(kKindSoilLine))
        if (const int i = HitTestSoilLines(problem, px, py); i >= 0) return hit(kKindSoilLine, i);
    if (on(kKindPiezometricLine))
        if (const int i = HitTestPiezometricLines(problem, px, py); i >= 0)
            return hit(kKindPiezometricLine, i);
    if (on(kKindPressureContour))
        if (const int i = HitTestPressureContours(problem, px, py); i >= 0)
            return hit(kKindPressureContour, i);
    if (on(kKindSpecifiedSlip))
        if (const int i = HitTestSpecifiedSlipSurfaces(problem, px, py); i >= 0)
            return hit(kKindSpecifiedSlip, i);
    // The anchor and line-load searches return a number counted from 1, with 0 for no hit, where
    // the line tests return an index from 0; anchor number 3 becomes index 2.
    if (on(kKindAnchor)) {
        double ax = x, ay = y;
        if (const int number = FindAnchorAtPoint(problem, ax, ay); number != 0)
            return hit(kKindAnchor, number - 1);
    }
    if (on(kKindCrackLine) && HitTestTensionCrackLine(problem, px, py) == 1) return hit(kKindCrackLine, 0);
    if (on(kKindLineLoad)) {
        double lx = x, ly = y;
        if (const int number = FindLineLoadAt(problem, lx, ly); number > 0)
            return hit(kKindLineLoad, number - 1);
    }
    // One test serves the grid and both blocks and returns the kind it hit. Asking for the left
    // block covers the right one, as both are shown under the same conditions. The kind is checked
    // again afterwards, so a hit on the grid does not count while only the blocks are shown.
    if (on(kKindSlipGrid) || on(kKindLeftBlock))
        if (const int kind = HitTestSlipGridAndBlocks(problem, x, y); kind > 0 && on(kind))
            return hit(kind, 0);
    if (on(kKindSlipRadius) && HitTestSlipRadius(problem, x, y) == 1) return hit(kKindSlipRadius, 0);
    if (on(kKindPressureLine))
        if (const int i = HitTestPressureLines(problem, x, y); i >= 0) return hit(kKindPressureLine, i);
    return ObjectPick{};
}

bool SelectAll(SlopeProblem& problem, int kinds, int select) {
    bool changed = false;
    // Only selecting depends on what is shown. Clearing also reaches hidden points, so none stays
    // selected out of sight and moves along later.
    if (HasKind(kinds, kKindPoint) && (!select || SlopeKindShown(problem, kKindPoint))) {
        for (SlopePointRecord& p : problem.points.Slots()) {
            if (p.number == 0 || (p.highlight != 0) == (select != 0)) continue;
            p.highlight = select ? 1 : 0;
            changed = true;
        }
    }
    // With the points shown, the points themselves carry the selection.
    if (SlopeFlagShown(kViewPoints)) return changed;
    for (int kind : kPointMadeKinds) {
        if (!HasKind(kinds, kind) || (select && !SlopeKindShown(problem, kind))) continue;
        // MarkPoints stands to the left of ||, so it runs for each object; the other way round,
        // the first change would keep all later objects from being marked.
        for (int i = 0; i < ObjectCount(problem, kind); ++i)
            changed = MarkPoints(problem, ObjectPoints(problem, kind, i), select) || changed;
    }
    return changed;
}

// A rectangle only adds to the selection and returns true when it added something. When points are
// shown they alone are taken, by world coordinates; otherwise whole objects are taken, by the page
// positions of their points.
bool SelectInside(SlopeProblem& problem, const SelectionWorldRect& world, const SelectionViewRect& view) {
    bool any = false;
    if (SlopeKindShown(problem, kKindPoint)) {
        for (SlopePointRecord& p : problem.points.Slots()) {
            // A point already selected is passed over, so a rectangle that holds nothing new
            // returns false.
            if (p.number == 0 || p.highlight || !world.Holds(p.x, p.y)) continue;
            p.highlight = 1;
            any = true;
        }
        return any;
    }
    for (int kind : kPointMadeKinds) {
        if (!SlopeKindShown(problem, kind)) continue;
        for (int i = 0; i < ObjectCount(problem, kind); ++i) {
            // An object counts only when all its points lie inside: a soil line with four points
            // in the rectangle and a fifth outside stays as it is. The test for an empty list
            // keeps missing objects from passing as inside.
            const std::vector<std::int32_t> points = ObjectPoints(problem, kind, i);
            const bool inside =
                !points.empty() && std::all_of(points.begin(), points.end(), [&](std::int32_t n) {
                    return view.Holds(PageOf(*problem.points.Find(n)));
                });
            if (inside) any = MarkPoints(problem, points, 1) || any;
        }
    }
    return any;
}

void DrawMarks(const SlopeProblem& problem, vh::DeviceContext& dc, MarkSize h,
               const std::vector<std::int32_t>& points) {
    for (std::int32_t n : points) vh::framework::DrawFilledMark(dc, PageOf(*problem.points.Find(n)), h);
}

}  // namespace

std::vector<std::int32_t> ObjectPoints(const SlopeProblem& problem, int kind, int index) {
    switch (kind) {
        case kKindPoint:
            return problem.points.Find(index + 1) ? std::vector<std::int32_t>{index + 1}
                                                  : std::vector<std::int32_t>{};
        case kKindLineLoad: {
            const SlopePointRecord* p = problem.points.Find(index + 1);
            // A line load has no record of its own: it is a point with loadFlag set, so its index
            // is that of the point, and the load on point 6 has index 5.
            return p && p->loadFlag ? std::vector<std::int32_t>{index + 1} : std::vector<std::int32_t>{};
        }
        case kKindSoilLine:
            return RecordPoints(problem, problem.lines, index);
        case kKindPiezometricLine:
            return RecordPoints(problem, problem.piezometricLines, index);
        case kKindPressureContour:
            return RecordPoints(problem, problem.pressureContours, index);
        case kKindPressureLine:
            return RecordPoints(problem, problem.pressureLines, index);
        case kKindSpecifiedSlip:
            return RecordPoints(problem, problem.slipSurfaces, index);
        case kKindCrackLine:
            return ListPoints(problem, problem.tensionCrack.points);
        case kKindAnchor: {
            const AnchorRecord* a = problem.anchors.Find(index + 1);
            return a ? Existing(problem, {a->outsidePoint, a->insidePoint}) : std::vector<std::int32_t>{};
        }
        case kKindAxisPoint:
            return Existing(problem, {problem.axisPoint});
        case kKindSlipGrid:
            return Existing(problem, {problem.grid.corners.upperLeft, problem.grid.corners.lowerLeft,
                                      problem.grid.corners.lowerRight});
        case kKindLeftBlock:
            return Existing(problem, {problem.leftBlock.upperLeft, problem.leftBlock.lowerLeft,
                                      problem.leftBlock.lowerRight});
        case kKindRightBlock:
            return Existing(problem, {problem.rightBlock.upperLeft, problem.rightBlock.lowerLeft,
                                      problem.rightBlock.lowerRight});
        case kKindSlipRadius:
            return Existing(problem, {problem.radius.upperLeft, problem.radius.lowerLeft,
                                      problem.radius.lowerRight, problem.radius.upperRight});
        default:
            return {};
    }
}

// A definition the problem's option does not use counts as hidden even with its view flag on:
// under BlockSpecified, a grid still stored in the problem can't be picked or selected. The option
// has one value at a time, so the grid with its radius, the blocks and the fully specified
// surfaces exclude one another. The axis point depends on the view flag alone. An unknown kind is
// not shown.
bool SlopeKindShown(const SlopeProblem& problem, int kind) {
    const PorePressureOption pore = problem.settings.poreOption;
    const SlipSurfaceOption slip = problem.settings.slipOption;
    switch (kind) {
        case kKindPoint:
            return SlopeFlagShown(kViewPoints);
        case kKindLineLoad:
            return SlopeFlagShown(kViewLineLoads);
        case kKindSoilLine:
            return SlopeFlagShown(kViewSoilLines);
        case kKindAnchor:
            return SlopeFlagShown(kViewAnchors);
        case kKindPiezometricLine:
            return SlopeFlagShown(kViewPorePressures) && pore == PorePressureOption::PiezometricLines;
        case kKindPressureContour:
            return SlopeFlagShown(kViewPorePressures) && pore == PorePressureOption::Contours;
        case kKindSlipGrid:
        case kKindSlipRadius:
            return SlopeFlagShown(kViewSlipDefinition) && slip == SlipSurfaceOption::GridAndRadius;
        case kKindLeftBlock:
        case kKindRightBlock:
            return SlopeFlagShown(kViewSlipDefinition) && slip == SlipSurfaceOption::BlockSpecified;
        case kKindSpecifiedSlip:
            return SlopeFlagShown(kViewSlipDefinition) && slip == SlipSurfaceOption::FullySpecified;
        case kKindAxisPoint:
            return SlopeFlagShown(kViewSlipDefinition);
        case kKindPressureLine:
            return SlopeFlagShown(kViewPressureLines);
        case kKindCrackLine:
            return SlopeFlagShown(kViewCrackLines);
        default:
            return false;
    }
}

bool AnySlopeObjectShown(const SlopeProblem& problem) {
    // A view flag that is on is not enough; at least one index must give points. The search stops
    // at the first that does.
    const auto any = [&problem](int kind) {
        for (int i = 0; i < ObjectCount(problem, kind); ++i)
            if (!ObjectPoints(problem, kind, i).empty()) return true;
        return false;
    };
    // Asked separately because kPointMadeKinds leaves out the points themselves.
    if (SlopeKindShown(problem, kKindPoint) && any(kKindPoint)) return true;
    for (int kind : kPointMadeKinds) {
        if (SlopeKindShown(problem, kind) && any(kind)) return true;
    }
    return false;
}

vh::framework::ModifyObjectKinds SlopeModifyObjectKinds(SlopeProblem& problem) {
    SlopeProblem* p = &problem;
    // The points the last selection added: only they get a new mark, as a shared point already selected
    // keeps the one it has.
    struct Fresh {
        // These values match no real object, since kinds are nonzero bits and indexes start at 0;
        // an emptied Fresh is never taken for the last selection.
        int kind = 0, index = -1;
        std::vector<std::int32_t> points;
    };
    // Shared by the select and drawMark hooks, and still by their copies, so what one records the
    // other finds.
    auto fresh = std::make_shared<Fresh>();
    vh::framework::ModifyObjectKinds kinds;
    kinds.shown = [p](int kind) { return SlopeKindShown(*p, kind); };
    kinds.isSelected = [p](int kind, int index) { return AllSelected(*p, ObjectPoints(*p, kind, index)); };
    // A partly selected object can still be selected: with three of a line's four points selected,
    // selecting the line adds the fourth.
    kinds.selectable = [p](int kind, int index) {
        const std::vector<std::int32_t> points = ObjectPoints(*p, kind, index);
        return !points.empty() && !AllSelected(*p, points);
    };
    kinds.select = [p, fresh](int kind, int index) {
        *fresh = Fresh{kind, index, {}};
        // The unselected points are collected before MarkPoints runs, since afterwards they all
        // look alike. For a line through 1, 2 and 3 with 2 already selected, fresh holds 1 and 3.
        for (std::int32_t n : ObjectPoints(*p, kind, index))
            if (p->points.Find(n)->highlight == 0) fresh->points.push_back(n);
        MarkPoints(*p, fresh->points, 1);
    };
    kinds.selectAll = [p](int mask, int select) { return SelectAll(*p, mask, select); };
    kinds.selectInside = [p](const SelectionWorldRect& world, const SelectionViewRect& view) {
        return SelectInside(*p, world, view);
    };
    // The problem's kinds answer at the first place only; at any other the pick is empty, so they
    // are not tested twice.
    kinds.pick = [p](double& x, double& y, OwnKindsPlace place) {
        return place == OwnKindsPlace::kFirst ? PickOwn(*p, x, y) : ObjectPick{};
    };
    // The box is least x, least y, greatest x, greatest y, and it only grows, so the caller must
    // pass in a starting box. From 0, 0, 10, 10 a selected point at (12, -3) makes it 0, -3, 12,
    // 10.
    kinds.widenBySelected = [p](float box[4]) {
        for (const SlopePointRecord& q : p->points.Slots()) {
            if (q.number == 0 || !q.highlight) continue;
            box[0] = std::min(box[0], q.x);
            box[1] = std::min(box[1], q.y);
            box[2] = std::max(box[2], q.x);
            box[3] = std::max(box[3], q.y);
        }
    };
    kinds.drawMark = [p, fresh](vh::DeviceContext& dc, MarkSize h, int kind, int index) {
        // The short list serves one drawing only: fresh is emptied below, so the next call for the
        // same object marks all its points.
        const bool justSelected = fresh->kind == kind && fresh->index == index;
        DrawMarks(*p, dc, h, justSelected ? fresh->points : ObjectPoints(*p, kind, index));
        *fresh = Fresh{};
    };
    // Goes through the points, not the objects, so a point shared by several objects gets one
    // mark.
    kinds.drawSelectedMarks = [p](vh::DeviceContext& dc, MarkSize h, OwnKindsPlace place) {
        if (place != OwnKindsPlace::kFirst) return;
        for (const SlopePointRecord& q : p->points.Slots())
            if (q.number != 0 && q.highlight) vh::framework::DrawFilledMark(dc, PageOf(q), h);
    };
    return kinds;
}

}  // namespace vh::slope
