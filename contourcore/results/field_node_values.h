#pragma once
// The node values of the quantity being contoured: each node of a contoured element takes the quantity's
// value into its display value, as a base-10 logarithm for the logarithmic quantities.
#include <span>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"

namespace vh::contourcore {

// Where a contour quantity's node value is kept: the node's primary value, or a slot of its result values.
struct FieldQuantity {
    int slot = -1;  // -1 the primary value, else 0 to kNodeValueSlots - 1
    bool logarithmic = false;
};

// The values of the contoured elements' nodes (see IsElementContoured) into their display values.
// 1 with the least and greatest value set, 0 when no node took a value (min and max unchanged).
int ComputeFieldNodeValues(std::vector<ResultNode>& nodes, const std::vector<ResultNodeValues>& values,
                           const std::vector<ResultElement>& elements,
                           const std::vector<ResultMaterial>& materials, bool infiniteElementsShown,
                           FieldQuantity quantity, float& min, float& max);

// One row of a product's table of contour quantities: where the node value is kept, whether it is contoured
// as a logarithm, and the step file (a bit of the product's file kinds) that carries it.
struct ContourQuantitySource {
    int slot;
    bool logarithmic;
    int file;
};

// Row `index` of the table; false when the index is outside it.
bool ContourQuantityOf(std::span<const ContourQuantitySource> table, int index, FieldQuantity& quantity,
                       int& file);
bool IsLogContourQuantity(std::span<const ContourQuantitySource> table, int index);

// The node values of row `index` of the table for the loaded step; 0 when no node takes one, also when the
// index is outside the table or the file carrying the quantity was not read.
int ComputeContourQuantityNodeValues(ResultProblem& problem, std::span<const ContourQuantitySource> table,
                                     int index, bool infiniteElementsShown, float& min, float& max);

}  // namespace vh::contourcore
