#pragma once
// The hydrodynamic dispersion of a solute at a point: the tensor theta-weighted in the element matrices,
// and the Peclet and Courant numbers the results report beside it.

namespace vh::transport {

struct DispersionTensor {
    double xx = 0, yy = 0, xy = 0;
};

// alphaT |v| I + (alphaL - alphaT) v v^T / |v| + D* I of the pore velocity v: the cross term takes the sign
// of vx vy, so that a plume spreads along its own direction in every quadrant. Below a speed of 1e-25,
// D* alone.
DispersionTensor ComputeDispersion(double vx, double vy, double longitudinal, double transverse,
                                   double diffusion);

struct GridNumbers {
    float pecletX = 0, pecletY = 0, courantX = 0, courantY = 0;
};

// Peclet (extent |v| / D) and Courant (|dt v / extent|) numbers along x and y of an element of the given
// extents. Where a formula divides by 0 the number is a finite stand-in the result files can hold: 0 when
// nothing is carried (a zero numerator), kUnboundedGridNumber otherwise.
constexpr float kUnboundedGridNumber = 1e30f;
GridNumbers ComputeGridNumbers(double vx, double vy, const DispersionTensor& d, double extentX,
                               double extentY, double dt);

}  // namespace vh::transport
