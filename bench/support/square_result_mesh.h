#pragma once
// The square quadrilateral meshes the CONTOUR benchmarks draw, contour and trace on.

#include <vector>

#include "contourcore/problem/result_records.h"

namespace vh::bench {

enum class SquareNodes {
    Regular,           // on the grid, display values left alone
    WobbledWithField,  // interior nodes moved by up to a fifth of a cell, a field of hills and valleys
};

// side x side quadrilaterals over [0, 100]^2 of one material, nodes and elements numbered row by row from
// the lower left. The wobble draws from a generator of fixed seed: every call gives the same mesh.
void BuildSquareResultMesh(int side, SquareNodes kind, std::vector<contourcore::ResultNode>& nodes,
                           std::vector<contourcore::ResultElement>& elements,
                           std::vector<contourcore::ResultMaterial>& materials);

// The contour state reset to 20 levels from the least to the greatest display value, one shade per interval.
void ChooseTwentyLevels(const std::vector<contourcore::ResultNode>& nodes);

}  // namespace vh::bench
