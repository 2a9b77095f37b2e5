#pragma once
// Points, sizes and rectangles of the platform layer, in whatever units the caller works in.

namespace vh {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The points' extremes: the right and bottom are the largest coordinates themselves (count above 0).
inline Rect PointsExtent(const Point* points, int count) {
    Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        const Point& p = points[i];
        if (p.x < box.left) box.left = p.x;
        if (p.x > box.right) box.right = p.x;
        if (p.y < box.top) box.top = p.y;
        if (p.y > box.bottom) box.bottom = p.y;
    }
    return box;
}

}  // namespace vh
