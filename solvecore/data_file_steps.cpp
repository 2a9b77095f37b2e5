/*
 * Turns title lines and parsed mesh rows into what the field solvers keep, copying the numbers
 * without checking them.
 */
#include "solvecore/data_file_steps.h"

#include <iterator>

#include "platform/base/text_characters.h"

namespace vh::solvecore {

namespace {

constexpr int kProjectTextChars = 54;
constexpr int kStampChars = 14;

}  // namespace

std::string TitleSectionText(int index, std::string_view trimmedLine) {
    return vh::TruncateToCharacters(trimmedLine, index < 2 ? kProjectTextChars : kStampChars);
}

SolverElement ElementFromRow(const vh::framework::MeshElementRow& row) {
    SolverElement element;
    element.thickness = row.thickness;
    // The row's array sets the count, so the element's array must be at least as long.
    std::copy(std::begin(row.nodes), std::end(row.nodes), element.nodes);
    element.material = row.material;
    element.integrationOrder = row.integrationOrder;
    element.infinityX = row.xInfinity;
    element.infinityY = row.yInfinity;
    return element;
}

SolverEdgeBoundary EdgeBoundaryFromRow(const vh::framework::MeshEdgeBoundaryRow& row) {
    SolverEdgeBoundary edge;
    // The two nodes are taken in the row's order; nothing here sorts them.
    edge.lowerNode = row.node1;
    edge.higherNode = row.node2;
    edge.element1 = row.element1;
    edge.element2 = row.element2;
    edge.unitFlux = row.value;
    edge.boundaryFunction = row.boundaryFunction;
    edge.modifierFunction = row.modifierFunction;
    return edge;
}

}  // namespace vh::solvecore
