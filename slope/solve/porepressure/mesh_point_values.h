#pragma once
// Values at a point of the slope from the finite-element mesh of the data file: the pore pressure of
// pore-water options 7 and 8 and the stresses of the finite-element stress method, interpolated with the
// shape functions of the element that holds the point. The element found last is where the next search
// starts (problem.lastFoundElement), so the points along one slip surface are found after a few tests; the
// caller sets it back to -1 (the middle of the mesh) where the search must not depend on what went before.
#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"

namespace vh::slope {

// "a point outside the mesh" messages, each told once per run.
constexpr int kMessagePorePressureOutsideMesh = 1891;
constexpr int kMessageStressOutsideMesh = 1892;

// The pore pressure at (x, y) from problem.nodePorePressures. A point that no element holds gets 0; the
// first such point of a run is told to `messages` (problem.toldPorePressureOutsideMesh).
float MeshPorePressureAt(SlopeSolverProblem& problem, float x, float y, SlopeMessageSink& messages);

struct PointStresses {
    float sx = 0;   // normal stress x
    float sy = 0;   // normal stress y
    float txy = 0;  // shear stress xy
};

// The stresses at (x, y) from problem.nodeStresses. A point that no element holds is evaluated in the
// last element the search tried (the shape functions extrapolate); the first such point of a run is told
// to `messages` (problem.toldStressOutsideMesh). Without elements all stresses are 0.
PointStresses MeshStressesAt(SlopeSolverProblem& problem, float x, float y, SlopeMessageSink& messages);

}  // namespace vh::slope
