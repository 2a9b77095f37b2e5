#pragma once
// The views the DEFINE drawing benchmarks draw their square meshes into: a 1008 x 768 view at 96 dpi showing
// the whole page at zoom 1, or, at zoom sqrt(10) over the mesh's middle, a tenth of it; and the square mesh's
// node numbering and 4-node elements, which every such benchmark builds alike.
#include "definecore/problem/records.h"
#include "platform/gdi/device_context.h"

namespace vh::bench {

constexpr int kDrawViewWidth = 1008;
constexpr int kDrawViewHeight = 768;

struct DrawView {
    float zoom;
    bool middle;  // centred on the middle of the mesh rather than the page's corner
};

// The page mapped at the view's zoom in tenths of a millimetre; a middle view centred on the point (x, y).
void PrepareDrawView(vh::DeviceContext& dc, const DrawView& view, float middleX, float middleY);
// The whole view in the context's logical units.
vh::Rect DrawViewClip(vh::DeviceContext& dc);

// The node at (row, column) of a square of side x side elements, numbered row by row from 1.
int SquareNodeNumber(int side, int row, int column);
// The corners of the element at (row, column), anticlockwise from the upper right.
void SetSquareElementCorners(vh::definecore::ElementRecord& element, int side, int row, int column);

}  // namespace vh::bench
