#pragma once
// The rows View Information lists in a CONTOUR program of node fields: a node's coordinates, its primary
// value and its result words, and the quantities at an integration point of an element. Each row is a
// caption, a tab and the value as "%11.4e"; the product names its captions and where each value is kept.
#include <span>
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/gauss_point_block.h"

namespace vh::contourcore {

// A row's caption (a string id) and where its value is kept: a word of the node's result values, or a
// quantity of the integration-point block.
struct InformationLine {
    int caption;
    int slot;
};

// A row of View Information: the caption (text or string id), a tab and the value as "%11.4e".
std::string InformationRow(const std::string& caption, double value);
std::string InformationRow(int caption, double value);

// The rows of node index `node`: x, y, the primary value under `primaryCaption`, then the lines; none for
// an index outside the node table. A node the step's results do not reach shows zeros.
std::vector<std::string> FieldNodeInformationRows(const ResultProblem& problem, int node, int primaryCaption,
                                                  std::span<const InformationLine> lines);

// The rows of integration point `point` (from 1) of element index `element` in the block; none when the
// block does not hold the element or the point is not one of its slots.
std::vector<std::string> FieldPointInformationRows(const GaussPointBlock& block, int element, int point,
                                                   std::span<const InformationLine> lines);

}  // namespace vh::contourcore
