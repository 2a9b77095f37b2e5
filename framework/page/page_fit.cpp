#include "framework/page/page_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"

namespace vh::framework {

namespace {

// Page units per engineering unit.
double PageUnitsPerUnit(int pageUnits, int units) {
    const bool millimetres = pageUnits == kPageUnitsMillimetres;
    switch (units) {
        case kUnitsMillimetres:
            return millimetres ? 1 : 0.03937007874015748;
        case kUnitsCentimetres:
            return millimetres ? 10 : 0.3937007874015748;
        case kUnitsFeet:
            return millimetres ? 304.8 : 12;
        case kUnitsInches:
            return millimetres ? 25.4 : 1;
        default:
            return millimetres ? 1000 : 39.37007874015748;
    }
}

// The whole scale that puts an extent into the space within the margins. The extent at the truncated
// scale may overrun that space by one unit of scale, which the margin takes up while the scale is large;
// a small scale whose overrun would carry the mesh past the page's edge takes the next whole one.
double FittedScale(double extent, double space, double margin) {
    const double needed = extent / space;
    double s = std::trunc(needed);
    if (s < needed && space * needed > (space + margin) * s) s = std::ceil(needed);
    return s;
}

}  // namespace

int UnitsOfUnitWeight(double unitWeight) {
    const float w = static_cast<float>(unitWeight);
    if (w == 62.4f) return kUnitsFeet;
    if (w == 9.807f) return kUnitsMetres;
    if (w == 0.03611f) return kUnitsInches;
    if (w == 9.807e-6f) return kUnitsMillimetres;
    struct Candidate {
        double value;
        int units;
    };
    const Candidate candidates[] = {
        {9.807, kUnitsMetres}, {0.03611, kUnitsInches}, {9.807e-6, kUnitsMillimetres}, {62.4, kUnitsFeet}};
    int units = kUnitsMetres;
    double best = std::numeric_limits<double>::infinity();
    for (const Candidate& c : candidates) {
        const double d = std::fabs(unitWeight - c.value);
        if (d < best) {
            best = d;
            units = c.units;
        }
    }
    return units;
}

int FitPageToMesh(int units, double xMin, double yMin, double xMax, double yMax) {
    const double margin = g_pageUnits == kPageUnitsMillimetres ? 20 : 1;
    const double f = PageUnitsPerUnit(g_pageUnits, units);
    const double sx = FittedScale((xMax - xMin) * f, g_pageSize[0] - 2 * margin, margin);
    const double sy = FittedScale((yMax - yMin) * f, g_pageSize[1] - 2 * margin, margin);
    double s = std::max(sx, sy);
    // A mesh smaller than one unit of scale would have no page origin: it is drawn at full size.
    if (!(s >= 1)) s = 1;
    // Coordinates near the end of the float range would need a scale and an origin the page mapping
    // cannot hold (nor a float the scale): such a mesh is drawn at the largest, from the origin's limit.
    s = std::min(s, kLargestScale);
    const auto origin = [&](double low) {
        return std::clamp(margin - low * f / s, -kLargestPageOrigin, kLargestPageOrigin);
    };
    g_engineeringUnits = units;
    g_horizontalScale = static_cast<float>(s);
    g_verticalScale = static_cast<float>(s);
    g_pageOrigin[0] = origin(xMin);
    g_pageOrigin[1] = origin(yMin);
    UpdatePageMapping();
    return 1;
}

}  // namespace vh::framework
