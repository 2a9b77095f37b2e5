#pragma once
// One slice of the critical surface as the slice-force file holds it, filled by the critical-surface pass
// and written by the slice-force writers. All values are single precision, as the file's readers expect.
#include <vector>

#include "slope/solve/slice_state.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// The base and side forces of one method on a slice. The Ordinary block fills only the first four.
struct SliceMethodForces {
    float normal = 0, shearMob = 0, phiAngle = 0, cohesion = 0;
    float eLeft = 0, xLeft = 0, eRight = 0, xRight = 0;
};

// The base of a slice by the finite-element stress method.
struct SliceStressForces {
    float sigmaX = 0, sigmaY = 0, tauXY = 0;
    float normal = 0, phiAngle = 0, cohesion = 0, strength = 0, shearMob = 0, localFactor = 0;
};

struct SliceRecord {
    // Sides: x, y of the ground (soil line 1) and of the slip surface; the height at the middle.
    float xLeft = 0, yLeftTop = 0, yLeftBottom = 0, xRight = 0, yRightTop = 0, yRightBottom = 0;
    float midHeight = 0;
    float weight = 0, poreWater = 0, alpha = 0, forceFunction = 0, seismicForce = 0, seismicY = 0;
    float poreAir = 0, phiB = 0, modifier = 1.0f;
    // The negated horizontal and vertical sums of line, anchor and pressure-line loads.
    float lineLoadX = 0, lineLoadY = 0, anchorLoadX = 0, anchorLoadY = 0, pressureLoadX = 0,
          pressureLoadY = 0;
    SliceMethodForces ordinary, bishop, janbu, method;
    SliceStressForces stress;
};

// The critical surface and the factors the critical-surface pass found for it; factors of 990 and more are
// codes (no solution).
struct SliceForceSummary {
    Point2 centre;
    float radius = 0;
    int slipNumber = 0;
    float ordinary = 999.0f;      // the Ordinary `Fm`
    float bishop = 999.0f;        // the Bishop `Fm`
    float janbu = 999.0f;         // the Janbu `Ff`
    float methodFactor = 999.0f;  // methods 2 to 4: `Fm`; 5 to 7: `Ff`
    float lambda = 0;             // the λ of the pass
    float finiteElement = 999.0f;
};

// What the slice analysis knows of a slice, put into its record: geometry against soil line 1 and the
// surface, weight, pore-water and pore-air forces, base angle, side function, seismic force and the loads.
// The method blocks are left to the methods.
void FillSliceRecord(const SlopeSolverProblem& problem, const TrialSurface& surface, const SliceState& slice,
                     SliceRecord& record);

}  // namespace vh::slope
