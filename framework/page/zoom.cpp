/*
 * Turns a zoom command into a world box, derives the zoom factor that fits the box into the client
 * area, then refreshes the page mapping, recentres where needed and repaints. Zoom In and zoom 100
 * % first save the current zoom and centre in g_zoomHistory, Zoom Objects and Zoom Page reset its
 * index, and Zoom Out steps back through it. The mapping must be updated after each change of
 * g_zoom and before any world point is converted.
 */
#include "framework/page/zoom.h"

#include <algorithm>

#include "framework/core/rounding.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/page/view_transforms.h"

namespace vh::framework {

ZoomHistory g_zoomHistory;

namespace {

ObjectsExtentsCollector g_extentsCollector;

// The empty box starts inside out, so the first object widened into it replaces both limits.
constexpr float kNothingMin = 1e30f;
constexpr float kNothingMax = -1e30f;
constexpr double kZoomMargin = 0.04;

struct Box {
    double x1, x2, y1, y2;
};

// The fraction is added on each side: 0..100 with 0.04 becomes -4..104.
Box Widened(double x1, double x2, double y1, double y2, double fraction) {
    double dx = (x2 - x1) * fraction;
    double dy = (y2 - y1) * fraction;
    return {x1 - dx, x2 + dx, y1 - dy, y2 + dy};
}

// The current zoom and view centre go to slot max(c, 1); c moves on unless the history is full.
void PushHistory() {
    // Must run before g_zoom changes, because the centre is read through the current mapping. From
    // slot 19 the index stays at 19, so a further push writes that slot again.
    ZoomHistory& h = g_zoomHistory;
    int s = std::max(h.index, 1);
    double cx = 0;
    double cy = 0;
    GetViewCentreWorld(&cx, &cy);
    h.zoom[s] = g_zoom;
    h.centreX[s] = static_cast<float>(cx);
    h.centreY[s] = static_cast<float>(cy);
    h.index = s + 1 >= kZoomHistorySlots ? s : s + 1;
}

// The page range widened symmetrically by the larger overhang when the objects reach beyond it.
void FitOverhang(double lo, double hi, double pageLo, double pageHi, double* x1, double* x2) {
    // Objects within the page leave the caller's range as it is. For a page 0..100 and objects
    // -10..105 the overhangs are 10 and 5, so the range becomes -10..110 and stays centred on the
    // page.
    if (lo >= pageLo && hi <= pageHi) return;
    double overhang = std::max(pageLo - lo, hi - pageHi);
    *x1 = pageLo - overhang;
    *x2 = pageHi + overhang;
}

void Repaint() {
    if (PageView* view = CurrentPageView()) view->Invalidate(true);
}

}  // namespace

void ResetZoomHistory() {
    g_zoomHistory = ZoomHistory{};
}

void SetObjectsExtentsCollector(ObjectsExtentsCollector collector) {
    g_extentsCollector = std::move(collector);
}

int GetObjectsExtents(float out[4]) {
    float box[4] = {kNothingMin, kNothingMin, kNothingMax, kNothingMax};
    if (g_extentsCollector) g_extentsCollector(box);
    // Both minimums still at their start value mean that the collector found nothing or is not
    // set; out is then left unwritten.
    if (box[0] == kNothingMin && box[1] == kNothingMin) return 0;
    double f = LogicalUnitsPerWorldUnit(g_engineeringUnits);
    // Converts 20 logical units to world units: with scale 200, f 10000 and zoom 2 the margin is
    // 20 x 200 / 20000 = 0.2.
    double mx = f > 0 ? 20.0 * g_horizontalScale / (g_zoom * f) : 0;
    double my = f > 0 ? 20.0 * g_verticalScale / (g_zoom * f) : 0;
    out[0] = static_cast<float>(box[0] - mx);
    out[1] = static_cast<float>(box[1] - my);
    out[2] = static_cast<float>(box[2] + mx);
    out[3] = static_cast<float>(box[3] + my);
    return 1;
}

void ApplyZoom(int commandId) {
    vh::Rect client = ClientRectLogical();
    double ax = 0, ay = 0, bx = 0, by = 0;
    PageToWorld(client.left, client.top, &ax, &ay, 1);
    PageToWorld(client.right, client.bottom, &bx, &by, 1);
    // Page and world axes may run in opposite directions, so the visible width and height are
    // taken as positive differences.
    double vw = std::max(ax, bx) - std::min(ax, bx);
    double vh = std::max(ay, by) - std::min(ay, by);
    // Leaves before the history or zoom is touched, and keeps the fit below from working with an
    // empty view.
    if (vw <= 0 || vh <= 0) return;

    ZoomHistory& h = g_zoomHistory;
    const PageExtents& page = g_pageExtents;
    Box target{};
    switch (commandId) {
        case kCmdZoomIn:
            PushHistory();
            // The rectangle is stored as x1, y1, x2, y2 but Box is ordered x1, x2, y1, y2, hence
            // the indices 0, 2, 1, 3.
            target = {h.zoomInRect[0], h.zoomInRect[2], h.zoomInRect[1], h.zoomInRect[3]};
            break;
        case kCmdZoomObjects: {
            float kept = g_zoom;
            float e[4];
            // The extents' margin depends on g_zoom, so it is measured at zoom 1 to make the
            // result independent of the current zoom. The old value is put back before the early
            // return.
            g_zoom = 1;
            int found = GetObjectsExtents(e);
            g_zoom = kept;
            if (!found) return;
            target = Widened(e[0], e[2], e[1], e[3], kZoomMargin);
            // The next push writes slot 1, and a Zoom Out before that goes to the whole page.
            h.index = 1;
            FitOverhang(e[0], e[2], page.xMin, page.xMax, &target.x1, &target.x2);
            FitOverhang(e[1], e[3], page.yMin, page.yMax, &target.y1, &target.y2);
            break;
        }
        case kCmdZoomPage:
            target = Widened(page.xMin, page.xMax, page.yMin, page.yMax, kZoomMargin);
            h.index = 0;
            break;
        case kCmdZoom100:
            PushHistory();
            g_zoom = 1;
            break;
        default:
            return;
    }
    if (commandId != kCmdZoom100) {
        // The smaller ratio makes both directions fit: at zoom 1 a view of 50 x 40 and a target of
        // 100 x 50 give 0.5 and 0.8, so 0.5 is used.
        double z = std::min(g_zoom * vw / (target.x2 - target.x1), g_zoom * vh / (target.y2 - target.y1));
        RoundToMultiple(z, 0.01, 1);  // nearest
        // A zoom that rounds down to 0 becomes 0.01, as other code here divides by g_zoom.
        g_zoom = z > 0 ? static_cast<float>(z) : 0.01f;
    }
    // Has to come before CentreViewOn, which converts the target with the new zoom.
    UpdatePageMapping();
    if (commandId == kCmdZoomIn || commandId == kCmdZoomObjects)
        CentreViewOn((target.x1 + target.x2) / 2, (target.y1 + target.y2) / 2);
    Repaint();
}

void RestoreZoomHistory() {
    ZoomHistory& h = g_zoomHistory;
    // Slot 0 holds no saved view, so index 0 restores nothing.
    if (h.index <= 0 || h.index >= kZoomHistorySlots) return;
    g_zoom = h.zoom[h.index];
    UpdatePageMapping();
    CentreViewOn(h.centreX[h.index], h.centreY[h.index]);
    Repaint();
}

int HandleZoomCommand(int commandId, const ZoomCommandIds& ids) {
    if (commandId == ids.snapGrid) {
        g_gridSnap = !g_gridSnap;
        g_gridShown = g_gridSnap;
        Repaint();
        return 1;
    }
    if (commandId == ids.zoomObjects || commandId == ids.zoomPage || commandId == ids.zoom100) {
        ApplyZoom(commandId == ids.zoomObjects ? kCmdZoomObjects
                  : commandId == ids.zoomPage  ? kCmdZoomPage
                                               : kCmdZoom100);
        return 1;
    }
    if (commandId == ids.zoomOut) {
        // The index normally points at the next free slot, so it steps back first: after two
        // pushes it is 3, and Zoom Out restores slot 2, then slot 1, then shows the page.
        g_zoomHistory.index -= 1;
        if (g_zoomHistory.index > 0) {
            RestoreZoomHistory();
        } else {
            // Set here as well because ApplyZoom returns early for a view of no size, which would
            // leave the index negative after repeated commands.
            g_zoomHistory.index = 0;
            ApplyZoom(kCmdZoomPage);
        }
        return 1;
    }
    return 0;
}

}  // namespace vh::framework
