/*
 * Cuts single triangles with contour levels and shading bands and appends the pieces to per-level
 * and per-band lists. PrepareContourBuild must run first, since the adding and counting functions
 * read the values it fills in. A triangle's rounded value range picks a window of indices,
 * ClassifyTriangleVertices places the vertices against the rounded values, and the segment or
 * polygon is then built with the values as they are. Counting polygons follows the same band walk
 * as adding them.
 */
#include "contourcore/contours/triangle_contours.h"

#include <algorithm>
#include <cmath>

#include "framework/core/rounding.h"

namespace vh::contourcore {

namespace {

float Rounded(float v) {
    return framework::RoundToSignificantFloat(v, 6);
}

// The point where the field, linear along the edge, takes the value.
void InterpolateOnEdge(const ContourPoint& a, const ContourPoint& b, float value, float* x, float* y) {
    // Callers ask for a crossing only where the rounded values of the two ends differ, so the
    // divisor is not 0. With ends 10 and 30, value 15 gives t = 0.25.
    const double t = (static_cast<double>(value) - a.value) / (static_cast<double>(b.value) - a.value);
    *x = static_cast<float>(a.x + t * (static_cast<double>(b.x) - a.x));
    *y = static_cast<float>(a.y + t * (static_cast<double>(b.y) - a.y));
}

// The indices [first, last) of the values (levels or band values, spaced by `step` from `origin`) that a
// value range [low, high] can meet, within 0..count. A step that is not positive gives every index: the
// callers refuse such levels, so this only keeps the division and the conversion sound.
void IndexWindow(float low, float high, float origin, float step, std::int32_t count, std::int32_t* first,
                 std::int32_t* last) {
    if (!(step > 0.0f) || !std::isfinite(step)) {
        *first = 0;
        *last = count;
        return;
    }
    // A value that is not a number (a damaged result file) gives index 0, never a conversion of NaN.
    auto toIndex = [count](double v) {
        return v >= count ? count : (v > 0 ? static_cast<std::int32_t>(v) : 0);
    };
    *first = toIndex(std::floor((low - origin) / step));
    *last = toIndex(std::ceil((high - origin) / step) + 1.0);
    if (count > 0 && *first == 0 && *last == 0) *last = 1;
    // A range at or past the end still tries the last index: with 10 bands of width 10 from 0, a
    // flat triangle at 100 gives 10 and 10, and is tried in band 9, on whose upper value it lies.
    if (count > 0 && *first == count && *last == count) *first = count - 1;
}

// Crossings on edge i -> j by the combined signs of its ends (index sign + 2): 0 none, 1 the lower
// value, 2 the upper value, 3 lower then upper, 4 upper then lower.
// clang-format off
constexpr int kCrossings[5][5] = {
    {0, 0, 1, 1, 3},
    {0, 0, 0, 0, 2},
    {1, 0, 0, 0, 2},
    {1, 0, 0, 0, 0},
    {4, 2, 2, 0, 0},
};
// clang-format on

// The number of points BuildBandPolygon finds for these combined signs, without finding them.
int BandPolygonPointCount(const int* combined) {
    static constexpr int kPoints[5] = {0, 1, 1, 2, 2};
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        // Signs -2, 0, 2 give 1 vertex and 1 + 1 + 2 crossings, so 5 points. These tests must stay
        // in step with BuildBandPolygon, or the counts no longer match the polygons added.
        n += combined[i] >= -1 && combined[i] <= 1 ? 1 : 0;
        n += kPoints[kCrossings[combined[i] + 2][combined[(i + 1) % 3] + 2]];
    }
    return n;
}

// Calls visit(b, combined signs) for every band the triangle's rounded value range can meet.
template <class Visit>
void ForEachBandOfTriangle(const ContourBuildParameters& p, const ContourPoint* triangle,
                           std::int32_t bandCount, Visit visit) {
    // The loop reads value b + 1, so there must be one value more than bands; a run prepared
    // without bands ends here too.
    if (bandCount == 0 || p.bandValues.size() != static_cast<std::size_t>(bandCount) + 1) return;
    const float vmin = std::min({triangle[0].rounded, triangle[1].rounded, triangle[2].rounded});
    const float vmax = std::max({triangle[0].rounded, triangle[1].rounded, triangle[2].rounded});
    // A flat triangle is not passed over: it lies wholly in one band.
    if (vmin > p.bandValues[bandCount] || vmax < p.firstLevel) return;
    std::int32_t first = 0, last = 0;
    const float width = p.increment / static_cast<float>(p.shadesPerInterval);
    IndexWindow(vmin, vmax, p.firstLevel, width, bandCount, &first, &last);
    for (std::int32_t b = first; b < last; ++b) {
        int combined[3], upperSigns[3];
        // The sum of both comparisons places a vertex: for a band from 10 to 20, value 5 gives -2,
        // 10 gives -1, 15 gives 0, 20 gives 1 and 25 gives 2.
        ClassifyTriangleVertices(triangle, p.roundedBandValues[b], combined);
        ClassifyTriangleVertices(triangle, p.roundedBandValues[b + 1], upperSigns);
        for (int i = 0; i < 3; ++i) combined[i] += upperSigns[i];
        visit(b, combined);
    }
}

int Sign(float value, float level) {
    // A NaN value compares neither equal nor less, so it counts as above.
    return value == level ? 0 : (value < level ? -1 : 1);
}

}  // namespace

