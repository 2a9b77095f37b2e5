#pragma once
// The arrows of the element vectors, for a product's choice of the elements that carry one.
#include "contourcore/problem/result_records.h"
#include "platform/gdi/device_context.h"

namespace vh::contourcore {

// Whether the elements of a material get an arrow.
using VectorMaterialTest = bool (*)(const ResultMaterial& material);

// An arrow at the centroid of every element whose material passes the test, trunc(L x m / M) page units
// long (L the largest vector's chosen page length at the zoom, m the element's magnitude, M the largest),
// when the square of that half side about the centroid meets the clip rectangle. Nothing unless Vectors
// is shown, vectors are loaded and M is above 0.
void DrawElementVectorArrows(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag,
                             VectorMaterialTest drawsVectors);

}  // namespace vh::contourcore
