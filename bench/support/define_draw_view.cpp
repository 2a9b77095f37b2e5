/*
 * Maps a device context for drawing a square mesh, after which DrawViewClip answers in the units
 * and origin that PrepareDrawView has set, so the latter runs first.
 */
#include "bench/support/define_draw_view.h"

#include "framework/page/page_state.h"

namespace vh::bench {

namespace {

// One inch is 254 tenths of a millimetre: the 1008 pixels of width span 2667 units.
constexpr double kLogicalPerPixel = 254.0 / 96.0;

}  // namespace

void PrepareDrawView(vh::DeviceContext& dc, const DrawView& view, float middleX, float middleY) {
    vh::framework::g_zoom = view.zoom;
    vh::framework::UpdatePageMapping();
    dc.SetMapMode(MM_LOMETRIC);
    if (view.middle) {
        const vh::Point centre = vh::framework::WorldToPage(middleX, middleY, 0);
        // In MM_LOMETRIC y grows upwards, so the upper left corner lies 1333 units left of the
        // centre and 1016 above it.
        dc.SetWindowOrg(centre.x - static_cast<int>(kDrawViewWidth * kLogicalPerPixel / 2),
                        centre.y + static_cast<int>(kDrawViewHeight * kLogicalPerPixel / 2));
    }
}

vh::Rect DrawViewClip(vh::DeviceContext& dc) {
    return dc.DPtoLP(vh::Rect{0, 0, kDrawViewWidth, kDrawViewHeight});
}

int SquareNodeNumber(int side, int row, int column) {
    return row * (side + 1) + column + 1;
}

void SetSquareElementCorners(vh::definecore::ElementRecord& element, int side, int row, int column) {
    // With side 3, element (0, 0) gets nodes 6, 5, 1, 2.
    element.nodes[0] = SquareNodeNumber(side, row + 1, column + 1);
    element.nodes[1] = SquareNodeNumber(side, row + 1, column);
    element.nodes[2] = SquareNodeNumber(side, row, column);
    element.nodes[3] = SquareNodeNumber(side, row, column + 1);
}

}  // namespace vh::bench
