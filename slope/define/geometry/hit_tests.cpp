/*
 * Finds the drawn object under a world point. The tests turn that point into page units and
 * compare it with segments built from the device positions cached in the point records, leaving
 * the geometry to HitTestSegment. Point lists go through HitList, and HitTable scans a table of
 * them and keeps the last hit; lattices and radius lines are cut into segments and fed to
 * FirstHit, which keeps the first. The cached positions must be current before a call, since
 * nothing here recomputes them for the points. A hit also moves the pointer, so these tests have a
 * visible side effect.
 */
#include "slope/define/geometry/hit_tests.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

int PickDistance() {
    return g_page.pickRadius;
}

bool ValidPoint(const SlopeProblem& p, int n) {
    return p.points.InUse(n);
}

vh::Point PagePosition(const SlopeProblem& p, int n) {
    const SlopePointRecord& r = p.points.Slot(n);
    return {r.deviceX, r.deviceY};
}

// The last segment of the list hit, from its first point on (a list needs two points).
bool HitList(const SlopeProblem& p, const PointList& list, vh::Point at, vh::Point& foot) {
    if (list[0] == 0 || list[1] == 0) return false;
    bool hit = false;
    for (int k = 1; k < kPointListLength && list[k] != 0; ++k) {
        // A missing point ends the walk, but a hit on an earlier segment still counts and `foot`
        // keeps it.
        if (!ValidPoint(p, list[k - 1]) || !ValidPoint(p, list[k])) break;
        vh::Point f;
        if (HitTestSegment(PagePosition(p, list[k - 1]), PagePosition(p, list[k]), at, PickDistance(), &f)) {
            foot = f;
            hit = true;
        }
    }
    return hit;
}

// Shared by the table tests. A Count() of 0 gives `empty`, while records without a hit give -1, so
// a caller that passes -2 can tell the two apart. x and y are input and output, and change on a
// hit alone.
template <class Table>
int HitTable(const SlopeProblem& p, const Table& table, double& x, double& y, int empty) {
    if (table.Count() == 0) return empty;
    const vh::Point at = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    int found = -1;
    vh::Point foot;
    for (std::size_t i = 0; i < table.Slots().size(); ++i) {
        const auto& record = table.Slots()[i];
        if (record.number == 0) continue;
        // There is no break here: a later slot overwrites an earlier hit, so where objects overlap
        // the higher slot wins, and `foot` belongs to that one.
        if (HitList(p, record.points, at, foot)) found = static_cast<int>(i);
    }
    if (found < 0) return -1;
    PageToWorld(foot.x, foot.y, &x, &y, 1);
    MoveCursorToPagePoint(foot);
    return found;
}

// The first of the segments hit; the pointer moves onto its foot.
class FirstHit {
  public:
    explicit FirstHit(vh::Point at) : at_(at) {}
    void Test(vh::Point a, vh::Point b) {
        // Without this check a second line through the same place would move the pointer again,
        // off the foot already chosen.
        if (hit_) return;
        vh::Point f;
        if (HitTestSegment(a, b, at_, PickDistance(), &f)) {
            hit_ = true;
            MoveCursorToPagePoint(f);
        }
    }
    int Result() const { return hit_ ? 1 : 0; }

  private:
    vh::Point at_;
    bool hit_ = false;
};

// The point k/n of the way along d. Multiplying in 64 bits before dividing avoids overflow and the
// drift of adding up a rounded step: with d.x = 100 and n = 3 the offsets are 33, 66 and exactly
// 100. n must not be 0.
vh::Point Step(vh::Point from, vh::Point d, int k, int n) {
    return {from.x + static_cast<int>(static_cast<std::int64_t>(k) * d.x / n),
            from.y + static_cast<int>(static_cast<std::int64_t>(k) * d.y / n)};
}

