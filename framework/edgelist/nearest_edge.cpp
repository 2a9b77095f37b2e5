/*
 * Finds the side nearest to the pointer, working in page units. The constructor turns the
 * pointer's world point into a page point, Offer drops a perpendicular from it onto one side and
 * keeps the nearest foot so far, and Finish holds the winner against the pick distance. Only on a
 * hit does Finish write its results and move the cursor.
 */
#include "framework/edgelist/nearest_edge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vh::framework {

namespace {

struct PagePoint {
    std::int64_t x;
    std::int64_t y;
};

// The foot of the perpendicular from p to the line through a and b, truncated to whole page units.
PagePoint PerpendicularFoot(PagePoint p, PagePoint a, PagePoint b) {
    // Axis-parallel sides are answered first because the general formula divides by the slope m. A
    // side of zero length also ends here with the foot (a.x, p.y), which Between then accepts only
    // if p.y equals a.y.
    if (a.x == b.x) return {a.x, p.y};
    if (a.y == b.y) return {p.x, a.y};
    const double m = static_cast<double>(b.y - a.y) / static_cast<double>(b.x - a.x);
    const double x = (static_cast<double>(p.y - a.y) + m * a.x + p.x / m) / (m + 1.0 / m);
    const double y = a.y + m * (x - a.x);
    return {static_cast<std::int64_t>(std::trunc(x)), static_cast<std::int64_t>(std::trunc(y))};
}

bool Between(std::int64_t v, std::int64_t end1, std::int64_t end2) {
    return v >= std::min(end1, end2) && v <= std::max(end1, end2);
}

}  // namespace

NearestEdgeSearch::NearestEdgeSearch(double x, double y, EdgePickView& view) : view_(view) {
    int px = 0, py = 0;
    view.WorldToPage(static_cast<float>(x), static_cast<float>(y), px, py);
    px_ = px;
    py_ = py;
}

void NearestEdgeSearch::Offer(int position, float ax, float ay, float bx, float by) {
    int pax = 0, pay = 0, pbx = 0, pby = 0;
    view_.WorldToPage(ax, ay, pax, pay);
    view_.WorldToPage(bx, by, pbx, pby);
    const PagePoint p{px_, py_}, a{pax, pay}, b{pbx, pby};
    const PagePoint foot = PerpendicularFoot(p, a, b);
    if (!Between(foot.x, a.x, b.x) || !Between(foot.y, a.y, b.y)) return;
    const std::int64_t distance = (p.x - foot.x) * (p.x - foot.x) + (p.y - foot.y) * (p.y - foot.y);
    if (best_ < 0 || distance < bestDistance_) {
        best_ = position;
        bestDistance_ = distance;
        footX_ = foot.x;
        footY_ = foot.y;
    }
}

int NearestEdgeSearch::Finish(double& x, double& y, int& position) const {
    // Widened to 64 bits before squaring, as the stored distance is itself a square: a reach of 5
    // accepts values up to 25.
    const std::int64_t reach = view_.PickDistance();
    if (best_ < 0 || bestDistance_ > reach * reach) return 0;
    view_.PageToWorld(static_cast<int>(footX_), static_cast<int>(footY_), x, y);
    view_.MoveCursorToPage(static_cast<int>(footX_), static_cast<int>(footY_));
    position = best_;
    return 1;
}

}  // namespace vh::framework
