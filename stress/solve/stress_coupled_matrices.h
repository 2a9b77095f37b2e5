#pragma once
// The element matrices of a consolidation run: each active element's stiffness joined with the coupling
// between its displacements and its nodal pore pressures and with the storage of its pore water, 24 x 24
// in the order of its equation table (x, y and pore pressure slot by slot), and the transfers of pore
// pressures between the integration points and the nodes. The seepage side adds the flow terms.
//
// Block order, in which the parts are formed: the 16 displacements (x1, y1, x2, y2, ...) and then the 8
// pore pressures (p1 ... p8); L (16 x 8) couples the equilibrium to the pore pressures, C (8 x 16) the
// water's volume to the displacements, S (8 x 8) is the storage, at most 0.
#include <span>
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equation_system.h"
#include "stress/solve/stress_model_routines.h"
#include "stress/solve/stress_step_vectors.h"

namespace vh::stress {

constexpr int kCoupledOrder = 24;

// The point's E / (1 - 2 nu) (E and nu of the integration point), the larger of it and `value` in
// `value`, and the bulk modulus E / (3 (1 - 2 nu)).
void GetBulkModulusAtPoint(const StressRunState& run, int point, double& value, double& bulkModulus);

// L (16 x 8, row-major) of element e: the integral of B^T v N^T, v = m where the point is saturated and
// D m / H where it is not (pore pressure below 0 in a model 1-3 material), storing each such point's H.
// C (8 x 16): the integral of N m^T B, times min(3K / H, 1) at an unsaturated point. S (8 x 8): minus the
// integral of c N N^T, c = the water-content slope less 9K / H^2 (at least 0), models 1-3 only. Each 1,
// or 0 when the run was stopped, a point's Jacobian is not positive (after 2330) or a function cannot be
// evaluated (after its message).
int FormCouplingMatrix(const StressJob& job, const StressEquationLayout& layout, int e, double* l);
int FormVolumeCouplingMatrix(const StressJob& job, const StressEquationLayout& layout, int e, double* c);
int FormStorageMatrix(const StressJob& job, const StressEquationLayout& layout, int e, double* s);

// The 24 x 24 matrix in the order of the element's equation table from K (16 x 16), L, C and S in block
// order.
void OrderCoupledMatrix(const double* k, const double* l, const double* c, const double* s, double* matrix);

// Zeroes the coupled system and adds every active element's 24 x 24 matrix, the members' stiffness and the
// nodal conditions of iteration `iteration`. 1, or 0 when the run was stopped or an element failed after
// its message.
int AssembleCoupledElements(const StressJob& job, const StressEquationLayout& layout,
                            StressEquationSystem& system, StressStepVectors& vectors, int iteration,
                            StressModelRoutines* models);

// Per node, the average of the point values (one per integration point) extrapolated to the node by every
// element that has it, over the unit weight of water: pressure heads; `totalHead` adds the node's y. An
// active slip element takes no part; an element not present does. A node no element has gets 0. 1, or 0
// after message 2215.
int AveragePorePressureToNodes(const StressJob& job, const StressEquationLayout& layout,
                               std::span<const float> values, std::vector<float>& result, bool totalHead);

// Adds the iteration's pore-pressure increment of every node (one per node) to the pore pressure and the
// excess pore pressure at the points of each element present with a material model.
void InterpolatePorePressureIncrement(const StressJob& job, const StressEquationLayout& layout,
                                      std::span<const double> nodeIncrements);

}  // namespace vh::stress
