#pragma once
// The conductivity of an anisotropic material as a 2 x 2 tensor: a value along the material's direction and
// that value times its ratio across it, turned through the direction (degrees, anticlockwise from x).
namespace vh::fe {

// Fills d (row-major) with the tensor of conductivity k along `directionDegrees` and k * ratio across it.
// A direction under one degree in magnitude (or one that is not a number) leaves the tensor unrotated, so a
// direction keyed as a small remainder does not turn it, and a huge one is never converted to a whole
// number of degrees.
void FillConductivityTensor(float* d, float k, float ratio, float directionDegrees);

}  // namespace vh::fe
