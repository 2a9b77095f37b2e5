#include "platform/qt/painter/aliased_fill.h"

#include <algorithm>
#include <array>

namespace vh {

namespace {

void FillRow(const PixelRows& rows, int y, int left, int right, std::uint32_t colour) {
    left = std::max(left, rows.clip.left);
    right = std::min(right, rows.clip.right);
    if (left >= right) return;
    std::fill(rows.Row(y) + left, rows.Row(y) + right, colour);
}

// One side of a polygon as the rasterizer walks it down the rows: x in 16.16 fixed point at the centre of
// each row, advanced by the slope, which the rasterizer truncates to 16.16 first.
struct Edge {
    int top = 0;     // first row
    int bottom = 0;  // the row after the last
    std::int64_t x = 0;
    std::int64_t slope = 0;
    int winding = 1;
};

constexpr int kMostPoints = 64;

// The rasterizer places the edge half a pixel to the right, so that the whole part of x is the first
// pixel whose centre lies right of the edge.
Edge EdgeBetween(Point a, Point b) {
    Edge e;
    if (a.y > b.y) {
        std::swap(a, b);
        e.winding = -1;
    }
    e.top = a.y;
    e.bottom = b.y;
    const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
    e.slope = static_cast<int>(slope * 65536.0);
    e.x = (std::int64_t{a.x} << 16) + 0x8000 + ((e.slope * 0x8000) >> 16);
    return e;
}

}  // namespace

void FillPixelRect(const PixelRows& rows, const Rect& rect, std::uint32_t colour) {
    const int top = std::max(rect.top, rows.clip.top);
    const int bottom = std::min(rect.bottom, rows.clip.bottom);
    for (int y = top; y < bottom; ++y) FillRow(rows, y, rect.left, rect.right, colour);
}

void FramePixelRect(const PixelRows& rows, const Rect& rect, std::uint32_t colour) {
    FillPixelRect(rows, Rect{rect.left, rect.top, rect.right, rect.top + 1}, colour);
    FillPixelRect(rows, Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    FillPixelRect(rows, Rect{rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, colour);
    FillPixelRect(rows, Rect{rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, colour);
}

bool FillPixelPolygon(const PixelRows& rows, const Point* points, int count, bool winding,
                      std::uint32_t colour) {
    if (count < 3 || count > kMostPoints) return false;
    const Rect box = PointsExtent(points, count);
    // Where an edge crosses the clip, the rasterizer cuts it in its own way: the painter does those.
    const Rect& clip = rows.clip;
    if (box.left < clip.left || box.right >= clip.right || box.top < clip.top || box.bottom > clip.bottom)
        return false;

    std::array<Edge, kMostPoints> edges;
    int edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % count];
        if (a.y != b.y) edges[static_cast<std::size_t>(edgeCount++)] = EdgeBetween(a, b);
    }
    struct Crossing {
        int x;
        int winding;
    };
    std::array<Crossing, kMostPoints> crossings;
    for (int y = box.top; y < box.bottom; ++y) {
        int n = 0;
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[static_cast<std::size_t>(i)];
            if (y < e.top || y >= e.bottom) continue;
            const std::int64_t x = e.x + e.slope * (y - e.top);
            // insertion keeps the crossings sorted along the row
            int at = n++;
            const Crossing c{static_cast<int>(x >> 16), e.winding};
            while (at > 0 && crossings[static_cast<std::size_t>(at - 1)].x > c.x) {
                crossings[static_cast<std::size_t>(at)] = crossings[static_cast<std::size_t>(at - 1)];
                --at;
            }
            crossings[static_cast<std::size_t>(at)] = c;
        }
        int wound = 0;
        for (int k = 0; k + 1 < n; ++k) {
            wound += crossings[static_cast<std::size_t>(k)].winding;
            const bool inside = winding ? wound != 0 : (k % 2) == 0;
            if (inside)
                FillRow(rows, y, crossings[static_cast<std::size_t>(k)].x,
                        crossings[static_cast<std::size_t>(k + 1)].x, colour);
        }
    }
    return true;
}

}  // namespace vh
