/*
 * Replays a list of recorded drawing calls on a device context. Before each call PlayCalls has
 * RestoreRecordedState set the recorded mapping, objects, attributes, clip and position, so a call
 * does not rely on what the one before left. It then picks the method by call.op and passes on the
 * recorded points, rectangle, text or image.
 */
#include "platform/gdi/call_playback.h"

namespace vh {

// The recorded mapping is taken as it stood, extents and all: a free mapping holds any of them exactly.
void RestoreRecordedState(DeviceContext& dc, const DcState& s) {
    // Must come before the extents, which the fixed modes ignore and MM_ISOTROPIC would adjust.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(s.mapping.windowOrg.x, s.mapping.windowOrg.y);
    dc.SetWindowExt(s.mapping.windowExt.cx, s.mapping.windowExt.cy);
    dc.SetViewportOrg(s.mapping.viewportOrg.x, s.mapping.viewportOrg.y);
    dc.SetViewportExt(s.mapping.viewportExt.cx, s.mapping.viewportExt.cy);
    dc.SelectPen(s.pen);
    dc.SelectBrush(s.brush);
    dc.SelectFont(s.font);
    dc.SetTextColor(s.textColor);
    dc.SetBkColor(s.bkColor);
    dc.SetBkMode(s.bkMode);
    dc.SetROP2(s.rop2);
    dc.SetPolyFillMode(s.polyFillMode);
    // The recorded point is where the text went; the current position has done its work.
    dc.SetTextAlign(s.textAlign & ~TA_UPDATECP);
    dc.SetBrushOrg(s.brushOrg.x, s.brushOrg.y);
    // The recorded clip is in device units, which SelectClipRect takes unmapped; null lifts the
    // clip.
    dc.SelectClipRect(s.clipped ? &s.clipRect : nullptr);
    dc.MoveTo(s.position.x, s.position.y);
}

void PlayCalls(const std::vector<DrawCall>& calls, DeviceContext& dc) {
    for (const DrawCall& call : calls) {
        RestoreRecordedState(dc, call.state);
        const Rect& r = call.rect;
        const auto n = static_cast<int>(call.points.size());
        switch (call.op) {
            case DrawOp::Line:
                // The points are indexed directly, so a call with another number of them is
                // skipped.
                if (n == 2) {
                    dc.MoveTo(call.points[0].x, call.points[0].y);
                    dc.LineTo(call.points[1].x, call.points[1].y);
                }
                break;
            case DrawOp::Polyline:
                dc.Polyline(call.points.data(), n);
                break;
            case DrawOp::Polygon:
                dc.Polygon(call.points.data(), n);
                break;
            case DrawOp::PolyPolygon:
                // The last argument is the number of polygons, not of points; the counts must not
                // add up to more points than were recorded.
                dc.PolyPolygon(call.points.data(), call.counts.data(), static_cast<int>(call.counts.size()));
                break;
            case DrawOp::Rectangle:
                dc.Rectangle(r.left, r.top, r.right, r.bottom);
                break;
            case DrawOp::Ellipse:
                dc.Ellipse(r.left, r.top, r.right, r.bottom);
                break;
            case DrawOp::Arc:
            case DrawOp::Pie:
                if (n == 2) {
                    const Point s = call.points[0], e = call.points[1];
                    if (call.op == DrawOp::Arc)
                        dc.Arc(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
                    else
                        dc.Pie(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
                }
                break;
            case DrawOp::Pixel:
                if (n == 1) dc.SetPixel(call.points[0].x, call.points[0].y, call.color);
                break;
            case DrawOp::FillRect:
                dc.FillRect(r, call.brush);
                break;
            case DrawOp::FocusRect:
                dc.DrawFocusRect(r);
                break;
            case DrawOp::Text:
                // With TA_UPDATECP cleared by RestoreRecordedState, TextOut draws at this point
                // and not at the current position.
                if (n == 1) dc.TextOut(call.points[0].x, call.points[0].y, call.text);
                break;
            case DrawOp::Image:
                // StretchImage wants a width and height; a rectangle whose right is below its left
                // gives back the negative width that mirrors the image.
                dc.StretchImage(r.left, r.top, r.right - r.left, r.bottom - r.top, call.image);
                break;
        }
    }
}

}  // namespace vh
