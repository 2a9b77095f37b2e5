#pragma once
// A step's vector or material file averaged over the nodes: the point rows read element by element
// (ReadElementPointGroups), each element of a shown material extrapolated to its nodes and added there.
// An element whose nodes or material are not in the tables refuses the file: it belongs to another mesh.
#include <cstddef>

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/results/element_point_groups.h"
#include "contourcore/results/node_value_averaging.h"

namespace vh::contourcore {

// One element's point group added to the nodes, unless its material is hidden; false when its nodes or
// material are not in the tables (the file is refused).
template <typename Prepare>
bool AddPointGroupToNodes(const ResultProblem& problem, NodeValueAverager& averager, std::size_t slot,
                          const ElementPointValues& points, Prepare& prepare) {
    const ResultElement& element = problem.elements[slot];
    if (!ElementNodesInTable(element, problem.nodes.size()) || element.material > problem.materials.size())
        return false;
    const ResultMaterial* material = ElementMaterial(element, problem.materials);
    if (material != nullptr && material->hidden != 0) return true;
    ElementPointValues prepared;
    prepared.pointCount = points.pointCount;
    prepare(element, points, prepared);
    averager.AddElement(element, problem.nodes, prepared);
    return true;
}

// As AveragePointGroupsToNodes, into an averager already started for the problem's nodes (a reader that
// tells a failed start apart from a refused file starts it itself).
template <typename Next, typename Prepare>
int AddPointGroupsToNodes(const ResultProblem& problem, int rowValues, NodeValueAverager& averager, Next next,
                          Prepare prepare) {
    return ReadElementPointGroups(problem.elements, rowValues, next,
                                  [&](std::size_t slot, const ElementPointValues& points) {
                                      return AddPointGroupToNodes(problem, averager, slot, points, prepare);
                                  });
}

// next(PointRow&) as for ReadElementPointGroups, of `rowValues` values a row; prepare(element, points,
// prepared) makes the element's `quantities` averaged values from its rows (prepared.pointCount is set).
// 1 when the file was taken to its end, 0 when a row or an element refused it or memory ran short.
template <typename Next, typename Prepare>
int AveragePointGroupsToNodes(const ResultProblem& problem, int rowValues, int quantities,
                              NodeValueAverager& averager, Next next, Prepare prepare) {
    if (!averager.Start(problem.nodes.size(), quantities)) return 0;
    return AddPointGroupsToNodes(problem, rowValues, averager, next, prepare);
}

// apply(values, mean) for every numbered node that has a mean of each of the `quantities` averaged values
// (quantities at most kMaxPointQuantities); the others keep what they had.
template <typename Apply>
void ApplyNodeMeans(ResultProblem& problem, const NodeValueAverager& averager, int quantities, Apply apply) {
    float mean[kMaxPointQuantities];
    std::vector<ResultNodeValues>& values = FieldOf(problem).nodeValues;
    for (std::size_t i = 0; i < problem.nodes.size() && i < values.size(); ++i) {
        bool any = true;
        for (int q = 0; q < quantities && any; ++q) any = averager.Mean(i, q, mean[q]);
        if (!any || problem.nodes[i].number == 0) continue;
        apply(values[i].values, mean);
    }
}

}  // namespace vh::contourcore
