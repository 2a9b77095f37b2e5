/*
 * Chains two conversions, device pixels to page units through a prepared view context and page
 * units to world through the page mapping, in either direction. Both the page mapping and the
 * logical client size must be current before a call.
 */
#include "framework/page/view_transforms.h"

#include "framework/page/page_state.h"
#include "framework/page/scrolling.h"
#include "framework/page/view_surface.h"
#include "platform/ui/window.h"

namespace vh::framework {

void DeviceToWorld(int x, int y, double* wx, double* wy) {
    vh::Point page = ViewConversionDc(true)->DPtoLP(vh::Point{x, y});
    PageToWorld(page.x, page.y, wx, wy, 1);
}

vh::Point WorldToDevice(double x, double y) {
    return ViewConversionDc(true)->LPtoDP(WorldToPage(static_cast<float>(x), static_cast<float>(y), 1));
}

vh::Point WorldToScreen(const vh::Window* view, double x, double y) {
    return vh::ClientToScreen(view, WorldToDevice(x, y));
}

void GetViewCentreWorld(double* x, double* y) {
    PageView* view = CurrentPageView();
    // Without a view the centre is device point (0,0).
    vh::Rect client = view ? view->ClientRect() : vh::Rect{};
    DeviceToWorld((client.left + client.right) / 2, (client.top + client.bottom) / 2, x, y);
}

void CentreViewOn(double x, double y) {
    vh::Rect client = ClientRectLogical();
    vh::Point target = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    // Target and client centre are both in prepared view units, so their difference is the
    // distance to scroll: centre 500 and target 800 scroll by 300.
    ScrollViewHorizontally(kScrollBySilently, target.x - (client.left + client.right) / 2);
    ScrollViewVertically(kScrollBySilently, target.y - (client.top + client.bottom) / 2);
}

}  // namespace vh::framework
