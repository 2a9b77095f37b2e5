#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// Flux sections cut into element chords and their flux sums, and the nodal loads of unit-flux boundaries.

// Cuts every flux section into one chord per element it crosses and sorts the element's nodes to the
// left and right of the chord. Returns 1, or 0 after 1138.
int BuildFluxSectionSegments(const SeepageJob& job);

// The seepage, storage and (density-dependent) gravity flux of every chord and their sums per section,
// from the stored integration-point state. Returns 1, or 0 when an element fails.
int ComputeFluxSectionFluxes(const SeepageJob& job);

// The mid-side node of every unit-flux edge. Returns 1, or 0 when an edge names element 0.
int FindEdgeBoundaryMidsideNodes(const SeepageJob& job);

// The tributary plan area of every node of type 3 or 5 (plan view). Returns 1, or 0 after the area error.
int ComputePlanViewNodeAreas(const SeepageJob& job);

// The nodal flux and weight of every unit-flux boundary for the current step. Returns 1, or 0 when a
// function cannot be evaluated.
int ComputeUnitFluxBoundaryFluxes(const SeepageJob& job);

}  // namespace vh::seepage
