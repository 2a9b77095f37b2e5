#pragma once
// What the slope solver takes from the stress program's result files: the pore-water pressures of a
// step (pore-water option 7's companion, option 8) and its stresses (the finite-element stress method).
// Both files hold, after their header and rule, one row per integration point of every element in
// element order: "%5d%5d" element and point number, then the point's values.
#include <string>

#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"

namespace vh::slope {

// Reads the pore-water pressures of `pwpFilePath` and carries them to problem.nodePorePressures. Returns
// 1, or 0 after one message: no path, file missing or not to be opened, a row that does not read or names
// an element or point the mesh does not have (the row named in the message), or a file of another mesh.
int LoadStressPorePressureFile(SlopeSolverProblem& problem, const std::string& pwpFilePath,
                               SlopeMessageSink& messages);

// Reads the stresses of `stressFilePath` and carries normal x, normal y and shear xy to
// problem.nodeStresses. Without a path there is nothing to read: 1. Otherwise 1, or 0 after one message
// as above; a row of another element than the one expected means another mesh.
int LoadStressFile(SlopeSolverProblem& problem, const std::string& stressFilePath,
                   SlopeMessageSink& messages);

}  // namespace vh::slope
