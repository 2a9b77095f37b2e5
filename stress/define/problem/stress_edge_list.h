#pragma once
// The stress problem's list of element sides, which carry its pressure boundaries and structural
// elements: built from the elements, kept sorted by node pair, and the conversion of the node pressures of
// earlier files onto the sides.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"

namespace vh::stress {

// Builds or extends MeshOf(problem.tables).edges from the used elements of `elements` (`count` of them), or
// of the element table when `elements` is null. With `reset` the list is emptied first. A side met again
// takes the element as its second (the pair ascending); one that had two already keeps the larger of its
// first and the new one, and the result says so. With `convertNodePressures` (earlier files, whose node
// condition type 3 was a pressure) a new side whose two corners both have an X (or Y) type 3 takes an x-y
// stress from them (MergeOldNodePressureIntoEdge), and afterwards every type-3 entry of every node is
// cleared. -1 after "Cannot access memory handle." (the list is then as it was), 1 when a side met
// already had two elements, else 0.
int BuildStressEdgeList(vh::definecore::ProblemState& problem, bool reset, bool convertNodePressures,
                        const vh::definecore::ElementRecord* elements = nullptr, int count = 0);

// The side between corners `end1` and `end2` (with `mid`, its mid-side node, or null) takes their node
// pressures as an x-y stress: in x when both corners have X type 3, the action of a mid-side node of X type
// 3 or else the mean of the corners', the function of that mid-side node or else of `end1`; in y the same
// from the Y entries.
void MergeOldNodePressureIntoEdge(vh::definecore::EdgeRecord& edge, const vh::definecore::NodeRecord& end1,
                                  const vh::definecore::NodeRecord& end2,
                                  const vh::definecore::NodeRecord* mid);

}  // namespace vh::stress
