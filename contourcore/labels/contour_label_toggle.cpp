/*
 * Switches the value label of a contour segment on or off at a clicked point. A label under the
 * pointer is looked for first; failing that, the segment nearest the point is taken, so a click on
 * a bare line gives it a label. Both searches report a level and a segment as indices into the
 * same line sets, those of the time view or the ordinary contours, and the toggle then flips the
 * flag there and repaints the label's area.
 */
#include "contourcore/labels/contour_label_toggle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "contourcore/contours/contour_state.h"
#include "contourcore/draw/label_geometry.h"
#include "contourcore/labels/label_device_rect.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/page/turn_direction.h"
#include "framework/page/view_surface.h"
#include "framework/sketch/nearest_segment.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kMsgNoContours = 1263;

}  // namespace

// The point is inside when it lies on the same side of all four edges, whichever way round the
// corners run; the shape must be convex. For corners (0,0), (10,0), (10,4), (0,4), the point (5,2)
// passes, while (5,6) fails at the third edge. A point on an edge counts as outside.
bool IsPointInQuadrilateral(vh::Point p, const vh::Point corners[4]) {
    const int first = GetTurnDirection(corners[0], corners[1], p);
    if (first == 0) return false;
    for (int i = 1; i < 4; ++i)
        if (GetTurnDirection(corners[i], corners[(i + 1) % 4], p) != first) return false;
    return true;
}

// Where labels overlap, the lowest level wins, then the lowest segment. The outputs are written
// only on a hit.
int FindContourLabelAtPoint(double x, double y, const std::vector<ContourLineSet>& lines, int* level,
                            int* segment) {
    // The test runs in view units, the same units as the label boxes, so the world point is
    // converted once up front.
    const vh::Point p = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    std::unique_ptr<vh::DeviceContext> measuring = ViewMeasuringDc(true);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const ContourLineSet& set = lines[k];
        if (set.empty()) continue;
        const float value = GetContourLevelValue(static_cast<int>(k));
        for (std::size_t s = 0; s < set.size(); ++s) {
            if (!set[s].labelled) continue;
            vh::Point corners[4];
            if (!GetContourLabelBox(*measuring, lines, static_cast<int>(k), static_cast<int>(s), value,
                                    corners))
                continue;
            if (IsPointInQuadrilateral(p, corners)) {
                *level = static_cast<int>(k);
                *segment = static_cast<int>(s);
                return 1;
            }
        }
    }
    return 0;
}

int MoveCursorToNearestContour(double x, double y, int* level, int* segment,
                               const std::vector<ContourLineSet>& lines) {
    // An empty list gives -1, which the toggle reports as having no contours.
    if (lines.empty()) return -1;
    NearestSegmentSearch search(x, y);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const ContourLineSet& set = lines[k];
        for (std::size_t s = 0; s < set.size(); ++s)
            search.Offer(static_cast<int>(k), static_cast<int>(s), set[s].x1, set[s].y1, set[s].x2,
                         set[s].y2);
    }
    // The addresses are those of this function's own copies of x and y, so the caller's
    // coordinates stay as they were.
    return search.Finish(&x, &y, level, segment);
}

bool GetContourLabelRect(const std::vector<ContourLineSet>& lines, int level, int segment, float value,
                         vh::Rect* rect) {
    std::unique_ptr<vh::DeviceContext> measuring = ViewMeasuringDc(true);
    vh::Point corners[4];
    if (!GetContourLabelBox(*measuring, lines, level, segment, value, corners)) return false;
    // A label can be slanted along its line, so the upright rectangle around its four corners is
    // taken.
    vh::Rect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const vh::Point& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.top = std::min(box.top, c.y);
        box.bottom = std::max(box.bottom, c.y);
    }
    *rect =
        LabelDeviceRect(box, std::abs(LabelFont(*measuring, g_resultSettings.contourLabelSize).height) / 2);
    return true;
}

// Returns 0 only after the no-contours message; a click that hits nothing still returns 1.
int ToggleContourLabel(double x, double y) {
    const bool timeView = IsTimeView();
    // Held by reference, because the flag must change in the stored lines and not in a copy.
    std::vector<ContourLineSet>& lines = timeView ? g_contours.timeLines : g_contours.lines;
    int level = -1;
    int segment = -1;
    if (!FindContourLabelAtPoint(x, y, lines, &level, &segment)) {
        const int found = MoveCursorToNearestContour(x, y, &level, &segment, lines);
        if (found < 0 && !timeView) {
            ShowResourceMessage(MessageOwner(), kMsgNoContours);
            return 0;
        }
        // Zero means that no segment was chosen, so level and segment must not be used as indices.
        if (found <= 0) return 1;
    }
    // A water table of a step no longer selected has no label to show.
    if (timeView && level >= static_cast<int>(g_resultProblem.steps.size())) return 1;
    const float value = GetContourLevelValue(level);
    ContourSegment& s = lines[static_cast<std::size_t>(level)][static_cast<std::size_t>(segment)];
    s.labelled = s.labelled ? 0 : 1;
    vh::Rect area;
    // The same rectangle serves for showing and hiding, since the label covers that area in either
    // state.
    if (g_viewWindow && GetContourLabelRect(lines, level, segment, value, &area))
        vh::InvalidateRect(g_viewWindow, &area);
    // Set even when no window or rectangle was available, because the label flag has changed
    // regardless.
    g_resultProblem.document.modified = 1;
    return 1;
}

}  // namespace vh::contourcore