void PrepareContourBuild(ContourBuildParameters& p) {
    p.roundedFirst = Rounded(p.firstLevel);
    p.roundedLast = Rounded(p.firstLevel + static_cast<float>(p.levelCount - 1) * p.increment);
    const std::size_t levels = p.linesWanted ? static_cast<std::size_t>(std::max(p.levelCount, 0)) : 0;
    p.levels.resize(levels);
    p.roundedLevels.resize(levels);
    for (std::size_t k = 0; k < levels; ++k) {
        // Multiplied afresh for every level, so rounding errors do not add up along the list.
        p.levels[k] = static_cast<float>(k) * p.increment + p.roundedFirst;
        p.roundedLevels[k] = Rounded(p.levels[k]);
    }
    const std::size_t values = p.bandsWanted ? static_cast<std::size_t>(std::max(p.bandCount, 0)) + 1 : 0;
    const float width = p.increment / static_cast<float>(p.shadesPerInterval);
    p.bandValues.resize(values);
    p.roundedBandValues.resize(values);
    for (std::size_t b = 0; b < values; ++b) {
        p.bandValues[b] = static_cast<float>(b) * width + p.firstLevel;
        p.roundedBandValues[b] = Rounded(p.bandValues[b]);
    }
}

bool ClassifyTriangleVertices(const ContourPoint* triangle, float roundedLevel, int* signs) {
    int sum = 0;
    bool allOn = true;
    for (int i = 0; i < 3; ++i) {
        signs[i] = Sign(triangle[i].rounded, roundedLevel);
        sum += signs[i];
        allOn = allOn && signs[i] == 0;
    }
    // A sum of 1 or -1 is two vertices on one side against one, or an edge on the level. A sum of
    // 0 with a vertex off the level is one vertex on it and one on either side. A sum of 2 touches
    // one corner and 3 misses, so neither cuts.
    return std::abs(sum) == 1 || (sum == 0 && !allOn);
}

bool BuildTriangleSegment(const ContourPoint* triangle, float level, const int* signs,
                          ContourSegment* segment) {
    float x[3], y[3];
    int found = 0;
    for (int i = 0; i < 3 && found < 3; ++i) {
        const int j = (i + 1) % 3;
        if (signs[i] == 0) {
            x[found] = triangle[i].x;
            y[found] = triangle[i].y;
            ++found;
        }
        // An edge with an end on the level gives product 0, so a vertex taken above is not found
        // again as a crossing.
        if (found < 3 && signs[i] * signs[j] == -1) {
            InterpolateOnEdge(triangle[i], triangle[j], level, &x[found], &y[found]);
            ++found;
        }
    }
    if (found != 2) return false;
    *segment = ContourSegment{x[0], y[0], x[1], y[1], 0};
    return true;
}

