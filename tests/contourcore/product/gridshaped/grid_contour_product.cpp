/*
 * Contours a rectangular grid of values and lets the result drawing code show and store the
 * outcome. ContourGrid picks levels from the value range, splits every grid cell into two
 * triangles, and collects line segments per level with one label for each level that has a line.
 * GridContourTraits draws those lines and labels as the view flags allow. Its drawing file
 * sections write and read only the levels and the label size, straight in the traits object, so
 * reading a file does not rebuild the lines.
 */
#include "tests/contourcore/product/gridshaped/grid_contour_product.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "contourcore/contours/triangle_contours.h"
#include "contourcore/draw/label_geometry.h"
#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/rounding.h"
#include "framework/drawingfile/drawing_file_output.h"
#include "framework/page/page_state.h"
#include "platform/gdi/device_context.h"

namespace vh::gridfixture {

using vh::contourcore::ContourPoint;

namespace {

// The position is computed from column and row, not stepped along, so neighbouring cells get
// identical corners and their lines meet.
ContourPoint PointOf(const GridValues& grid, int column, int row) {
    ContourPoint p;
    p.x = grid.x0 + static_cast<float>(column) * grid.dx;
    p.y = grid.y0 + static_cast<float>(row) * grid.dy;
    p.value = grid.At(column, row);
    p.rounded = vh::framework::RoundToSignificantFloat(p.value, 6);
    return p;
}

// CONTOUR holds the levels (count, first, increment) and FONTVIEW one label size, in every version; the
// field programs' quantities, colours, vectors, materials and flow paths have no place here.
class GridSections final : public vh::contourcore::ResultDrawingSections {
  public:
    // Only a reference is kept, so the traits object must outlive its sections.
    explicit GridSections(GridContourTraits& traits) : traits_(traits) {}

    bool WriteFontSizes(vh::framework::DrawingOutput& out) override {
        return out.Put("%+12.4e", traits_.labelSize);
    }
    bool WriteAfterZoom(vh::framework::DrawingOutput& out) override {
        const vh::contourcore::ContourLevels& l = traits_.contours.levels;
        // Four decimals keep five significant digits: an increment of 0.333333 is read back as
        // 0.33333.
        return out.PutText("CONTOUR") && out.Put("%5d %+12.4e %+12.4e", l.levelCount, l.first, l.increment);
    }
    bool WriteAfterPictures(vh::framework::DrawingOutput&) override { return true; }

    void BeginRead() override {
        // Copies for RestoreRead, which would otherwise put back default levels and a label size
        // of 0; BeginRead therefore has to come first.
        levels_ = traits_.contours.levels;
        labelSize_ = traits_.labelSize;
    }
    void RestoreRead() override {
        traits_.contours.levels = levels_;
        traits_.labelSize = labelSize_;
    }
    bool ReadFontSizes(const std::string& line) override {
        std::sscanf(line.c_str(), "%f", &traits_.labelSize);
        return true;
    }
    vh::framework::SectionRead ReadSection(std::string_view keyword,
                                           vh::framework::DrawingSectionInput& in) override {
        if (keyword.substr(0, 7) != "CONTOUR") return vh::framework::SectionRead::NotOwn;
        // Parsing goes into a copy, so a bad line leaves the current levels whole. Fields the line
        // does not hold, such as the shades per interval, keep their present value.
        vh::contourcore::ContourLevels l = traits_.contours.levels;
        if (!in.Require() ||
            std::sscanf(in.Line().c_str(), "%d %f %f", &l.levelCount, &l.first, &l.increment) != 3 ||
            l.levelCount < 0 || !std::isfinite(l.first) || !std::isfinite(l.increment))
            return vh::framework::SectionRead::Failed;
        traits_.contours.levels = l;
        return vh::framework::SectionRead::Read;
    }

