/*
 * Gives the drawing modes direct access to the current view: they find its tool dialog, turn
 * points into page positions, draw a segment at once and invalidate small areas. Drawing and
 * invalidation do nothing when there is no current page view.
 */
#include "slope/define/drawmodes/view_feedback.h"

#include <algorithm>

#include "framework/app/app_windows.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"
#include "platform/ui/dialog.h"
#include "slope/define/drawing/slope_pens.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

// A point's symbol and its number label stand within this many page units of it.
constexpr int kPointAreaReach = 60;

}  // namespace

vh::Dialog* OpenToolDialog() {
    // The cast below holds only for a window of the Dialog kind, so the kind is checked as well as
    // null and destroyed windows.
    if (!g_modelessDialog || g_modelessDialog->IsDestroyed() ||
        g_modelessDialog->Kind() != vh::WindowKind::Dialog)
        return nullptr;
    return static_cast<vh::Dialog*>(g_modelessDialog);
}

vh::Point PointPagePosition(const SlopeProblem& problem, int number) {
    const SlopePointRecord* p = problem.points.Find(number);
    return p ? WorldToPage(p->x, p->y, 1) : vh::Point{};
}

void DrawPlacedSegment(vh::Point from, vh::Point to, int pen) {
    if (PageView* view = CurrentPageView()) {
        view->WithDc([&](vh::DeviceContext& dc) {
            RefreshClientSizeLogical();
            PrepareViewDc(dc);
            vh::Pen old = dc.SelectPen(SlopeDrawingPen(pen));
            dc.MoveTo(from.x, from.y);
            dc.LineTo(to.x, to.y);
            // The previous pen goes back before the device context is given up.
            dc.SelectPen(old);
        });
    }
    // All three band points meet at the segment's end, so the next band starts there with no
    // length. This happens even without a view.
    g_rubberBand.anchor = g_rubberBand.previous = g_rubberBand.current = to;
}

void InvalidatePageBox(vh::Rect box, bool erase) {
    PageView* view = CurrentPageView();
    if (!view) return;
    (void)erase;
    vh::Rect device = ViewConversionDc(true)->LPtoDP(box);
    // The page's y runs up and the device's runs down, so the converted edges can come out
    // reversed; they are put in order before the box is grown outwards.
    if (device.left > device.right) std::swap(device.left, device.right);
    if (device.top > device.bottom) std::swap(device.top, device.bottom);
    view->InvalidateArea(vh::Rect{device.left - 2, device.top - 2, device.right + 2, device.bottom + 2});
}

void InvalidatePointArea(vh::Point page, bool erase) {
    // Top is the larger y: a point at (100, 200) gives left 40, top 260, right 160, bottom 140.
    InvalidatePageBox(vh::Rect{page.x - kPointAreaReach, page.y + kPointAreaReach, page.x + kPointAreaReach,
                               page.y - kPointAreaReach},
                      erase);
}

}  // namespace vh::slope
