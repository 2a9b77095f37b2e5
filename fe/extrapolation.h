#pragma once
// Values known at an element's integration points carried to its nodes, for the node-by-node averages
// of the solvers and the CONTOUR programs. Each program passes its own element's node slots (0 = absent),
// its number of integration points and, for 3-point triangles, the coordinates of its nodes slot by slot,
// so the routines work over any program's tables.
#include <cstdint>

#include "fe/interpolation.h"

namespace vh::fe {

// Each node's position in the frame where the integration points lie at +-1, with the weight factors of
// the matching rule carried along: 8 rows for 4 points, 9 rows for 9 points. Other counts leave the table
// untouched.
void GetNodeExtrapolationTable(IntegrationPoint* table, int pointCount);

// Quadrilaterals with 4 or 9 integration points (gaussValues holds that many): bilinear through the four
// values, or serendipity through the outer eight (the centre value has no influence). Absent slots get 0;
// other counts give all zeros.
void ExtrapolateGaussValuesToNodes(const int32_t* nodeSlots, int pointCount, const float* gaussValues,
                                   float* nodalValues);

// Triangles with 1 point (every slot, present or not, takes the value) or 3 points (the plane through the
// three values, evaluated at each present node from nodeX/nodeY, 8 coordinates each by slot). Other counts
// give all zeros.
void ExtrapolateLowOrderGaussValues(const int32_t* nodeSlots, int pointCount, const float* gaussValues,
                                    const float* nodeX, const float* nodeY, float* nodalValues);

}  // namespace vh::fe
