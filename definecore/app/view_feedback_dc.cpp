/*
 * Draws recorded feedback on the view window when its context is destroyed. The base class
 * collects the calls while the object lives; the destructor then gets a context for the window,
 * and ReplayDrawCalls goes through the list in recording order, setting the state stored with a
 * call before repeating the call itself. Drawing order matters where raster operations combine
 * with pixels already there.
 */
#include "definecore/app/view_feedback_dc.h"

#include "definecore/app/app_windows.h"
#include "platform/ui/window.h"

namespace {

void ApplyState(const vh::DcState& s, vh::DeviceContext& dc) {
    dc.SetMapMode(s.mapping.mode);
    // Extents count only in these two modes; the other modes have fixed scales. The window extent
    // goes before the viewport extent because isotropic mapping adjusts the viewport to the window
    // extent already set.
    if (s.mapping.mode == MM_ISOTROPIC || s.mapping.mode == MM_ANISOTROPIC) {
        dc.SetWindowExt(s.mapping.windowExt.cx, s.mapping.windowExt.cy);
        dc.SetViewportExt(s.mapping.viewportExt.cx, s.mapping.viewportExt.cy);
    }
    dc.SetWindowOrg(s.mapping.windowOrg.x, s.mapping.windowOrg.y);
    dc.SetViewportOrg(s.mapping.viewportOrg.x, s.mapping.viewportOrg.y);
    dc.SelectPen(s.pen);
    dc.SelectBrush(s.brush);
    dc.SelectFont(s.font);
    dc.SetTextColor(s.textColor);
    dc.SetBkColor(s.bkColor);
    dc.SetBkMode(s.bkMode);
    dc.SetROP2(s.rop2);
    dc.SetPolyFillMode(s.polyFillMode);
    dc.SetTextAlign(s.textAlign);
    dc.SetBrushOrg(s.brushOrg.x, s.brushOrg.y);
    // Null lifts the clipping, so the rectangle of an earlier call does not cut off this one.
    dc.SelectClipRect(s.clipped ? &s.clipRect : nullptr);
}

// Coordinates pass through the mapping dc has at that moment, so ApplyState must come first. A
// line, arc or pie without exactly two points draws nothing.
void Replay(const vh::DrawCall& c, vh::DeviceContext& dc) {
    const auto& p = c.points;
    const vh::Rect& r = c.rect;
    switch (c.op) {
        case vh::DrawOp::Line:
            if (p.size() == 2) {
                dc.MoveTo(p[0].x, p[0].y);
                dc.LineTo(p[1].x, p[1].y);
            }
            break;
        case vh::DrawOp::Polyline:
            dc.Polyline(p.data(), static_cast<int>(p.size()));
            break;
        case vh::DrawOp::Polygon:
            dc.Polygon(p.data(), static_cast<int>(p.size()));
            break;
        case vh::DrawOp::Rectangle:
            dc.Rectangle(r.left, r.top, r.right, r.bottom);
            break;
        case vh::DrawOp::Ellipse:
            dc.Ellipse(r.left, r.top, r.right, r.bottom);
            break;
        case vh::DrawOp::Arc:
        case vh::DrawOp::Pie:
            // The rectangle bounds the ellipse; the first point gives the radial where the curve
            // starts, the second where it ends.
            if (p.size() == 2) {
                if (c.op == vh::DrawOp::Arc) {
                    dc.Arc(r.left, r.top, r.right, r.bottom, p[0].x, p[0].y, p[1].x, p[1].y);
                } else {
                    dc.Pie(r.left, r.top, r.right, r.bottom, p[0].x, p[0].y, p[1].x, p[1].y);
                }
            }
            break;
        case vh::DrawOp::Pixel:
            if (!p.empty()) dc.SetPixel(p[0].x, p[0].y, c.color);
            break;
        case vh::DrawOp::FillRect:
            dc.FillRect(r, c.brush);
            break;
        case vh::DrawOp::FocusRect:
            dc.DrawFocusRect(r);
            break;
        case vh::DrawOp::Text:
            if (!p.empty()) dc.TextOut(p[0].x, p[0].y, c.text);
            break;
        case vh::DrawOp::Image:
            dc.StretchImage(r.left, r.top, r.Width(), r.Height(), c.image);
            break;
    }
}

}  // namespace

// Leaves dc in the state of the last call; the caller's own settings are not restored.
void ReplayDrawCalls(const std::vector<vh::DrawCall>& calls, vh::DeviceContext& dc) {
    for (const vh::DrawCall& call : calls) {
        ApplyState(call.state, dc);
        Replay(call, dc);
    }
}

ViewFeedbackDc::~ViewFeedbackDc() {
    // This body runs before the base class is destroyed, so the recorded calls still exist here.
    if (!g_viewWindow || Calls().empty()) return;
    vh::WithWindowDC(g_viewWindow, [this](vh::DeviceContext& dc) { ReplayDrawCalls(Calls(), dc); });
}
