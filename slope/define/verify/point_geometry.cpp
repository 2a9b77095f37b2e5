#include "slope/define/verify/point_geometry.h"

#include <algorithm>

namespace vh::slope {

namespace {

// (p - s0) x (s1 - s0) in double: negative when p lies under the line from s0 to s1 (s1 to the right).
double Side(const SlopePointRecord& p, const SlopePointRecord& s0, const SlopePointRecord& s1) {
    const double dx = static_cast<double>(s1.x) - s0.x, dy = static_cast<double>(s1.y) - s0.y;
    return (static_cast<double>(p.y) - s0.y) * dx - dy * (static_cast<double>(p.x) - s0.x);
}

}  // namespace

bool LiesBelowSegment(const SlopePointRecord& p, const SlopePointRecord& s0, const SlopePointRecord& s1) {
    if (p.y < s0.y && p.y < s1.y) return true;
    if (p.y > std::max(s0.y, s1.y) || s1.x == s0.x) return false;
    return Side(p, s0, s1) < 0;
}

bool LiesAboveSegment(const SlopePointRecord& p, const SlopePointRecord& s0, const SlopePointRecord& s1) {
    if (p.y > s0.y && p.y > s1.y) return true;
    if (p.y < std::min(s0.y, s1.y) || s1.x == s0.x) return false;
    return Side(p, s0, s1) > 0;
}

}  // namespace vh::slope
