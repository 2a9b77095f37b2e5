#pragma once
// The flux a solved scalar field passes through an element's nodes: K h plus, while time passes, the
// storage term M (h - h_previous) / dt. K is taken as the assembly takes it (ConductivityInDouble), the
// matrix the field was solved with, so the fluxes balance the field: a field at rest passes nothing, and the
// volumes summed over the steps do not drift.
namespace vh::fe {

// k and m: the element's matrices (8 x 8, single precision, row-major); m is read only when dt is not 0.
// h and change: the field and its change over the step at the eight node slots (0 in an absent slot).
// flux: the eight slots' fluxes.
void ComputeElementNodalFluxes(const float* k, const float* m, const double* h, const double* change,
                               double dt, double* flux);

}  // namespace vh::fe
