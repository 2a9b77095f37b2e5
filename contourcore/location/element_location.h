#pragma once
// Which element, and which integration-point region of it, lies under a point of the drawing, and how an
// element's integration-point values reach its nodes one node at a time.
#include <cstdint>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_records.h"
#include "fe/element_index.h"

namespace vh::contourcore {

// 1 when the point lies inside the corner polygon of the element numbered `elementNumber` or on its
// boundary (either winding; mid-side nodes take no part), else 0.
int ElementContainsPoint(float x, float y, std::int32_t elementNumber,
                         const std::vector<ResultElement>& elements, const std::vector<ResultNode>& nodes);

// The element table index (from 0) of the element under the point, rounded to 6 significant digits, or
// -1: the highest used slot that contains it, so that on a shared side the higher index wins. With an
// index built from these tables the search looks only at the elements near the point.
int FindElementAtPoint(double x, double y, const std::vector<ResultElement>& elements,
                       const std::vector<ResultNode>& nodes, const fe::ElementIndex* index = nullptr);

// The integration region (from 1) of the element that holds the point, 0 when none: a free slot gives 0,
// an element with a rule other than 3, 4 or 9 points is one region.
int FindGaussRegionAtPoint(const ResultElement& element, const IntegrationRegionOutline& outline, float x,
                           float y);

// The integration point (from 1) that region k (from 1, row by row) stands for; 0 when there is none.
int MapGaussPointNumber(int pointCount, int region);

// The weights that carry the element's first 8 integration-point values (rule 4 or 9) to node slot k
// (from 0): the node's value is their dot product with the values. Other rules leave zeros.
void ComputeShapeFunctionsForNodes(int rule, int nodeSlot, float* weights);

// Node values from a 1- or 3-point element's integration-point values: 1 point gives every slot the value,
// 3 points the plane through the three values at each present node. Other rules, and elements naming a
// missing node, give zeros.
void ExtrapolatePointValuesToNodes(const ResultElement& element, const std::vector<ResultNode>& nodes,
                                   const float* pointValues, float* nodeValues);

// The mean of the element's corners in the problem's tables (two, three or four by how many are set).
// False for an element number that is not in the table.
bool GetResultElementCentroid(int elementNumber, float& x, float& y);

// Local coordinates of integration point `point` of the 4- or 9-point rule; other rules and points leave
// s and t as they are.
void GetGaussPointLocal(int point, float& s, float& t, int rule);

}  // namespace vh::contourcore
