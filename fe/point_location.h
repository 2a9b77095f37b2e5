#pragma once
// Where a point lies in one element: inside or not, and its local coordinates (s, t). The flow paths of
// the CONTOUR programs and the solvers that follow particles or slip surfaces through a mesh share these.
//
// Corners are passed as x1, y1, x2, y2, x3, y3 [, x4, y4], counter-clockwise in the element's order.
// Local frames: a triangle's point is corner 1 + s (corner 2 - corner 1) + t (corner 3 - corner 1); a
// quadrilateral's corners 1 to 4 lie at (+1, +1), (-1, +1), (-1, -1), (+1, -1) with bilinear shape
// functions in between.

namespace vh::fe {

// 1 when the point lies inside the counter-clockwise corner polygon or on a side, else 0.
int IsPointInsideElement(float x, float y, const float* corners, int cornerCount);

// How the bilinear inverse was solved; a parallelogram never needs the quadratic.
enum class LocalMappingBranch { None, Centre, Triangle, LinearInS, LinearInT, Quadratic, QuadraticLinear };

// 1 with (s, t) of the point, or 0 when no solution exists: a negative discriminant, a corner count other
// than 3 or 4, or a degenerate element (no area, coincident corners), which has no inverse.
int MapPointToElementLocal(float* s, float* t, float x, float y, const float* corners, int cornerCount,
                           LocalMappingBranch* branch = nullptr);

// The point of local (s, t) in the element, the forward map of MapPointToElementLocal.
void MapLocalToElementPoint(double s, double t, const float* corners, int cornerCount, double* x, double* y);

}  // namespace vh::fe
