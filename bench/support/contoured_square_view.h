#pragma once
// The square result the CONTOUR drawing benchmarks repaint: its field contoured and the page mapped so that
// the mesh fills a 1008 x 768 view at zoom 1.
#include "platform/gdi/device_context.h"

namespace vh::bench {

constexpr int kResultViewWidth = 1008;
constexpr int kResultViewHeight = 768;

// side x side wobbled quadrilaterals with their field as the result problem, 20 levels contoured shaded and
// lined (every other view item off), the page at 1:500 (100 m is 20 cm).
void ShowContouredSquare(int side);
// The context in tenths of a millimetre, the square's upper left corner 2 mm inside the view's.
void PrepareContouredSquareView(vh::DeviceContext& dc);

}  // namespace vh::bench
