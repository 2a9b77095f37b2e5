#include "definecore/mesh/region_geometry.h"

#include <cmath>

namespace vh::definecore {

namespace {

// Directions closer than this (the sine of the angle between them) cannot be told apart with ends held
// to single precision.
constexpr double kParallelSine = 1e-6;

}  // namespace

MeshPoint InterpolatePoint(MeshPoint from, MeshPoint to, float t) {
    return MeshPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

float SpacingFractionOf(int divisions, int k, float r) {
    if (k <= 0) return 0.0f;
    if (k >= divisions) return 1.0f;
    const float d = static_cast<float>(divisions);
    const float kf = static_cast<float>(k);
    if (r == 1.0f) return kf / d;
    const float l = 2.0f * (1.0f - r) / (d * (d - 1.0f) * (1.0f + r));
    return kf * (r * (d - 1.0f) * l / (1.0f - r) + l * (kf - 1.0f) / 2.0f);
}

MeshPoint SpacingFraction(MeshPoint from, MeshPoint to, int divisions, int k, float r) {
    // The ends are the corners themselves: start + (end - start) x 1 need not give the end in floats.
    if (k <= 0) return from;
    if (k >= divisions) return to;
    return InterpolatePoint(from, to, SpacingFractionOf(divisions, k, r));
}

bool IntersectLines(MeshPoint start1, MeshPoint end1, MeshPoint start2, MeshPoint end2, MeshPoint* crossing) {
    const double dx1 = static_cast<double>(end1.x) - start1.x, dy1 = static_cast<double>(end1.y) - start1.y;
    const double dx2 = static_cast<double>(end2.x) - start2.x, dy2 = static_cast<double>(end2.y) - start2.y;
    const double cross = dx1 * dy2 - dy1 * dx2;
    const double lengths = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
    if (lengths == 0 || !(std::fabs(cross) > kParallelSine * lengths)) return false;
    // start1 + s (end1 - start1) lies on line 2.
    const double ex = static_cast<double>(start2.x) - start1.x, ey = static_cast<double>(start2.y) - start1.y;
    const double s = (ex * dy2 - ey * dx2) / cross;
    crossing->x = static_cast<float>(start1.x + s * dx1);
    crossing->y = static_cast<float>(start1.y + s * dy1);
    return true;
}

}  // namespace vh::definecore
