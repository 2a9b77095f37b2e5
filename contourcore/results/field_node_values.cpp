/*
 * Copies the quantity being contoured into the nodes' displayValue and finds its range over the
 * contoured elements. A row of the product's table is turned into a FieldQuantity, its file bits
 * are tested against those read for the step, and only then are the elements walked. Nodes that no
 * contoured element uses keep the displayValue they had.
 */
#include "contourcore/results/field_node_values.h"

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/node_value_averaging.h"

namespace vh::contourcore {

int ComputeFieldNodeValues(std::vector<ResultNode>& nodes, const std::vector<ResultNodeValues>& values,
                           const std::vector<ResultElement>& elements,
                           const std::vector<ResultMaterial>& materials, bool infiniteElementsShown,
                           FieldQuantity quantity, float& min, float& max) {
    if (quantity.slot >= kNodeValueSlots) return 0;
    // Inverted start values let the first ordinary value become both least and greatest; the flag,
    // not these, tells whether a node was reached.
    float least = 1e30f, greatest = -1e30f;
    bool any = false;
    // A node shared by several elements is visited once for each. That does no harm, since the
    // value is taken afresh from its source and not from displayValue, so no logarithm is applied
    // twice.
    for (const ResultElement& element : elements) {
        if (!IsElementContoured(element, materials, infiniteElementsShown)) continue;
        for (const std::int32_t n : element.nodes) {
            if (n < 1 || static_cast<std::size_t>(n) > nodes.size()) continue;
            const std::size_t slot = static_cast<std::size_t>(n - 1);
            float value = nodes[slot].primaryValue;
            if (quantity.slot >= 0) {
                // The result values may cover fewer nodes than the node table; a node beyond them
                // is skipped.
                if (slot >= values.size()) continue;
                value = values[slot].values[quantity.slot];
            }
            // 100 becomes 2 and 0 becomes the marker -30; both count in the range.
            if (quantity.logarithmic) value = LogOrMarker(value);
            nodes[slot].displayValue = value;
            if (value < least) least = value;
            if (value > greatest) greatest = value;
            any = true;
        }
    }
    if (!any) return 0;
    min = least;
    max = greatest;
    return 1;
}

bool ContourQuantityOf(std::span<const ContourQuantitySource> table, int index, FieldQuantity& quantity,
                       int& file) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return false;
    quantity.slot = table[index].slot;
    quantity.logarithmic = table[index].logarithmic;
    file = table[index].file;
    return true;
}

bool IsLogContourQuantity(std::span<const ContourQuantitySource> table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size() && table[index].logarithmic;
}

int ComputeContourQuantityNodeValues(ResultProblem& problem, std::span<const ContourQuantitySource> table,
                                     int index, bool infiniteElementsShown, float& min, float& max) {
    FieldQuantity quantity;
    int file = 0;
    // The file bits are looked at only once the row is known to exist. A row whose file is 0
    // shares no bit and never passes.
    if (!ContourQuantityOf(table, index, quantity, file) || !(FieldOf(problem).stepFilesRead & file))
        return 0;
    return ComputeFieldNodeValues(problem.nodes, FieldOf(problem).nodeValues, problem.elements,
                                  problem.materials, infiniteElementsShown, quantity, min, max);
}

}  // namespace vh::contourcore
