#pragma once
// What the analysis of one slice leaves for the factor-of-safety methods and the slice-force file, and the
// driving sums of a surface.
#include "slope/solve/slice_loads.h"

namespace vh::slope {

struct SliceState {
    float left = 0, right = 0, mid = 0, width = 0;
    int soil = 1;
    float weight = 0, seismicWeight = 0;
    float groundY = 0, baseY = 0;
    bool baseRaised = false;
    float alpha = 0, alphaDegrees = 0;  // base angle, signed for the direction of movement
    float baseLength = 0;
    float shearArm = 0, normalArm = 0;  // R and f about the moment axis
    float weightArm = 0, seismicArm = 0;
    float u = 0, waterForce = 0, airForce = 0;  // u, U = u·β, Ua = ua·β
    float phi = 0, phi2 = 0, phiB = 0;          // degrees, after the anisotropic modifier
    float tanPhi = 0, tanPhiB = 0;
    float modifier = 1.0f;  // the anisotropic modifier (model 10 keeps 1: its own two scale c and phi)
    float cohesionModifier = 1.0f, phiModifier = 1.0f;  // model 10
    float cohesionForce = 0;                            // C·β
    float switchStress = 0;  // σ* where a bilinear or combined strength turns to its second segment
    float cp = 0;            // the strength term that does not depend on N
    float b[16] = {};        // B1..B15 in b[1]..b[15]
    SliceLoads loads;
    // For the slice-force file: the strength as the data file gives it, before the modifier.
    float phiAngle = 0, cohesion = 0, seismicForce = 0, seismicY = 0;
};

// The four driving sums of a surface: "(C-UP)R", "WX-SWE", "(C-UP)A" and "SW".
struct SurfaceSums {
    float cpR = 0, drivingMoment = 0, cpA = 0, drivingForce = 0;
};

// Results of the slice analysis: 0 failure or stop, 1 done, 2 the slice cannot be analysed (the surface
// then gets 995 and the search goes on).
constexpr int kSliceFailed = 0;
constexpr int kSliceDone = 1;
constexpr int kSliceUnanalysable = 2;

}  // namespace vh::slope
