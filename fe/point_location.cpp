/*
 * Tests a point against an element of three or four corners and converts between global and local
 * coordinates both ways. The inverse map first rejects elements without area, then solves a
 * triangle as two linear equations and a quadrilateral by the simplest equation its shape allows,
 * at worst a quadratic in s. A zero divisor caught by the shared Divide helper ends the mapping
 * with 0. No state is kept between calls.
 */
#include "fe/point_location.h"

#include <algorithm>
#include <cmath>

namespace vh::fe {

namespace {

constexpr double kNegligible = 1e-10;

bool Negligible(double v) {
    return std::fabs(v) < kNegligible;
}

// Twice the signed area of the corner polygon against the square of its extent: an element whose area
// vanishes at its own scale has no inverse mapping (and would divide by zero on the way).
bool IsDegenerate(const float* c, int n) {
    double area2 = 0;
    double minX = c[0], maxX = c[0], minY = c[1], maxY = c[1];
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        area2 += static_cast<double>(c[2 * i]) * c[2 * j + 1] - static_cast<double>(c[2 * j]) * c[2 * i + 1];
        minX = std::min<double>(minX, c[2 * i]);
        maxX = std::max<double>(maxX, c[2 * i]);
        minY = std::min<double>(minY, c[2 * i + 1]);
        maxY = std::max<double>(maxY, c[2 * i + 1]);
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    // The negated comparison also catches NaN and coincident corners, where 0 > 0 fails. A 10 x 10
    // square has area2 = 200 against a limit of 1e-10.
    return !(std::fabs(area2) > 1e-12 * extent * extent) || !std::isfinite(area2);
}

// q = a / b, false when b is zero or the quotient is not finite.
bool Divide(double a, double b, double* q) {
    if (b == 0) return false;
    *q = a / b;
    return std::isfinite(*q);
}

}  // namespace

int IsPointInsideElement(float x, float y, const float* corners, int cornerCount) {
    if (cornerCount != 3 && cornerCount != 4) return 0;
    bool belowAllX = true, aboveAllX = true, belowAllY = true, aboveAllY = true;
    for (int i = 0; i < cornerCount; ++i) {
        belowAllX = belowAllX && x < corners[2 * i];
        aboveAllX = aboveAllX && x > corners[2 * i];
        belowAllY = belowAllY && y < corners[2 * i + 1];
        aboveAllY = aboveAllY && y > corners[2 * i + 1];
    }
    // For corners all on one line the side test below gives 0 along the whole extended line, so
    // this box test is what rejects points beyond the ends.
    if (belowAllX || aboveAllX || belowAllY || aboveAllY) return 0;
    for (int i = 0; i < cornerCount; ++i) {
        const int j = (i + 1) % cornerCount;
        const double xi = corners[2 * i], yi = corners[2 * i + 1];
        const double xj = corners[2 * j], yj = corners[2 * j + 1];
        // True when the point lies to the right of side i to j; equality, a point on the side's
        // line, passes. For the side (0, 0) to (2, 0) and the point (1, -1), 0 > -2 holds and the
        // point is outside.
        if ((yj - yi) * (x - xi) > (y - yi) * (xj - xi)) return 0;
    }
    return 1;
}

int MapPointToElementLocal(float* s, float* t, float x, float y, const float* c, int cornerCount,
                           LocalMappingBranch* branch) {
    LocalMappingBranch taken = LocalMappingBranch::None;
    if (branch) *branch = taken;
    if ((cornerCount != 3 && cornerCount != 4) || IsDegenerate(c, cornerCount)) return 0;
    double ls = 0, lt = 0;
    if (cornerCount == 3) {
        const double dx1 = static_cast<double>(c[2]) - c[0], dy1 = static_cast<double>(c[3]) - c[1];
        const double dx2 = static_cast<double>(c[4]) - c[0], dy2 = static_cast<double>(c[5]) - c[1];
        const double h = dx2 * dy1 - dy2 * dx1;
        const double px = static_cast<double>(x) - c[0], py = static_cast<double>(y) - c[1];
        // Cramer's rule, with the sign of h and of both numerators reversed. Corners (0, 0), (2,
        // 0), (0, 4) and the point (1, 1) give h = -8, s = -4 / -8 = 0.5 and t = -2 / -8 = 0.25.
        if (!Divide(dx2 * py - px * dy2, h, &ls) || !Divide(px * dy1 - py * dx1, h, &lt)) return 0;
        taken = LocalMappingBranch::Triangle;
    } else {
        const double sx = static_cast<double>(c[0]) + c[2] + c[4] + c[6];
        const double sy = static_cast<double>(c[1]) + c[3] + c[5] + c[7];
        // At the mean of the corners s and t keep their initial 0.
        if (Negligible(sx / 4 - x) && Negligible(sy / 4 - y)) {
            taken = LocalMappingBranch::Centre;
        } else {
            // Four times the bilinear map, less the corner sums, reads e = gx s + bx t + cx s t
            // and d = ay s + wy t + ty s t; the branches below solve this pair.
            const double e = 4.0 * x - sx, d = 4.0 * y - sy;
            const double x1 = c[0], x2 = c[2], x3 = c[4], x4 = c[6];
            const double y1 = c[1], y2 = c[3], y3 = c[5], y4 = c[7];
            // The coefficients are kept in single precision, as the stored element geometry is.
            const double bx = static_cast<float>(x1 + x2 - x3 - x4),
                         gx = static_cast<float>(x1 - x2 - x3 + x4);
            const double cx = static_cast<float>(x1 - x2 + x3 - x4);
            const double wy = static_cast<float>(y1 + y2 - y3 - y4),
                         ay = static_cast<float>(y1 - y2 - y3 + y4);
            const double ty = static_cast<float>(y1 - y2 + y3 - y4);
            bool ok = false;
            // When one equation holds only s or only t, it is solved first and its result put into
            // the other. The rectangle (4, 2), (0, 2), (0, 0), (4, 0) has ay = ty = 0 and wy = 4,
            // so for the point (3, 1.5) t = 2 / 4 = 0.5, then s = 4 / 8 = 0.5.
            if (Negligible(wy) && Negligible(ty)) {
                ok = Divide(d, ay, &ls) && Divide(e - gx * ls, bx + cx * ls, &lt);
                taken = LocalMappingBranch::LinearInS;
            } else if (Negligible(ay) && Negligible(ty)) {
                ok = Divide(d, wy, &lt) && Divide(e - bx * lt, gx + cx * lt, &ls);
                taken = LocalMappingBranch::LinearInT;
            } else if (Negligible(bx) && Negligible(cx)) {
                ok = Divide(e, gx, &ls) && Divide(d - ay * ls, wy + ty * ls, &lt);
                taken = LocalMappingBranch::LinearInS;
            } else if (Negligible(gx) && Negligible(cx)) {
                ok = Divide(e, bx, &lt) && Divide(d - wy * lt, ay + ty * lt, &ls);
                taken = LocalMappingBranch::LinearInT;
            } else {
                // Putting t = (d - ay s) / (wy + ty s) into the equation for e leaves f s^2 + g s
                // + h = 0.
                const double f = ty * gx - ay * cx;
                const double g = wy * gx - ay * bx + cx * d - ty * e;
                const double h = bx * d - wy * e;
                if (std::fabs(f) >= kNegligible) {
                    const double disc = g * g - 4 * f * h;
                    if (disc < 0) return 0;
                    const double root = std::sqrt(disc);
                    const double r1 = (-g - root) / (2 * f), r2 = (root - g) / (2 * f);
                    // For a point inside a convex element the wanted root has |s| of at most 1 and
                    // the other lies beyond it, so the smaller magnitude is taken.
                    ls = std::fabs(r1) < std::fabs(r2) ? r1 : r2;
                    ok = std::isfinite(ls);
                    taken = LocalMappingBranch::Quadratic;
                } else {
                    // A slanted parallelogram comes here: cx = ty = 0 makes f zero, and dividing
                    // by 2 f would fail.
                    ok = Divide(-h, g, &ls);
                    taken = LocalMappingBranch::QuadraticLinear;
                }
                ok = ok && Divide(d - ay * ls, wy + ty * ls, &lt);
            }
            if (!ok) return 0;
        }
    }
    *s = static_cast<float>(ls);
    *t = static_cast<float>(lt);
    // Set only on success; the earlier returns leave None here and s and t unwritten.
    if (branch) *branch = taken;
    return 1;
}

void MapLocalToElementPoint(double s, double t, const float* c, int cornerCount, double* x, double* y) {
    if (cornerCount == 3) {
        *x = c[0] + s * (static_cast<double>(c[2]) - c[0]) + t * (static_cast<double>(c[4]) - c[0]);
        *y = c[1] + s * (static_cast<double>(c[3]) - c[1]) + t * (static_cast<double>(c[5]) - c[1]);
        return;
    }
    static constexpr double kCornerS[4] = {1, -1, -1, 1};
    static constexpr double kCornerT[4] = {1, 1, -1, -1};
    *x = 0;
    *y = 0;
    // Each corner's weight is 1 at that corner and 0 at the other three; at s = t = 0 all four are
    // 0.25. Local values outside -1 to 1 are not clamped and extrapolate.
    for (int k = 0; k < 4; ++k) {
        const double n = (1 + s * kCornerS[k]) * (1 + t * kCornerT[k]) * 0.25;
        *x += n * c[2 * k];
        *y += n * c[2 * k + 1];
    }
}

}  // namespace vh::fe
