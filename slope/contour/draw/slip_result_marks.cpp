/*
 * Words a factor of safety for display and draws the two flags at the slip-surface limits. The
 * flags take their size from the page zoom and are drawn with the pen and brush the caller has
 * selected.
 */
#include "slope/contour/draw/slip_result_marks.h"

#include <algorithm>
#include <cmath>

#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::slope {

namespace {

constexpr float kFirstCode = 990.0f;
constexpr int kCodeTextOf999 = 700;

}  // namespace

std::string FactorOfSafetyText(float factor) {
    // The negated test also sends a factor that is not a number down this branch.
    if (!(factor >= kFirstCode)) return vh::Format("%3.3f", static_cast<double>(factor));
    // The codes count down from 999; anything above it is still a code, never a number.
    const int below999 = std::clamp(static_cast<int>(999.0f - factor), 0, 9);
    // 997 leaves 2 and gives text 702; 1005 is clamped to 0 and gives text 700.
    return vh::LoadResString(kCodeTextOf999 + below999);
}

int SlipLimitMarkerSize(float zoom) {
    return std::clamp(static_cast<int>(zoom * 60.0f), 30, 100);
}

void DrawSlipLimitMarkers(vh::DeviceContext& dc, const vh::DeviceContext& mapping, const float limits[4],
                          int pageFlag, bool noRounding) {
    int size = SlipLimitMarkerSize(vh::framework::g_zoom);
    if (!noRounding)
        size = std::max(
            1, vh::framework::PixelsToLogicalY(mapping, vh::framework::LogicalToPixelsY(mapping, size)));
    for (int side = 0; side < 2; ++side) {
        vh::Point at = vh::framework::WorldToPage(limits[2 * side], limits[2 * side + 1], pageFlag);
        if (!noRounding) at = mapping.DPtoLP(mapping.LPtoDP(at));
        // With a size of 60 the staff runs from 20 to 80 above the point, and the pennant spans 35
        // to 65 and reaches 15 sideways.
        const int foot = at.y + size / 3;
        const int middle = foot + size / 2;
        const int flag = side == 0 ? -size / 4 : size / 4;
        dc.MoveTo(at.x, foot);
        dc.LineTo(at.x, foot + size);
        const vh::Point pennant[3] = {
            {at.x, middle}, {at.x + flag, middle - size / 4}, {at.x + flag, middle + size / 4}};
        dc.Polygon(pennant, 3);
    }
}

}  // namespace vh::slope