bool BuildBandPolygon(const ContourPoint* triangle, float lower, float upper, const int* combined,
                      ShadingPolygon* polygon) {
    // Room for the most the loop can add, a vertex and two crossings on each of three edges; the
    // limit of 5 is tested afterwards.
    float x[9], y[9];
    int n = 0;
    auto cross = [&](int i, int j, float value) {
        InterpolateOnEdge(triangle[i], triangle[j], value, &x[n], &y[n]);
        ++n;
    };
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (combined[i] >= -1 && combined[i] <= 1) {
            x[n] = triangle[i].x;
            y[n] = triangle[i].y;
            ++n;
        }
        // Crossings are added in the direction i to j, which keeps the points in order round the
        // outline; swapping cases 3 and 4 would make the polygon cross itself.
        switch (kCrossings[combined[i] + 2][combined[j] + 2]) {
            case 1:
                cross(i, j, lower);
                break;
            case 2:
                cross(i, j, upper);
                break;
            case 3:
                cross(i, j, lower);
                cross(i, j, upper);
                break;
            case 4:
                cross(i, j, upper);
                cross(i, j, lower);
                break;
            default:
                break;
        }
    }
    if (n < 3 || n > 5) {
        polygon->pointCount = 0;
        return false;
    }
    polygon->pointCount = n;
    std::copy(x, x + n, polygon->x);
    std::copy(y, y + n, polygon->y);
    return true;
}

void AddTriangleContourSegments(const ContourBuildParameters& p, const ContourPoint* triangle,
                                std::vector<ContourLineSet>& lines) {
    const std::int32_t n = static_cast<std::int32_t>(p.levels.size());
    if (n == 0) return;
    const float vmin = std::min({triangle[0].rounded, triangle[1].rounded, triangle[2].rounded});
    const float vmax = std::max({triangle[0].rounded, triangle[1].rounded, triangle[2].rounded});
    // With vmin == vmax the triangle is flat: a level misses it or covers it, so it gives no line.
    if (vmin > p.roundedLast || vmax < p.roundedFirst || vmin == vmax) return;
    std::int32_t first = 0, last = 0;
    IndexWindow(vmin, vmax, p.roundedFirst, p.increment, n, &first, &last);
    for (std::int32_t k = first; k < last; ++k) {
        int signs[3];
        if (!ClassifyTriangleVertices(triangle, p.roundedLevels[k], signs)) continue;
        ContourSegment segment;
        // lines must hold at least as many lists as there are prepared levels, since k indexes
        // both.
        if (BuildTriangleSegment(triangle, p.levels[k], signs, &segment)) lines[k].push_back(segment);
    }
}

void CountTriangleShadingPolygons(const ContourBuildParameters& p, const ContourPoint* triangle,
                                  std::vector<std::int64_t>& counts) {
    // The size of counts is taken as the band count; unless it equals the prepared one, nothing is
    // counted.
    ForEachBandOfTriangle(p, triangle, static_cast<std::int32_t>(counts.size()),
                          [&](std::int32_t b, const int* combined) {
                              const int n = BandPolygonPointCount(combined);
                              if (n >= 3 && n <= 5) ++counts[b];
                          });
}

void AddTriangleShadingPolygons(const ContourBuildParameters& p, const ContourPoint* triangle,
                                std::vector<ShadingPolygonSet>& bands) {
    ForEachBandOfTriangle(
        p, triangle, static_cast<std::int32_t>(bands.size()), [&](std::int32_t b, const int* combined) {
            ShadingPolygon polygon;
            // A triangle that touches the band with just a corner or an edge gives fewer than 3
            // points and adds nothing.
            if (BuildBandPolygon(triangle, p.bandValues[b], p.bandValues[b + 1], combined, &polygon))
                bands[b].push_back(polygon);
        });
}

}  // namespace vh::contourcore
