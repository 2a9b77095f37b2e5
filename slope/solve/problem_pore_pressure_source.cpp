/*
 * Forwards the slice analysis's two questions to the mesh search and the grid interpolant.
 */
#include "slope/solve/problem_pore_pressure_source.h"

#include "slope/solve/porepressure/grid_interpolation.h"
#include "slope/solve/porepressure/mesh_point_values.h"

namespace vh::slope {

float ProblemPorePressureSource::MeshPorePressureAt(float x, float y) {
    // Qualified because the member of the same name hides the free function.
    return vh::slope::MeshPorePressureAt(problem_, x, y, messages_);
}

bool ProblemPorePressureSource::GridValueAt(float x, float y, float& value) {
    // On false, `value` stays untouched.
    if (!problem_.gridInterpolation.ready) return false;
    value = GridInterpolatedValueAt(problem_.gridInterpolation, x, y);
    return true;
}

}  // namespace vh::slope
