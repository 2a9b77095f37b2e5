/*
 * Copies the scroll state the paint left in g_viewScrollBars onto the window's own bars, one axis
 * per call.
 */
#include "framework/app/view_scroll_bars.h"

#include "framework/app/app_windows.h"
#include "framework/app/view_paint.h"
#include "framework/page/scrolling.h"
#include "platform/ui/window.h"

namespace vh::framework {

void AttachViewScrollBars(vh::Window* view) {
    if (!view) return;
    vh::ShowScrollBar(view, vh::SB_HORZ, true);
    vh::ShowScrollBar(view, vh::SB_VERT, true);
}

void ShowViewScrollBar(int axis) {
    // Does nothing while there is no view, which includes the time after OnDestroy has cleared
    // g_viewWindow, and refuses other axis numbers before one is used as an index.
    if (!g_viewWindow || (axis != kHorizontalBar && axis != kVerticalBar)) return;
    const int bar = axis == kVerticalBar ? vh::SB_VERT : vh::SB_HORZ;
    const ViewScrollBar& state = g_viewScrollBars[axis];
    vh::SetScrollRange(g_viewWindow, bar, 0, state.maximum);
    vh::SetScrollPos(g_viewWindow, bar, state.position);
    vh::EnableScrollBar(g_viewWindow, bar, state.arrowsEnabled);
}

}  // namespace vh::framework
