#include "tests/contourcore/product/gridshaped/grid_contour_product.h"

#include <algorithm>

#include "contourcore/contours/triangle_contours.h"
#include "contourcore/draw/label_geometry.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/rounding.h"
#include "framework/page/page_state.h"
#include "platform/gdi/device_context.h"

namespace vh::gridfixture {

using vh::contourcore::ContourPoint;

namespace {

ContourPoint PointOf(const GridValues& grid, int column, int row) {
    ContourPoint p;
    p.x = grid.x0 + static_cast<float>(column) * grid.dx;
    p.y = grid.y0 + static_cast<float>(row) * grid.dy;
    p.value = grid.At(column, row);
    p.rounded = vh::framework::RoundToSignificantFloat(p.value, 6);
    return p;
}

}  // namespace

int ContourGrid(const GridValues& grid, GridContours& contours) {
    contours = GridContours{};
    if (grid.values.empty()) return 0;
    const auto [low, high] = std::minmax_element(grid.values.begin(), grid.values.end());
    vh::contourcore::ChooseContourLevels(*low, *high, &contours.levels);
    if (contours.levels.levelCount < 1) return 0;
    vh::contourcore::ContourBuildParameters p;
    p.firstLevel = contours.levels.first;
    p.levelCount = contours.levels.levelCount;
    p.increment = contours.levels.increment;
    p.linesWanted = true;
    vh::contourcore::PrepareContourBuild(p);
    contours.lines.resize(static_cast<std::size_t>(p.levelCount));
    for (int row = 0; row + 1 < grid.rows; ++row) {
        for (int column = 0; column + 1 < grid.columns; ++column) {
            const ContourPoint a = PointOf(grid, column, row), b = PointOf(grid, column + 1, row);
            const ContourPoint c = PointOf(grid, column + 1, row + 1), d = PointOf(grid, column, row + 1);
            const ContourPoint lower[3] = {a, b, c}, upper[3] = {a, c, d};
            vh::contourcore::AddTriangleContourSegments(p, lower, contours.lines);
            vh::contourcore::AddTriangleContourSegments(p, upper, contours.lines);
        }
    }
    for (std::size_t level = 0; level < contours.lines.size(); ++level) {
        if (contours.lines[level].empty()) continue;
        const vh::contourcore::ContourSegment& s = contours.lines[level].front();
        contours.labels.push_back(
            {(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, vh::contourcore::ContourValueLabelText(p.levels[level])});
    }
    return 1;
}

vh::contourcore::ResultDrawingViewFlags GridContourTraits::DrawingFileViewFlags() const {
    // Its own order: the labels' flag after the lines'.
    return {{1, 2, 3, 18, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20}, {kViewContourLabels}};
}

void GridContourTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect&, int viewFlag) {
    const vh::framework::WorldToPageMapping toPage(viewFlag);
    const std::int32_t* flags = vh::contourcore::g_resultSettings.viewFlags;
    if (flags[kViewContourLines]) {
        for (const vh::contourcore::ContourLineSet& set : contours.lines) {
            for (const vh::contourcore::ContourSegment& s : set) {
                const vh::Point a = toPage(s.x1, s.y1), b = toPage(s.x2, s.y2);
                dc.MoveTo(a.x, a.y);
                dc.LineTo(b.x, b.y);
            }
        }
    }
    if (!flags[kViewContourLabels]) return;
    for (const ContourLabel& label : contours.labels) {
        const vh::Point at = toPage(label.x, label.y);
        dc.TextOut(at.x, at.y, label.text);
    }
}

}  // namespace vh::gridfixture
