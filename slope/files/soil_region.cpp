#include "slope/files/soil_region.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

namespace vh::slope {

namespace {

// The page positions of a line's points up to its first 0, or up to a point that is not there.
std::vector<vh::Point> PageLinePoints(const SlopeProblem& problem, const LineRecord& line) {
    std::vector<vh::Point> out;
    for (std::int32_t n : line.points) {
        const SlopePointRecord* p = n != 0 ? problem.points.Find(n) : nullptr;
        if (!p) break;
        out.push_back(vh::framework::WorldToPage(p->x, p->y, 1));
    }
    return out;
}

// The first segment whose x range holds the point passes at or above it: both ends higher, or a vertical
// segment through the point reaching no lower than it, or the point on or under the segment's line
// (decided by the sign of a cross product, so a point straight above or below the segment's start, or a
// vertical segment, never divides by zero).
bool LinePassesAbove(const std::vector<vh::Point>& line, vh::Point p) {
    for (std::size_t j = 1; j < line.size(); ++j) {
        const vh::Point a = line[j - 1], b = line[j];
        if (!(a.x <= p.x && p.x <= b.x)) continue;
        if (a.y > p.y && b.y > p.y) return true;
        if (a.x == b.x) return p.y <= a.y && p.y <= b.y;
        const std::int64_t lhs = static_cast<std::int64_t>(b.y - a.y) * (p.x - a.x);
        const std::int64_t rhs = static_cast<std::int64_t>(p.y - a.y) * (b.x - a.x);
        return lhs >= rhs;
    }
    return false;
}

// The foot of the perpendicular from p on the segment's line, when it lies within the segment's box.
bool FootOnSegment(vh::Point a, vh::Point b, vh::Point p, double& fx, double& fy) {
    if (a.x == b.x) {
        fx = a.x, fy = p.y;
    } else if (a.y == b.y) {
        fx = p.x, fy = a.y;
    } else {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        fx = a.x + t * dx, fy = a.y + t * dy;
    }
    return fx >= std::min(a.x, b.x) && fx <= std::max(a.x, b.x) && fy >= std::min(a.y, b.y) &&
           fy <= std::max(a.y, b.y);
}

}  // namespace

int FindSoilRegionAt(const SlopeProblem& problem, double& x, double& y, bool moveOnto) {
    const auto& lines = problem.lines.Slots();
    if (lines.empty()) return -1;
    const vh::Point p = vh::framework::WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    int last = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].number != 0) last = i;
    int result = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].number == 0) continue;
        const std::vector<vh::Point> line = PageLinePoints(problem, lines[i]);
        // Lines run from the top down: the last one passing above is the nearest above the point. Below
        // the last line there is no soil.
        if (line.size() >= 2 && LinePassesAbove(line, p)) result = i == last ? 0 : i + 1;
    }
    if (result != 0) return result - 1;

    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    vh::Point foot{};
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::vector<vh::Point> line = PageLinePoints(problem, lines[i]);
        for (std::size_t j = 1; j < line.size(); ++j) {
            double fx = 0, fy = 0;
            if (!FootOnSegment(line[j - 1], line[j], p, fx, fy)) continue;
            const vh::Point f{static_cast<int>(fx), static_cast<int>(fy)};
            const std::int64_t dx = f.x - p.x, dy = f.y - p.y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                result = i + 1;
                foot = f;
            }
        }
    }
    const std::int64_t t = vh::framework::g_page.pickRadius;
    if (result == 0 || best > t * t / 2) return -1;
    if (moveOnto) {
        vh::framework::PageToWorld(foot.x, foot.y, &x, &y, 1);
        vh::framework::MoveCursorToPagePoint(foot);
    }
    return result - 1;
}

void MarkLabelSoil(SlopeProblem& problem, int index) {
    for (int i = 0; i < problem.lines.Count(); ++i)
        problem.lines.Slots()[static_cast<std::size_t>(i)].highlight = i == index ? 1 : 0;
    if (vh::framework::PageView* view = vh::framework::CurrentPageView()) view->Invalidate(false);
}

}  // namespace vh::slope
