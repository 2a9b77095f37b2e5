#pragma once
// The part both metafile writers share: the recorded calls turned into the picture's logical units, with
// the attribute changes, objects and clipping each call needs, handed to an encoder of one format.
// Objects take the lowest free slot of the object table, as Windows metafiles number them.
#include <map>
#include <string_view>
#include <vector>

#include "platform/gdi/recording_dc.h"

namespace vh {

class MetafileEncoder {
  public:
    virtual ~MetafileEncoder() = default;
    virtual void CreatePen(int slot, const Pen& pen) = 0;
    virtual void CreateBrush(int slot, const Brush& brush) = 0;
    virtual void CreateFont(int slot, const LogFont& font) = 0;
    virtual void SelectObject(int slot) = 0;
    virtual void DeleteObject(int slot) = 0;
    virtual void SetTextColor(ColorRef color) = 0;
    virtual void SetBkColor(ColorRef color) = 0;
    virtual void SetBkMode(int mode) = 0;
    virtual void SetRop2(int rop) = 0;
    virtual void SetPolyFillMode(int mode) = 0;
    virtual void SetTextAlign(unsigned align) = 0;
    virtual void SaveDc() = 0;
    virtual void RestoreDc() = 0;
    virtual void IntersectClipRect(const Rect& rect) = 0;
    virtual void Line(Point from, Point to) = 0;
    virtual void Polyline(const std::vector<Point>& points) = 0;
    virtual void Polygon(const std::vector<Point>& points) = 0;
    // counts: two or more points each, summing to the points given.
    virtual void PolyPolygon(const std::vector<Point>& points, const std::vector<int>& counts) = 0;
    virtual void Rectangle(const Rect& rect) = 0;
    virtual void Ellipse(const Rect& rect) = 0;
    virtual void Arc(const Rect& box, Point start, Point end) = 0;
    virtual void Pie(const Rect& box, Point start, Point end) = 0;
    virtual void Pixel(Point p, ColorRef color) = 0;
    // advances: each character's advance in picture units (empty when unknown).
    virtual void Text(Point at, std::string_view utf8, const std::vector<int>& advances) = 0;
    virtual void Image(const Rect& box, const PixelImage& image) = 0;
};

// The picture's units from the recording's base units: moved by -offset, then scaled. Whatever would fall
// outside [low, high] along either axis is cut off there.
struct PictureFit {
    double offsetX = 0;
    double offsetY = 0;
    double scale = 1;
    double low = -2147483648.0;
    double high = 2147483647.0;
};

struct RecordedDrawing {
    const RecordingDc& recording;
    Mapping base;  // the recording's own units
    const std::map<std::size_t, std::vector<int>>& advances;
};

// The lowest and highest coordinates the calls reach, in base units; empty (min > max) without calls.
struct Reach {
    double minX = 1e300;
    double minY = 1e300;
    double maxX = -1e300;
    double maxY = -1e300;
};
Reach ReachOf(const RecordedDrawing& drawing);

// Encodes every call. Returns the most object slots in use at once.
int WalkDrawing(const RecordedDrawing& drawing, const PictureFit& fit, MetafileEncoder& encoder);

}  // namespace vh
