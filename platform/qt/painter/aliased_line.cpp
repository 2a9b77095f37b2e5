#include "platform/qt/painter/aliased_line.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace vh {

namespace {

// The direction a side was walked in; the stroker compares each side with the one before it.
enum Direction {
    kNoDirection = 0,
    kTopToBottom = 0x1,
    kBottomToTop = 0x2,
    kLeftToRight = 0x4,
    kRightToLeft = 0x8,
    kVerticalMask = 0x3,
    kHorizontalMask = 0xc,
};

// A side's ends stretched by half a pixel: the stroker does it where a side turns straight back.
constexpr int kCapBegin = 1;
constexpr int kCapEnd = 2;

int SwapCaps(int caps) {
    return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1);
}

// The stroker keeps coordinates in 26.6 fixed point and steps in 16.16.
constexpr int kF26Dot6 = 64;

int FixedQuotient(int x, int y) {
    if (std::abs(x) > 0x7fff) return static_cast<int>(static_cast<long long>(x) * (1 << 16) / y);
    return x * (1 << 16) / y;
}

// The stroker starts half a pixel along only where the line goes up in the other coordinate.
int Round(int step) {
    return step > 0 ? 32 : 0;
}

void CapAdjust(int caps, int& from, int& to, int& across, int step) {
    if (caps & kCapBegin) {
        from -= 32;
        across -= step >> 1;
    }
    if (caps & kCapEnd) to += 32;
}

struct Pixel {
    int x = INT_MIN;
    int y = INT_MIN;
};

// One closed outline as the stroker walks it: every side from the pixel row (or column) of its start up
// to, not including, that of its end, one pixel per row along a steep side and per column along a flat
// one, with the stroker's care at the corners: a pixel the side before drew is not drawn twice, a corner
// that would leave a gap gets the missing pixel, and a side continuing in the same direction shifts by half
// a step.
class OutlineStroke {
  public:
    OutlineStroke(const PixelRows& rows, std::uint32_t colour) : rows_(rows), colour_(colour) {}

    // Where the side into the first point left the pen, so the first side joins it.
    void Close(Point from, Point to);
    void Side(Point from, Point to, int caps);

  private:
    void Put(int x, int y) const {
        const Rect& clip = rows_.clip;
        if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
        rows_.Row(y)[x] = colour_;
    }
    void Steep(int x1, int y1, int x2, int y2, int caps);
    void Flat(int x1, int y1, int x2, int y2, int caps);
    // Corner handling shared by both kinds of side. along/across: the stepping coordinate's start and end
    // and the other coordinate with its step.
    struct Walk {
        int from;
        int to;
        int across;
        int step;
    };
    static bool Adjacent(Pixel a, Pixel b, bool far) {
        return far ? (std::abs(a.x - b.x) > 1 || std::abs(a.y - b.y) > 1)
                   : (std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) > 1);
    }

    const PixelRows& rows_;
    std::uint32_t colour_;
    Pixel lastPixel_;
    int lastDirection_ = kNoDirection;
    bool lastAxisAligned_ = false;
};

void OutlineStroke::Close(Point from, Point to) {
    const int x1 = from.x * kF26Dot6, y1 = from.y * kF26Dot6;
    const int x2 = to.x * kF26Dot6, y2 = to.y * kF26Dot6;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy) {
        int ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
        const bool swapped = ay1 > ay2;
        if (swapped) {
            std::swap(ay1, ay2);
            std::swap(ax1, ax2);
        }
        const int step = FixedQuotient(ax2 - ax1, ay2 - ay1);
        int x = ax1 * (1 << 10);
        const int y = (ay1 + 32) >> 6;
        const int ys = (ay2 + 32) >> 6;
        if (y == ys) return;
        x += ((y * (1 << 6)) + Round(step) - ay1) * step >> 6;
        if (swapped) {
            lastPixel_ = Pixel{x >> 16, y};
            lastDirection_ = kBottomToTop;
        } else {
            lastPixel_ = Pixel{(x + (ys - y - 1) * step) >> 16, ys - 1};
            lastDirection_ = kTopToBottom;
        }
        lastAxisAligned_ = std::abs(step) < (1 << 14);
        return;
    }
    if (dx == 0) return;
    int ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
    const bool swapped = ax1 > ax2;
    if (swapped) {
        std::swap(ax1, ax2);
        std::swap(ay1, ay2);
    }
    const int step = FixedQuotient(ay2 - ay1, ax2 - ax1);
    int y = ay1 * (1 << 10);
    const int x = (ax1 + 32) >> 6;
    const int xs = (ax2 + 32) >> 6;
    if (x == xs) return;
    y += ((x * (1 << 6)) + Round(step) - ax1) * step >> 6;
    if (swapped) {
        lastPixel_ = Pixel{x, y >> 16};
        lastDirection_ = kRightToLeft;
    } else {
        lastPixel_ = Pixel{xs - 1, (y + (xs - x - 1) * step) >> 16};
        lastDirection_ = kLeftToRight;
    }
    lastAxisAligned_ = std::abs(step) < (1 << 14);
}

void OutlineStroke::Side(Point from, Point to, int caps) {
    const int x1 = from.x * kF26Dot6, y1 = from.y * kF26Dot6;
    const int x2 = to.x * kF26Dot6, y2 = to.y * kF26Dot6;
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
        Steep(x1, y1, x2, y2, caps);
    else
        Flat(x1, y1, x2, y2, caps);
}

