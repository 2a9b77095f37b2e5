#pragma once
// Who uses a transport function, so that one still named by a material, a node or a side is not deleted
// from under it.
#include "definecore/problem/problem_state.h"

namespace vh::transport {

constexpr int kFunctionUsedByMaterialMessage = 1254;
constexpr int kFunctionUsedByNodeMessage = 1255;
constexpr int kFunctionUsedByEdgeMessage = 1260;

// The message refusing to delete function `number` of `kind`: a diffusion or adsorption function a
// material names (1254), a boundary function a node names (1255) or a side carrying a boundary names
// (1260); 0 when nothing uses it.
int TransportFunctionInUse(const vh::definecore::ProblemState& problem, int kind, int number);

}  // namespace vh::transport
