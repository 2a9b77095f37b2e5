#pragma once
// What the factor-of-safety methods leave behind: the running minimum of each method group with its
// critical surface, the forces on every slice of the critical surface for the slice-force file, and the
// factors of one Monte Carlo trial.
#include <vector>

#include "slope/solve/solver_problem.h"

namespace vh::slope {

constexpr float kNoSolution = 999.0f;  // no convergence, a factor at or below the threshold, a reset minimum
constexpr float kNoCrossing = 994.0f;  // the GLE moment and force curves do not cross
constexpr float kFirstCode = 990.0f;   // a factor at or above this is a code, never a value

// The least factor of one method group and the surface it belongs to. `recorded` stays false until a
// surface was compared, so a summary never shows another method's surface in its place.
struct CriticalSurface {
    bool recorded = false;
    Point2 centre;
    float radius = 0;
    int slipNumber = 0;
    float moment = kNoSolution, force = kNoSolution;
    float lambda = 0;
};

// Ordinary (moment factor), Bishop (moment), Janbu (force), and the analysis's own method: least moment
// factor for Spencer, Morgenstern-Price and GLE (with its force factor and λ), least force factor for the
// Corps of Engineers and Lowe-Karafiath methods.
struct MethodMinima {
    CriticalSurface ordinary, bishop, janbu, method;
};

// One block of a slice's forces for the slice-force file: base normal force and mobilised shear, the
// interslice forces on its two sides, and the strength in force at its base.
struct SliceForceBlock {
    float normal = 0, shear = 0;
    float eLeft = 0, xLeft = 0, eRight = 0, xRight = 0;
    float phiAngle = 0, cohesion = 0;
};

struct SliceForceBlocks {
    SliceForceBlock ordinary, bishop, janbu, method;
};

// The critical surface analysed once more: each slice's blocks, and the factors and λ the methods reached
// on it (in `factors`, each group's entry holds that surface's values).
struct SliceForceResults {
    std::vector<SliceForceBlocks> slices;
    MethodMinima factors;
    float lambda = 0;
    int iterations = 0;
};

}  // namespace vh::slope
