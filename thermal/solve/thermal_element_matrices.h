#pragma once
// A thermal element's conductivity matrix K = integral of B^T D B and, in a transient analysis, its heat
// capacity matrix M = integral of N N^T c, through the shared scalar integration. The properties at the
// integration points come from the current temperatures (recorded at each point as they are found) or
// from what an earlier evaluation recorded.
#include "fe/element_geometry.h"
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

// K and M (8 x 8 each; M zero in a steady analysis). 1, or 0 after a message.
int ComputeThermalElementMatrices(const ThermalJob& job, int e, float* k, float* m, PointSource source);

// The current and previous temperatures interpolated with the shape functions n of element e.
void PointTemperatures(const ThermalJob& job, int e, const float* n, float& current, float& previous);

// The volumetric heat capacity at point g of element e whose shape functions are n, from the current
// temperatures, recorded with the unfrozen water content and its slope; -1 after a message. The latent
// heat charged is the heat the water that freezes (or thaws) between the previous and the current
// temperature gives off (or takes): the chord of the unfrozen water content over that interval, its
// tangent where the interval is too short to tell them apart.
float ComputeHeatCapacity(const ThermalJob& job, int e, int g, const float* n);

}  // namespace vh::thermal
