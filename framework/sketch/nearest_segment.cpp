/*
 * Finds the segment nearest the pointer among those offered one at a time. Each is converted to
 * page units and its perpendicular foot found; the best so far is kept until the finish checks the
 * pick distance and moves the cursor.
 */
#include "framework/sketch/nearest_segment.h"

#include <algorithm>

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

namespace vh::framework {

namespace {

// Squared like the distances it is compared with; exactly 20 units away still counts.
constexpr std::int64_t kPickSquared = 400;  // 20 page units

// The foot of the perpendicular from p onto the segment, when it lies on the segment.
bool FootOnSegment(double px, double py, double x1, double y1, double x2, double y2, double* fx, double* fy) {
    // Upright and level segments are handled apart, since the slopes below would divide by zero.
    if (x1 == x2) {
        *fx = x1;
        *fy = py;
    } else if (y1 == y2) {
        *fx = px;
        *fy = y1;
    } else {
        // For (0, 0) to (10, 10) and the point (0, 10), w is 1, a is -1, b is 10 and the foot is
        // (5, 5).
        const double w = (y2 - y1) / (x2 - x1);
        const double a = -1 / w;
        const double b = py - a * px;
        *fx = (y1 - w * x1 - b) / (a - w);
        *fy = b + a * *fx;
    }
    return *fx >= std::min(x1, x2) && *fx <= std::max(x1, x2) && *fy >= std::min(y1, y2) &&
           *fy <= std::max(y1, y2);
}

}  // namespace

NearestSegmentSearch::NearestSegmentSearch(double x, double y)
    : point_(WorldToPage(static_cast<float>(x), static_cast<float>(y), 1)) {}

void NearestSegmentSearch::Offer(int line, int segment, float x1, float y1, float x2, float y2) {
    const vh::Point a = WorldToPage(x1, y1, 1);
    const vh::Point b = WorldToPage(x2, y2, 1);
    double fx = 0, fy = 0;
    // A segment whose foot falls beyond its ends is passed over, however near an end lies.
    if (!FootOnSegment(point_.x, point_.y, a.x, a.y, b.x, b.y, &fx, &fy)) return;
    const vh::Point f{static_cast<int>(fx), static_cast<int>(fy)};
    const std::int64_t dx = static_cast<std::int64_t>(f.x) - point_.x;
    const std::int64_t dy = static_cast<std::int64_t>(f.y) - point_.y;
    if (dx * dx + dy * dy >= best_) return;
    best_ = dx * dx + dy * dy;
    foot_ = f;
    line_ = line;
    segment_ = segment;
}

int NearestSegmentSearch::Finish(double* x, double* y, int* line, int* segment) const {
    *line = line_;
    *segment = segment_;
    if (line_ < 0 || best_ > kPickSquared) return 0;
    PageToWorld(foot_.x, foot_.y, x, y, 1);
    MoveCursorToPagePoint(foot_);
    return 1;
}

}  // namespace vh::framework
