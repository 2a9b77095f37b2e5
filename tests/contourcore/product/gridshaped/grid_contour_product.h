#pragma once
// The grid-shaped CONTOUR product: a value per point of a grid of its own, contoured at levels chosen for
// its range through the shared contour generation, each level labelled with its value, drawn on the
// screen and in print. Its drawing file keeps twenty view flags in an order of its own and sections of its
// own: its levels and its one label size, the same in every version.
#include <memory>
#include <vector>

#include "contourcore/contours/contour_types.h"
#include "contourcore/contours/level_choice.h"
#include "contourcore/product/result_product.h"
#include "tests/contourcore/product/gridshaped/grid_values.h"

namespace vh::gridfixture {

constexpr int kViewFlagCount = 20;
// The flags this product draws by; the others are kept for the drawing file.
constexpr int kViewContourLines = 3;
constexpr int kViewContourLabels = 18;

// A label of a contour line: where it stands and what it says.
struct ContourLabel {
    float x = 0;
    float y = 0;
    std::string text;
};

struct GridContours {
    vh::contourcore::ContourLevels levels;
    std::vector<vh::contourcore::ContourLineSet> lines;  // one set per level
    std::vector<ContourLabel> labels;                    // one per level that has a segment
};

// Each cell of the grid is contoured as two triangles at levels chosen for the grid's range; a level is
// labelled at the middle of its first segment. 1, or 0 for a grid whose range gives no levels.
int ContourGrid(const GridValues& grid, GridContours& contours);

class GridContourTraits : public vh::contourcore::ResultProductTraits {
  public:
    int ViewFlagCount() const override { return kViewFlagCount; }
    vh::contourcore::ResultDrawingViewFlags DrawingFileViewFlags() const override;
    std::unique_ptr<vh::contourcore::ResultDrawingSections> DrawingSections() override;
    // The contour lines and their labels, in the page units the world maps to.
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;

    GridContours contours;
    float labelSize = 10;
};

}  // namespace vh::gridfixture
