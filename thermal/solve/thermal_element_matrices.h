#pragma once
// A thermal element's conductivity matrix K = integral of B^T D B and, in a transient analysis, its heat
// capacity matrix M = integral of N N^T c, through the shared scalar integration. The properties at the
// integration points come from the current temperatures (recorded at each point as they are found) or
// from what an earlier evaluation recorded.
#include "fe/element_geometry.h"
#include "fe/scalar_integration.h"
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

enum class PointSource {
    kCurrentTemperatures,  // the properties are evaluated and recorded (assembly)
    kStored,               // the recorded properties (reactions, result files)
};

inline vh::fe::ElementView ElementViewOf(const SolverElement& element) {
    return {element.nodes, element.infinityX, element.infinityY};
}

// The coordinates the integration of element e uses: 8 rows of x, y; an infinite element's relative to
// the pole.
void GetThermalElementCoordinates(const ThermalJob& job, int e, float* table);

// K and M (8 x 8 each; M zero in a steady analysis). 1, or 0 after a message. From the current
// temperatures M is the matrix the iteration solves with; capacityAhead (when given) tells whether its
// capacity lies above the one charged at some point, so that the stored capacities give another M.
int ComputeThermalElementMatrices(const ThermalJob& job, int e, float* k, float* m, PointSource source,
                                  bool* capacityAhead = nullptr);
// The same without a message of its own, for elements worked out on several threads at once: how the
// integration ended. From the current temperatures of a transient analysis, the caller has made sure that
// the element's material has an unfrozen water content function (its absence is said from inside).
vh::fe::IntegrationResult IntegrateThermalElement(const ThermalJob& job, int e, float* k, float* m,
                                                  PointSource source, bool* capacityAhead = nullptr);
// The message of an element whose integration found a zero or negative Jacobian.
void ReportThermalElementArea(const ThermalJob& job, int e);
// Whether element e's material has the unfrozen water content function a transient analysis needs.
bool HasUnfrozenFunction(const ThermalJob& job, int e);

// The conductivity tensor D (2 x 2, row-major) of point g (from 0) of element e from the conductivity an
// evaluation recorded there.
void StoredConductivityTensor(const ThermalJob& job, int e, int g, float* d);

// The current and previous temperatures interpolated with the shape functions n of element e.
void PointTemperatures(const ThermalJob& job, int e, const float* n, float& current, float& previous);

// The volumetric heat capacity at point g of element e whose shape functions are n, from the current
// temperatures. The capacity charged is the heat the water that freezes (or thaws) between the previous
// and the current temperature gives off (or takes) over that interval: the chord of the unfrozen water
// content, its tangent where the interval is too short to tell them apart; it is recorded with the
// unfrozen water content and its slope. The iterations solve with a steeper slope where they meet one
// (the slope between the point's temperatures of this iteration and the last, lastIterate, and at a
// point that swings about the phase-change temperature the slope it solved with before, falling by half
// an iteration at most) and the assembly charges the difference back, so that a converged step holds the
// heat charged.
// Both -1 after a message.
struct IterationCapacity {
    float charged;
    float solved;
};
IterationCapacity ComputeHeatCapacity(const ThermalJob& job, int e, int g, const float* n, float lastIterate);

// The capacity with the latent heat of the given slope of the unfrozen water content, its sensible part
// of the phase of the previous temperature tp.
float SolvingCapacity(const ThermalJob& job, int e, float tp, float slope);

// The same capacity at a point of element e between the temperatures tp and tc, with the latent heat or
// without (as without an unfrozen water content function), recording nothing.
struct PointCapacity {
    float slope;     // of the unfrozen water content
    float capacity;  // volumetric heat capacity
};
PointCapacity HeatCapacityAt(const ThermalJob& job, int e, float tc, float tp, bool latent);

}  // namespace vh::thermal
