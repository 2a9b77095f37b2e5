#pragma once
// A step's vector or material file read into the integration-point block of the information views: the
// point rows read element by element (ReadElementPointGroups), the groups of the elements the block holds
// handed on. An element whose material is not in the table refuses the file: it belongs to another mesh.
#include <cstddef>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/element_point_groups.h"
#include "contourcore/results/gauss_point_block.h"

namespace vh::contourcore {

// next(PointRow&) as for ReadElementPointGroups, of `rowValues` values a row; take(elementIndex, points)
// for each element the block holds. 1 when the file was taken to its end, 0 when a row or an element
// refused it.
template <typename Next, typename Take>
int ReadPointGroupsIntoBlock(const ResultProblem& problem, int rowValues, const GaussPointBlock& block,
                             Next next, Take take) {
    return ReadElementPointGroups(problem.elements, rowValues, next,
                                  [&](std::size_t slot, const ElementPointValues& points) {
                                      if (problem.elements[slot].material > problem.materials.size())
                                          return false;
                                      if (block.Holds(static_cast<int>(slot)))
                                          take(static_cast<int>(slot), points);
                                      return true;
                                  });
}

}  // namespace vh::contourcore
