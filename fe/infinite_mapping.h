#pragma once
// The geometric mappings of infinite elements, beside the shape functions of interpolation.h (node slots
// and output rows as there) but apart from them: a program that only interpolates over finite cells links
// none of this.

namespace vh::fe {

// Geometry of an element infinite towards s = +1 (slots 1, 4 and 8 at infinity). Never evaluate at s = 1.
void ComputeInfiniteMappingFunctions(float* m, double s, double t);
void ComputeInfiniteMappingDerivatives(float* dM, double s, double t);
void ComputeInfiniteMappingFunctions(double* m, double s, double t);
void ComputeInfiniteMappingDerivatives(double* dM, double s, double t);

// Geometry of a corner element infinite towards s = +1 and t = +1 (slots 3, 6 and 7 used, coordinates
// taken relative to the pole). Never evaluate at s = 1 or t = 1.
void ComputeCornerInfiniteMappingFunctions(float* m, double s, double t);
void ComputeCornerInfiniteMappingDerivatives(float* dM, double s, double t);
void ComputeCornerInfiniteMappingFunctions(double* m, double s, double t);
void ComputeCornerInfiniteMappingDerivatives(double* dM, double s, double t);

}  // namespace vh::fe
