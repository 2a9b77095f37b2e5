/*
 * Turns the zoom box's text into a zoom command or a new scale, and keeps the two grid spacings in
 * step with each other. It works on shared page state: g_zoom is a factor, 1.5 for 150%, and
 * g_gridSpacing holds the x spacing first. A change of spacing repaints the view only while the
 * grid is shown.
 */
#include "framework/app/zoom_grid_bars.h"

#include <cstdlib>

#include "framework/app/app_windows.h"
#include "framework/core/rounding.h"
#include "framework/page/page_state.h"
#include "framework/page/view_transforms.h"
#include "framework/page/zoom.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"

namespace vh::framework {

namespace {

constexpr const char* kWholePage = "Whole Page";    // string 3019
constexpr const char* kAllObjects = "All Objects";  // string 3020

void RepaintWhenGridShown() {
    if (g_gridShown) RepaintView();
}

}  // namespace

std::string ZoomBarText() {
    return vh::Format("%3.0f%%", static_cast<double>(g_zoom) * 100.0);
}

std::string ApplyZoomText(const std::string& text) {
    if (text == kWholePage) {
        ApplyZoom(kCmdZoomPage);
    } else if (text == kAllObjects) {
        ApplyZoom(kCmdZoomObjects);
    } else {
        // Text that does not begin with a number gives 0 and so leaves the zoom alone.
        const double percent = std::atof(text.c_str());
        // A zoom of nothing or less has no page to show: the box goes back to the zoom in force.
        if (percent > 0 && RoundToInt(static_cast<float>(percent)) != RoundToInt(g_zoom * 100.0f)) {
            // The centre is taken under the old zoom, so that CentreViewOn can bring the same
            // world point back once the mapping is updated.
            double x = 0, y = 0;
            GetViewCentreWorld(&x, &y);
            g_zoom = static_cast<float>(percent * 0.01);
            UpdatePageMapping();
            CentreViewOn(x, y);
            RepaintView();
        }
    }
    return ZoomBarText();
}

void SetGridSpacingX(double x) {
    // The negated test refuses NaN as well, and the last one guards the division. With a
    // horizontal scale of 10 and a vertical one of 20, an x spacing of 2 sets y to 4.
    if (!(x > 0) || static_cast<float>(x) == g_gridSpacing[0] || g_horizontalScale == 0) return;
    g_gridSpacing[0] = static_cast<float>(x);
    g_gridSpacing[1] = static_cast<float>(x * g_verticalScale / g_horizontalScale);
    RepaintWhenGridShown();
}

void SetGridSpacingY(double y) {
    if (!(y > 0) || static_cast<float>(y) == g_gridSpacing[1] || g_verticalScale == 0) return;
    g_gridSpacing[1] = static_cast<float>(y);
    g_gridSpacing[0] = static_cast<float>(y * g_horizontalScale / g_verticalScale);
    RepaintWhenGridShown();
}

void StepGridSpacing(int step) {
    const float factor = step < 0 ? 2.0f : 0.5f;
    g_gridSpacing[0] *= factor;
    g_gridSpacing[1] *= factor;
    RepaintWhenGridShown();
}

std::string GridSpacingText(int axis) {
    return vh::Format("%1.5g", static_cast<double>(g_gridSpacing[axis == 0 ? 0 : 1]));
}

}  // namespace vh::framework
