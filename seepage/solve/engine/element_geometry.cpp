/*
 * Gathers one element's node coordinates by handing views of the seepage tables to the shared fe
 * routine.
 */
#include "seepage/solve/engine/element_geometry.h"

namespace vh::seepage {

int GetElementNodeCoordinates(const SeepageJob& job, int e, float* table) {
    const SolverProblem& p = job.problem;
    vh::fe::GetElementNodeCoordinates(ElementViewOf(p.elements[e]), NodeTableOf(p), p.poleX, p.poleY, table);
    return 1;
}

}  // namespace vh::seepage
