/*
 * Connects the side search to the framework's page functions, pick radius and cursor. Both
 * conversions pass the same flag 1, so a foot found on the page goes back to the world by the
 * mapping that produced it.
 */
#include "framework/edgelist/view_edge_pick.h"

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

namespace vh::framework {

void ViewEdgePick::WorldToPage(float x, float y, int& pageX, int& pageY) const {
    const vh::Point p = vh::framework::WorldToPage(x, y, 1);
    pageX = p.x;
    pageY = p.y;
}

void ViewEdgePick::PageToWorld(int pageX, int pageY, double& x, double& y) const {
    vh::framework::PageToWorld(pageX, pageY, &x, &y, 1);
}

int ViewEdgePick::PickDistance() const {
    return vh::framework::g_pickRadius;
}

void ViewEdgePick::MoveCursorToPage(int pageX, int pageY) {
    vh::framework::MoveCursorToPagePoint(vh::Point{pageX, pageY});
}

}  // namespace vh::framework
