/*
 * Turns a click into a change of one contour segment's label flag. The click is first matched
 * against the boxes of the labels now shown, and only when none contains it is the nearest contour
 * line looked up, so a label wins over a line running close by. Both routes yield a level and
 * segment index into the problem's contours, whose flag is then flipped.
 */
#include "slope/contour/shell/factor_contour_labels.h"

#include <memory>

#include "contourcore/draw/label_geometry.h"
#include "contourcore/labels/contour_label_toggle.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

namespace vh::slope {

namespace {

// Levels are evenly spaced from the first: with first 1.0 and increment 0.1, level 3 has the value
// 1.3.
float LevelValue(const SlopeResultProblem& problem, int level) {
    return problem.levels.first + static_cast<float>(level) * problem.levels.increment;
}

// The shown label whose box holds the world point: the slope's levels count from its own first value.
bool FindLabelAt(const SlopeResultProblem& problem, double x, double y, int& level, int& segment) {
    const vh::Point p = vh::framework::WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    std::unique_ptr<vh::DeviceContext> measuring = vh::framework::ViewMeasuringDc(true);
    for (std::size_t k = 0; k < problem.contours.size(); ++k)
        for (std::size_t s = 0; s < problem.contours[k].size(); ++s) {
            if (!problem.contours[k][s].labelled) continue;
            vh::Point corners[4];
            if (vh::contourcore::GetContourLabelBox(*measuring, problem.contours, static_cast<int>(k),
                                                    static_cast<int>(s),
                                                    LevelValue(problem, static_cast<int>(k)), corners) &&
                vh::contourcore::IsPointInQuadrilateral(p, corners)) {
                level = static_cast<int>(k);
                segment = static_cast<int>(s);
                return true;
            }
        }
    return false;
}

}  // namespace

int ToggleFactorContourLabel(SlopeResultProblem& problem, double x, double y, bool& changed,
                             vh::Rect& repaint) {
    changed = false;
    int level = -1, segment = -1;
    if (!FindLabelAt(problem, x, y, level, segment)) {
        const int found =
            vh::contourcore::MoveCursorToNearestContour(x, y, &level, &segment, problem.contours);
        // A negative result means there are no contours and ends the tool; zero means no line is
        // near, so the tool stays on with nothing changed.
        if (found < 0) return 0;
        if (found == 0) return 1;
    }
    std::int32_t& labelled =
        problem.contours[static_cast<std::size_t>(level)][static_cast<std::size_t>(segment)].labelled;
    labelled = labelled ? 0 : 1;
    changed = true;
    // The rectangle comes from the level and segment, not from the flag, so one call serves a
    // label put on and one taken off.
    if (!vh::contourcore::GetContourLabelRect(problem.contours, level, segment, LevelValue(problem, level),
                                              &repaint))
        repaint = vh::Rect{};
    return 1;
}

}  // namespace vh::slope