void OutlineStroke::Steep(int x1, int y1, int x2, int y2, int caps) {
    Pixel last = lastPixel_;
    int direction = kTopToBottom;
    const bool swapped = y1 > y2;
    if (swapped) {
        std::swap(y1, y2);
        std::swap(x1, x2);
        caps = SwapCaps(caps);
        direction = kBottomToTop;
    }
    const int step = FixedQuotient(x2 - x1, y2 - y1);
    int x = x1 * (1 << 10);
    if ((lastDirection_ ^ kVerticalMask) == direction) caps |= swapped ? kCapEnd : kCapBegin;
    CapAdjust(caps, y1, y2, x, step);
    int y = (y1 + 32) >> 6;
    int ys = (y2 + 32) >> 6;
    if (y != ys) {
        x += ((y * (1 << 6)) + Round(step) - y1) * step >> 6;
        Pixel first{x >> 16, y};
        last = Pixel{(x + (ys - y - 1) * step) >> 16, ys - 1};
        if (swapped) std::swap(first, last);
        const bool axisAligned = std::abs(step) < (1 << 14);
        if (lastPixel_.x > INT_MIN) {
            if (first.x == lastPixel_.x && first.y == lastPixel_.y) {
                // the pixel the side before ended on
                if (swapped) {
                    --ys;
                } else {
                    ++y;
                    x += step;
                }
            } else if (lastDirection_ != direction && ((axisAligned && lastAxisAligned_ &&
                                                        lastPixel_.x != first.x && lastPixel_.y != first.y) ||
                                                       Adjacent(lastPixel_, first, true))) {
                // a gap at the corner
                if (swapped) {
                    ++ys;
                } else {
                    --y;
                    x -= step;
                }
            } else if (lastDirection_ == direction && Adjacent(lastPixel_, first, false)) {
                x += step >> 1;
                last.x = swapped ? x >> 16 : (x + (ys - y - 1) * step) >> 16;
            }
        }
        lastDirection_ = direction;
        lastAxisAligned_ = axisAligned;
        do {
            Put(x >> 16, y);
            x += step;
        } while (++y < ys);
    }
    lastPixel_ = last;
}

void OutlineStroke::Flat(int x1, int y1, int x2, int y2, int caps) {
    if (x1 == x2) return;  // a side of no length (a flat side has dx >= dy)
    Pixel last = lastPixel_;
    int direction = kLeftToRight;
    const bool swapped = x1 > x2;
    if (swapped) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        caps = SwapCaps(caps);
        direction = kRightToLeft;
    }
    const int step = FixedQuotient(y2 - y1, x2 - x1);
    int y = y1 * (1 << 10);
    if ((lastDirection_ ^ kHorizontalMask) == direction) caps |= swapped ? kCapEnd : kCapBegin;
    CapAdjust(caps, x1, x2, y, step);
    int x = (x1 + 32) >> 6;
    int xs = (x2 + 32) >> 6;
    if (x != xs) {
        y += ((x * (1 << 6)) + Round(step) - x1) * step >> 6;
        Pixel first{x, y >> 16};
        last = Pixel{xs - 1, (y + (xs - x - 1) * step) >> 16};
        if (swapped) std::swap(first, last);
        const bool axisAligned = std::abs(step) < (1 << 14);
        if (lastPixel_.x > INT_MIN) {
            if (first.x == lastPixel_.x && first.y == lastPixel_.y) {
                if (swapped) {
                    --xs;
                } else {
                    ++x;
                    y += step;
                }
            } else if (lastDirection_ != direction && ((axisAligned && lastAxisAligned_ &&
                                                        lastPixel_.x != first.x && lastPixel_.y != first.y) ||
                                                       Adjacent(lastPixel_, first, true))) {
                if (swapped) {
                    ++xs;
                } else {
                    --x;
                    y -= step;
                }
            } else if (lastDirection_ == direction && Adjacent(lastPixel_, first, false)) {
                y += step >> 1;
                last.y = swapped ? y >> 16 : (y + (xs - x - 1) * step) >> 16;
            }
        }
        lastDirection_ = direction;
        lastAxisAligned_ = axisAligned;
        do {
            Put(x, y >> 16);
            y += step;
        } while (++x < xs);
    }
    lastPixel_ = last;
}

}  // namespace

namespace {

// The painter cuts a line reaching past the image before it strokes it, and strokes it another way then.
bool WithinImage(const Size& image, const Point* points, int count) {
    for (int i = 0; i < count; ++i) {
        const Point& p = points[i];
        if (p.x < 0 || p.y < 0 || p.x >= image.cx || p.y >= image.cy) return false;
    }
    return true;
}

}  // namespace

bool StrokePixelPolygon(const PixelRows& rows, const Size& image, const Point* points, int count,
                        std::uint32_t colour) {
    if (count < 2 || !WithinImage(image, points, count)) return false;
    OutlineStroke stroke(rows, colour);
    // A last point repeating the first closes the outline already: the side before it leads in.
    const bool repeated = count > 2 && points[count - 1] == points[0];
    stroke.Close(points[repeated ? count - 2 : count - 1], points[0]);
    for (int i = 1; i < count; ++i) stroke.Side(points[i - 1], points[i], 0);
    stroke.Side(points[count - 1], points[0], 0);
    return true;
}

bool StrokePixelPolyline(const PixelRows& rows, const Size& image, const Point* points, int count,
                         std::uint32_t colour) {
    if (count < 2 || !WithinImage(image, points, count)) return false;
    OutlineStroke stroke(rows, colour);
    // The painter takes a line back to its first point for a closed one: its first side joins the last.
    if (points[count - 1] == points[0]) stroke.Close(points[count > 2 ? count - 2 : count - 1], points[0]);
    for (int i = 1; i < count; ++i) stroke.Side(points[i - 1], points[i], 0);
    return true;
}

}  // namespace vh