  private:
    GridContourTraits& traits_;
    vh::contourcore::ContourLevels levels_;
    float labelSize_ = 0;
};

}  // namespace

int ContourGrid(const GridValues& grid, GridContours& contours) {
    contours = GridContours{};
    // An empty range has no smallest element, and the dereference below would be undefined.
    if (grid.values.empty()) return 0;
    const auto [low, high] = std::minmax_element(grid.values.begin(), grid.values.end());
    vh::contourcore::ChooseContourLevels(*low, *high, &contours.levels);
    // A flat grid offers no step and so no levels. The result then holds no lines or labels from
    // an earlier call, as it was reset first.
    if (contours.levels.levelCount < 1) return 0;
    vh::contourcore::ContourBuildParameters p;
    p.firstLevel = contours.levels.first;
    p.levelCount = contours.levels.levelCount;
    p.increment = contours.levels.increment;
    p.linesWanted = true;
    // Must follow the parameters set above and precede the triangles; the label loop reads the
    // level values from p.levels.
    vh::contourcore::PrepareContourBuild(p);
    contours.lines.resize(static_cast<std::size_t>(p.levelCount));
    // Cells lie between neighbouring rows and columns, so a single row or column yields none.
    for (int row = 0; row + 1 < grid.rows; ++row) {
        for (int column = 0; column + 1 < grid.columns; ++column) {
            const ContourPoint a = PointOf(grid, column, row), b = PointOf(grid, column + 1, row);
            const ContourPoint c = PointOf(grid, column + 1, row + 1), d = PointOf(grid, column, row + 1);
            // Both triangles share the diagonal from a to c, where a contour passes from one into
            // the other without a gap.
            const ContourPoint lower[3] = {a, b, c}, upper[3] = {a, c, d};
            vh::contourcore::AddTriangleContourSegments(p, lower, contours.lines);
            vh::contourcore::AddTriangleContourSegments(p, upper, contours.lines);
        }
    }
    for (std::size_t level = 0; level < contours.lines.size(); ++level) {
        // Levels reach outward past the data: for -5 to 95 they run from -10 to 100, and the end
        // ones cross nothing. Such a level gets no label, and front() needs at least one segment.
        if (contours.lines[level].empty()) continue;
        const vh::contourcore::ContourSegment& s = contours.lines[level].front();
        contours.labels.push_back(
            {(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, vh::contourcore::ContourValueLabelText(p.levels[level])});
    }
    return 1;
}

// Each number from 1 to 20 occurs once; only 18 is out of sequence.
vh::contourcore::ResultDrawingViewFlags GridContourTraits::DrawingFileViewFlags() const {
    // Its own order: the labels' flag after the lines'.
    return {.order = {1, 2, 3, 18, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20},
            .shownByOlderFiles = {kViewContourLabels},
            .width = 3,
            .hiddenByOlderFiles = {}};
}

std::unique_ptr<vh::contourcore::ResultDrawingSections> GridContourTraits::DrawingSections() {
    return std::make_unique<GridSections>(*this);
}

void GridContourTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect&, int viewFlag) {
    // Lines and labels go through the same mapping, which keeps a label on its segment.
    const vh::framework::WorldToPageMapping toPage(viewFlag);
    const std::int32_t* flags = vh::contourcore::g_resultSettings.viewFlags;
    if (flags[kViewContourLines]) {
        for (const vh::contourcore::ContourLineSet& set : contours.lines) {
            for (const vh::contourcore::ContourSegment& s : set) {
                const vh::Point a = toPage(s.x1, s.y1), b = toPage(s.x2, s.y2);
                // Segments come triangle by triangle and not as a chain, so each needs its own
                // MoveTo.
                dc.MoveTo(a.x, a.y);
                dc.LineTo(b.x, b.y);
            }
        }
    }
    // Labels have their own flag and can be shown without the lines.
    if (!flags[kViewContourLabels]) return;
    for (const ContourLabel& label : contours.labels) {
        const vh::Point at = toPage(label.x, label.y);
        dc.TextOut(at.x, at.y, label.text);
    }
}

}  // namespace vh::gridfixture
