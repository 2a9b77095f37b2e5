#pragma once
// Active-column LDL^T of the skyline profile in place, forward reduction merged in, in the mesh's
// numbering: same arguments, results and messages as SolveSkylineSymmetric and its double form.
#include <cstdint>

namespace vh::fe {

int ReferenceSolveSkylineSymmetric(float* values, float* rightHandSide, const int32_t* codes,
                                   const int32_t* diagonalAddresses, int equationCount);
int ReferenceSolveSkylineSymmetricDouble(double* values, float* rightHandSide, const int32_t* codes,
                                         const int32_t* diagonalAddresses, int equationCount);

}  // namespace vh::fe