bool Same(vh::Point a, vh::Point b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

bool HitTestSegment(vh::Point a, vh::Point b, vh::Point p, int pickDistance, vh::Point* foot) {
    long double fx = 0, fy = 0;
    // Vertical and horizontal segments are handled apart because the slope or its reciprocal would
    // divide by zero. A segment whose ends coincide lands in the vertical case with fy = p.y, so
    // it passes the box test only for a p at its own height.
    if (a.x == b.x) {
        fx = a.x;
        fy = p.y;
    } else if (a.y == b.y) {
        fx = p.x;
        fy = a.y;
    } else {
        // Intersects the segment's line with the perpendicular y = c + r * x through p. For a =
        // (0, 0), b = (10, 10) and p = (6, 4), s = 1, r = -1 and c = 10, so the foot is (5, 5) and
        // the squared distance 2.
        const long double s = static_cast<long double>(b.y - a.y) / static_cast<long double>(b.x - a.x);
        const long double r = -1.0L / s;
        const long double c = p.y - p.x * r;
        fx = (a.y - a.x * s - c) / (r - s);
        fy = c + fx * r;
    }
    if (fx < std::min(a.x, b.x) || fx > std::max(a.x, b.x) || fy < std::min(a.y, b.y) ||
        fy > std::max(a.y, b.y))
        return false;
    const std::int64_t tx = static_cast<std::int64_t>(fx), ty = static_cast<std::int64_t>(fy);
    const std::int64_t dx = p.x - tx, dy = p.y - ty;
    // Comparing squares needs no root. The limit itself is a miss: with a pickDistance of 5 an
    // offset of (3, 4) gives 25 >= 25, and a pickDistance of 0 hits nothing.
    if (dx * dx + dy * dy >= static_cast<std::int64_t>(pickDistance) * pickDistance) return false;
    if (foot) *foot = {static_cast<int>(tx), static_cast<int>(ty)};
    return true;
}

int HitTestSoilLines(const SlopeProblem& problem, double& x, double& y) {
    return HitTable(problem, problem.lines, x, y, -1);
}

int HitTestPiezometricLines(const SlopeProblem& problem, double& x, double& y) {
    return HitTable(problem, problem.piezometricLines, x, y, -2);
}

int HitTestPressureContours(const SlopeProblem& problem, double& x, double& y) {
    return HitTable(problem, problem.pressureContours, x, y, -2);
}

int HitTestSpecifiedSlipSurfaces(const SlopeProblem& problem, double& x, double& y) {
    return HitTable(problem, problem.slipSurfaces, x, y, -2);
}

int HitTestTensionCrackLine(const SlopeProblem& problem, double& x, double& y) {
    const vh::Point at = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    vh::Point foot;
    if (!HitList(problem, problem.tensionCrack.points, at, foot)) return 0;
    PageToWorld(foot.x, foot.y, &x, &y, 1);
    MoveCursorToPagePoint(foot);
    return 1;
}

int HitTestPressureLines(const SlopeProblem& problem, double x, double y) {
    const vh::Point at = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const auto& slots = problem.pressureLines.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const PointList& list = slots[i].points;
        if (list[1] == 0) continue;
        for (int k = 1; k < kPointListLength && list[k] != 0; ++k) {
            if (!ValidPoint(problem, list[k - 1]) || !ValidPoint(problem, list[k])) break;
            vh::Point foot;
            if (HitTestSegment(PagePosition(problem, list[k - 1]), PagePosition(problem, list[k]), at,
                               PickDistance(), &foot)) {
                MoveCursorToPagePoint(foot);
                // Returning from inside the loops makes the lowest slot win, the reverse of
                // HitTable.
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

int HitTestSlipLattice(const SlopeProblem& problem, double x, double y, const SlipBlockDefinition& lattice) {
    if (!ValidPoint(problem, lattice.upperLeft) || !ValidPoint(problem, lattice.lowerLeft) ||
        !ValidPoint(problem, lattice.lowerRight))
        return 0;
    const vh::Point ul = PagePosition(problem, lattice.upperLeft),
                    ll = PagePosition(problem, lattice.lowerLeft),
                    lr = PagePosition(problem, lattice.lowerRight);
    FirstHit hit(WorldToPage(static_cast<float>(x), static_cast<float>(y), 1));
    // A file may give no increments (or fewer): such a lattice is only its edges, never a division by 0.
    const int nx = std::max(1, lattice.xIncrements), ny = std::max(1, lattice.yIncrements);
    // Both vectors start at the lower-left corner. The upper-right corner has no point of its own:
    // it arises as ul + across when k reaches nx.
    const vh::Point across{lr.x - ll.x, lr.y - ll.y}, up{ul.x - ll.x, ul.y - ll.y};
    // Lines parallel to the left edge, from that edge at k = 0 to the right one at k = nx. If the
    // bottom edge has no length the steps would all give the same line, so the left edge is tested
    // once.
    if (!Same(ll, lr)) {
        for (int k = 0; k <= nx; ++k) hit.Test(Step(ul, across, k, nx), Step(ll, across, k, nx));
    } else {
        hit.Test(ul, ll);
    }
    if (!Same(ul, ll)) {
        for (int k = 0; k <= ny; ++k) hit.Test(Step(lr, up, k, ny), Step(ll, up, k, ny));
    } else {
        hit.Test(lr, ll);
    }
    return hit.Result();
}

int HitTestSlipGridAndBlocks(const SlopeProblem& problem, double x, double y) {
    const SlipSurfaceOption option = problem.settings.slipOption;
    // A miss on the grid falls through to the next test, which returns -1 because the option is
    // not BlockSpecified.
    if (option == SlipSurfaceOption::GridAndRadius && HitTestSlipLattice(problem, x, y, problem.grid.corners))
        return kHitSlipGrid;
    if (option != SlipSurfaceOption::BlockSpecified) return -1;
    // The left block is asked first and so wins where the two overlap.
    if (HitTestSlipLattice(problem, x, y, problem.leftBlock)) return kHitLeftBlock;
    if (HitTestSlipLattice(problem, x, y, problem.rightBlock)) return kHitRightBlock;
    return -1;
}

int HitTestSlipRadius(const SlopeProblem& problem, double x, double y) {
    const SlipRadiusDefinition& r = problem.radius;
    if (!ValidPoint(problem, r.upperLeft) || !ValidPoint(problem, r.upperRight) ||
        !ValidPoint(problem, r.lowerLeft) || !ValidPoint(problem, r.lowerRight))
        return 0;
    const vh::Point ul = PagePosition(problem, r.upperLeft), ur = PagePosition(problem, r.upperRight),
                    ll = PagePosition(problem, r.lowerLeft), lr = PagePosition(problem, r.lowerRight);
    FirstHit hit(WorldToPage(static_cast<float>(x), static_cast<float>(y), 1));
    // When both side edges have shrunk to points the radius lines coincide, so the increments are
    // ignored.
    if (Same(ul, ll) && Same(ur, lr)) {
        hit.Test(ul, ur);
        hit.Test(ll, lr);
    } else {
        const int n = std::max(1, r.increments);
        // The side edges are stepped separately, so they may differ in length and direction. With
        // n = 2, the line for k = 1 joins their midpoints.
        const vh::Point left{ul.x - ll.x, ul.y - ll.y}, right{ur.x - lr.x, ur.y - lr.y};
        for (int k = 0; k <= n; ++k) hit.Test(Step(ll, left, k, n), Step(lr, right, k, n));
    }
    hit.Test(ul, ll);
    hit.Test(ur, lr);
    // The ray length follows the symbol size at the current zoom, not a world distance.
    const int length = 8 * SlopeSymbolHalfSize(g_zoom);
    const SlipGridDefinition& g = problem.grid;
    // The top corners are optional: a missing one drops its ray, whereas a missing main corner
    // ended the test above.
    if (ValidPoint(problem, r.topLeft)) {
        const vh::Point a = PagePosition(problem, r.topLeft);
        hit.Test(a, PolarOffset(a.x, a.y, g.activeAngle, length));
    }
    if (ValidPoint(problem, r.topRight)) {
        const vh::Point a = PagePosition(problem, r.topRight);
        hit.Test(a, PolarOffset(a.x, a.y, g.passiveAngle, length));
    }
    return hit.Result();
}

}  // namespace vh::slope
