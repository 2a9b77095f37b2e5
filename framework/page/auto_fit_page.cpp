/*
 * Moves or enlarges the page when a changed box passes its edges. The overhangs are measured in
 * world units, turned into a slide or a widening, extended to cover the shown objects, and
 * converted to page units before the mapping is rebuilt. Nothing is written until both early
 * returns are passed.
 */
#include "framework/page/auto_fit_page.h"

#include <algorithm>
#include <cmath>

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/page/zoom.h"

namespace vh::framework {

namespace {

constexpr double kInchesPerCm = 0.39370078740157477;
constexpr double kMillimetresPerCm = 10;
constexpr double kSpareFraction = 0.04;

// Along one axis: the overhangs past the low and high edges; when only one side is passed the page
// slides, the other edge following by as much.
void Overhangs(double& low, double& high) {
    // On a page from 0 to 10, a box starting at -2 gives low 2 and high -2, so the page becomes -2
    // to 8 at the same width.
    if (low != 0 && high == 0)
        high = -low;
    else if (high != 0 && low == 0)
        low = -high;
}

}  // namespace

int AutoFitPageToObjects(const float box[4]) {
    const PageExtents p = g_pageExtents;
    double l = std::max(0.0, static_cast<double>(p.xMin) - box[0]);
    double r = std::max(0.0, static_cast<double>(box[2]) - p.xMax);
    double b = std::max(0.0, static_cast<double>(p.yMin) - box[1]);
    double t = std::max(0.0, static_cast<double>(box[3]) - p.yMax);
    if (l == 0 && r == 0 && b == 0 && t == 0) return 0;
    Overhangs(l, r);
    Overhangs(b, t);

    float objects[4];
    if (!GetObjectsExtents(objects)) return 0;
    const double spareX = kSpareFraction * std::fabs(static_cast<double>(objects[2]) - objects[0]);
    const double spareY = kSpareFraction * std::fabs(static_cast<double>(objects[3]) - objects[1]);
    // The objects may widen a slid page again: with objects from -2 to 9 the spare is 0.44, so -2
    // to 8 becomes -2.44 to 9.44.
    const double left = std::min(p.xMin - l, objects[0] - spareX);
    const double right = std::max(p.xMax + r, objects[2] + spareX);
    const double bottom = std::min(p.yMin - b, objects[1] - spareY);
    const double top = std::max(p.yMax + t, objects[3] + spareY);

    double width = right - left, height = top - bottom;
    double dx = p.xMin - left, dy = p.yMin - bottom;
    WorldLengthToPaperCm(&width, &height);
    WorldLengthToPaperCm(&dx, &dy);
    const double perCm = g_pageUnits == kPageUnitsInches ? kInchesPerCm : kMillimetresPerCm;
    g_pageSize[0] = width * perCm;
    g_pageSize[1] = height * perCm;
    g_pageOrigin[0] += dx * perCm;
    g_pageOrigin[1] += dy * perCm;

    // Needs the new size and origin, so it follows both.
    UpdatePageMappingKeepingScroll();
    if (PageView* view = CurrentPageView()) view->Invalidate(true);
    return 1;
}

}  // namespace vh::framework
