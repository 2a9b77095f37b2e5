#include "slope/files/soil_region.h"

#include <algorithm>
#include <limits>

#include "framework/page/view_surface.h"

namespace vh::slope {

namespace {

struct Point {
    double x, y;
};

// The line's points up to its first unused entry; a number outside the point table ends it.
std::vector<Point> LinePoints(const SlopeProblem& problem, const LineRecord& line) {
    std::vector<Point> points;
    for (std::int32_t n : line.points) {
        if (n == 0 || !problem.points.IsValidNumber(n)) break;
        const SlopePointRecord& p = problem.points.Slot(n);
        points.push_back({p.x, p.y});
    }
    return points;
}

// Whether the segment whose x range holds the point passes at or above it; compared by the sign of a cross
// product, so a vertical segment needs no division.
bool PassesAbove(const Point& a, const Point& b, const Point& p) {
    if (a.x == b.x) return p.y <= a.y && p.y <= b.y;
    if (a.y > p.y && b.y > p.y) return true;
    return (b.y - a.y) * (p.x - a.x) >= (p.y - a.y) * (b.x - a.x);
}

// The squared distance from the point to the segment, or infinity when the foot of the perpendicular lies
// outside it.
double SquaredDistanceWithin(const Point& a, const Point& b, const Point& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    if (length == 0) return std::numeric_limits<double>::infinity();
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
    if (t < 0 || t > 1) return std::numeric_limits<double>::infinity();
    const double fx = a.x + t * dx - p.x, fy = a.y + t * dy - p.y;
    return fx * fx + fy * fy;
}

}  // namespace

int SoilIndexAt(const SlopeProblem& problem, double x, double y, double tolerance) {
    const std::vector<LineRecord>& lines = problem.lines.Slots();
    int last = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].number != 0) last = i;
    if (last < 0) return -1;
    const Point p{x, y};
    int result = -1;
    bool belowLast = false;
    for (int i = 0; i <= last; ++i) {
        const LineRecord& line = lines[static_cast<std::size_t>(i)];
        if (line.number == 0) continue;
        const std::vector<Point> points = LinePoints(problem, line);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const Point& a = points[k - 1];
            const Point& b = points[k];
            if (!(a.x <= x && x <= b.x)) continue;
            if (PassesAbove(a, b, p)) {
                result = i;
                belowLast = i == last;
            }
            break;
        }
    }
    if (result >= 0 && !belowLast) return result;

    double best = tolerance * tolerance;
    int nearest = -1;
    for (int i = 0; i <= last; ++i) {
        const LineRecord& line = lines[static_cast<std::size_t>(i)];
        if (line.number == 0) continue;
        const std::vector<Point> points = LinePoints(problem, line);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const double d = SquaredDistanceWithin(points[k - 1], points[k], p);
            if (d <= best) {
                best = d;
                nearest = i;
            }
        }
    }
    return nearest;
}

void MarkLabelSoil(SlopeProblem& problem, int index) {
    for (int i = 0; i < problem.lines.Count(); ++i)
        problem.lines.Slots()[static_cast<std::size_t>(i)].highlight = i == index ? 1 : 0;
    if (vh::framework::PageView* view = vh::framework::CurrentPageView()) view->Invalidate(false);
}

}  // namespace vh::slope
