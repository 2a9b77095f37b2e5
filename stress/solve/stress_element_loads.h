#pragma once
// Element services around the iterations: the nodal weights of a load per unit volume, the nodal forces of
// a stress field, the loads released by the elements excavated at a step, the values at the points carried
// to the nodes, the checks of the elements before a run, and a side's nodes in the element's order.
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

constexpr int kMsgSlipOnSlip = 2272;           // "A slip element may not lie on top of another slip element."
constexpr int kMsgInfiniteNotElastic = 2156;   // "Infinite elements must be elastic."
constexpr int kMsgQuadrilateralPoints = 2614;  // "Only 4 or 9 integration points ... quadrilateral ...: " n
constexpr int kMsgTrianglePoints = 2615;       // "Only 1 or 3 integration points ... triangular ...: " n
constexpr int kMsgMemberNodesNotFound = 2523;  // "Cannot find nodes used to define a structural element."

// The integral of each of element e's eight shape functions over the element (thickness and, in
// axisymmetry, radius included); with `displaced` on the coordinates moved by the run's total displacements.
// 1, or 0 after message 2330/2331.
int ComputeElementNodalWeights(const StressJob& job, int e, bool displaced, double* weights);

// The nodal forces (16) of element e's stresses, four per point in the points' order. 1, or 0 after
// message 2330/2331.
int ComputeElementStressForces(const StressJob& job, int e, const float* stresses, double* forces);

// The loads the elements removed at the current step release onto the mesh that stays (one per equation,
// 0 where the equation's code is 9): the forces their stresses held less their own weight, which they no
// longer put on their nodes. 1, or 0 after message 2330/2331.
int BuildExcavationForces(const StressJob& job, const StressEquationLayout& layout,
                          std::vector<double>& forces);

// Element e's point values at its eight node slots: bilinear from 4 points or through the outer eight of
// 9 points; from 1 point to every slot, or the plane through 3 points.
void ExtrapolateStressGaussValues(const StressProblem& problem, int e, const float* values,
                                  float* nodeValues);
void ExtrapolateStressLowOrderGaussValues(const StressProblem& problem, int e, const float* values,
                                          float* nodeValues);

// The checks of the elements when a run starts: slip elements on slip elements (2272; the solid elements
// along a slip element's long faces are marked its neighbours), infinite elements that are not permanent
// Linear-Elastic (2156), the integration orders of quadrilaterals (2614) and triangles (2615). 1, or 0
// after the message; 0 without one when the run was stopped.
int CheckElementsBeforeRun(const StressJob& job);

// Nodes a and b of a side of element e put in the element's corner order (counter-clockwise), with the
// element's mid-side node between them (0 when it has none). 1, or 0 after 2523 (a member) or 2064 (a
// pressure edge) when a or b is not a corner of the element.
int OrientElementEdge(const StressJob& job, int e, int& a, int& b, int& midside, bool member);

}  // namespace vh::stress
