#pragma once
// Active-column LDL^T of the skyline profile in place, forward reduction merged in, in the mesh's
// numbering: same arguments, results and messages as SolveSkylineSymmetric and its double form.
#include <cstdint>

#include "linalg/run_channel.h"

namespace vh::linalg {

int ReferenceSolveSkylineSymmetric(float* values, float* rightHandSide, const int32_t* codes,
                                   const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor);
int ReferenceSolveSkylineSymmetricDouble(double* values, float* rightHandSide, const int32_t* codes,
                                         const int32_t* diagonalAddresses, int equationCount,
                                         RunChannel& monitor);

}  // namespace vh::linalg
