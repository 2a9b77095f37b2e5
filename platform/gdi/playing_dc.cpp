/*
 * Forwards drawing hooks to the target's public calls, each time after bringing the target to this
 * context's state. Since the recording hooks are all overridden and never called from here, no
 * call is stored and CallCount() stays at zero. Measuring is not forwarded.
 */
#include "platform/gdi/playing_dc.h"

#include "platform/gdi/call_playback.h"

namespace vh {

DeviceContext& PlayingDc::Target() {
    // Done anew for every call, since the state may have changed since the last one; a hook that
    // used target_ directly would draw with an older pen, brush or mapping.
    RestoreRecordedState(target_, State());
    return target_;
}

void PlayingDc::DrawLine(Point from, Point to) {
    DeviceContext& dc = Target();
    // The public line call starts at the current position, so the target is moved there first.
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
}

void PlayingDc::DrawPolyline(const std::vector<Point>& points) {
    Target().Polyline(points.data(), static_cast<int>(points.size()));
}

void PlayingDc::DrawPolygon(const std::vector<Point>& points) {
    Target().Polygon(points.data(), static_cast<int>(points.size()));
}

void PlayingDc::DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
    // The last argument is the number of polygons, not of points.
    Target().PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()));
}

void PlayingDc::DrawRectangle(const Rect& r) {
    Target().Rectangle(r.left, r.top, r.right, r.bottom);
}

void PlayingDc::DrawEllipse(const Rect& r) {
    Target().Ellipse(r.left, r.top, r.right, r.bottom);
}

void PlayingDc::DrawArc(const Rect& r, Point start, Point end) {
    Target().Arc(r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y);
}

void PlayingDc::DrawPie(const Rect& r, Point start, Point end) {
    Target().Pie(r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y);
}

void PlayingDc::DrawPixel(Point p, ColorRef color) {
    Target().SetPixel(p.x, p.y, color);
}

void PlayingDc::DrawFilledRect(const Rect& rect, const Brush& brush) {
    Target().FillRect(rect, brush);
}

void PlayingDc::DrawFocusFrame(const Rect& rect) {
    Target().DrawFocusRect(rect);
}

void PlayingDc::DrawText(Point at, std::string_view text) {
    Target().TextOut(at.x, at.y, text);
}

void PlayingDc::DrawImage(const Rect& r, const PixelImage& image) {
    // The public call takes a width and height, so a box from (10, 20) to (110, 70) is passed as
    // 100 by 50.
    Target().StretchImage(r.left, r.top, r.right - r.left, r.bottom - r.top, image);
}

}  // namespace vh
