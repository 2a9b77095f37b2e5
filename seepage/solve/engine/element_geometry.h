#pragma once
// The seepage tables as the shared element routines of fe/ read them: an element's view and the node
// coordinates, and the coordinates an element's integration uses.
#include "fe/element_geometry.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

using vh::fe::PointGeometry;

inline vh::fe::ElementView ElementViewOf(const SolverElement& element) {
    return {element.nodes, element.infinityX, element.infinityY};
}

inline vh::fe::NodeTableView NodeTableOf(const SolverProblem& p) {
    const SolverNode* first = p.nodes.data();
    return {{first ? &first->x : nullptr, sizeof(SolverNode)},
            {first ? &first->y : nullptr, sizeof(SolverNode)}};
}

inline bool IsInfiniteElement(const SolverElement& element) {
    return vh::fe::IsInfiniteElement(ElementViewOf(element));
}

// The coordinates of element slot e, 8 rows of x, y (absent slots 0), infinite elements relative to the
// problem's pole. Returns 1.
int GetElementNodeCoordinates(const SeepageJob& job, int e, float* table);

}  // namespace vh::seepage
