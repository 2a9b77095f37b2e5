#pragma once
// A field product's vector file (Wendal's velocities, the thermal program's unit fluxes) holds, point by
// point, the flux's x and y components and the gradient's x and y components: the first four values of its
// point rows. What the CONTOUR programs make of them is the same for every product; only the slots they go
// to differ.
#include "contourcore/results/gauss_point_block.h"
#include "contourcore/results/node_value_averaging.h"

namespace vh::contourcore {

// The values averaged over the nodes per point: log10 |x flux| and log10 |y flux| (a zero replaced as
// ReplaceLogMarkers does), then the x and y flux and the x and y gradient as they stand.
constexpr int kVectorNodeQuantities = 6;
void PrepareVectorPointValues(const ElementPointValues& points, ElementPointValues& out);

// A node's result words from its means, from word `first` on: |x flux| and |y flux| (10 to the mean
// logarithm), the signed x and y flux (the flow paths' direction), the flux's magnitude, then |x gradient|,
// |y gradient| and the gradient's magnitude.
void SetVectorNodeWords(float* words, const float* mean, int first);

// An element's point values into the block's quantities from `first` on: x flux, y flux, the flux's
// magnitude, x gradient, y gradient, the gradient's magnitude.
void StoreVectorBlockValues(GaussPointBlock& block, int e, const ElementPointValues& points, int first);

}  // namespace vh::contourcore
