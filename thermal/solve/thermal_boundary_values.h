#pragma once
// The boundary conditions turned into the values of one step: prescribed temperatures (through their
// modifier), nodal heat fluxes and the fluxes gathered from q edges or, in plan view, from the nodes'
// areas.
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// Boundary values and equation codes of the current step. 1, or 0 after a message.
int UpdateThermalBoundaryValues(const ThermalJob& job);

// Every node's boundary flux from the q edges (plan view: from the node's area). 1, or 0 after a message.
int ComputeEdgeBoundaryFluxes(const ThermalJob& job);

// Modifier function `function` at the node's previous temperature.
float EvaluateModifierFunction(const ThermalJob& job, int node, int function);

// Plan view: each q node's share of the area of the active elements around it. 1, or 0 after a message.
int ComputePlanViewNodalAreas(const ThermalJob& job);

}  // namespace vh::thermal
