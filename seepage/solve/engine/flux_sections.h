#pragma once

namespace vh::seepage {
// Flux sections cut into element chords and their flux sums, and the nodal loads of unit-flux boundaries.

// Cuts every flux section into one chord per element it crosses and sorts the element's nodes to the
// left and right of the chord. Returns 1, or 0 after 1138.
int BuildFluxSectionSegments();

// The seepage, storage and (density-dependent) gravity flux of every chord and their sums per section,
// from the stored integration-point state. Returns 1, or 0 when an element fails.
int ComputeFluxSectionFluxes();

// The mid-side node of every unit-flux edge. Returns 1, or 0 when an edge names element 0.
int FindEdgeBoundaryMidsideNodes();

// The tributary plan area of every node of type 3 or 5 (plan view). Returns 1, or 0 after the area error.
int ComputePlanViewNodeAreas();

// The nodal flux and weight of every unit-flux boundary for the current step. Returns 1, or 0 when a
// function cannot be evaluated.
int ComputeUnitFluxBoundaryFluxes();

// The density load of an element (8 values), supplied by the density coupling; 1, or 0 after a message.
using ElementDensityLoadFunction = int (*)(int e, float* load);
void SetElementDensityLoadFunction(ElementDensityLoadFunction function);

}  // namespace vh::seepage
