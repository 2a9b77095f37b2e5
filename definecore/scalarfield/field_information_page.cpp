/*
 * Builds an information page for one node, element or side by reading the global mesh tables and
 * adding caption and value rows in display order. FieldInformationPage picks the builder by kind,
 * and the builder calls the product's function pointers at fixed places between the common rows.
 * Only nodeCoordinates and nodeValueRows are tested for null; the other pointers must be set for
 * the kinds of page that use them.
 */
#include "definecore/scalarfield/field_information_page.h"

#include "definecore/information/information_tools.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

using vh::framework::InformationPage;

namespace vh::definecore {

namespace {

constexpr int kStrNoValue = 1864;                // "---"
constexpr int kStrInfinity[] = {420, 421, 422};  // none, positive, negative

std::string InfinityText(int direction) {
    // Only the sign of the direction counts: 0 takes string 420, 2 takes 421 and -1 takes 422.
    return InformationText(kStrInfinity[direction == 0 ? 0 : direction > 0 ? 1 : 2]);
}

InformationPage NodePage(int index, const FieldInformationRows& product) {
    const NodeRecord& node = g_nodes.Slots()[static_cast<std::size_t>(index)];
    InformationPage page;
    page.title = vh::LoadResString(440) + InformationInteger(index + 1);
    InformationRows rows(page);
    const std::string none = InformationText(kStrNoValue);
    rows.Add(441, InformationReal(node.x));
    rows.Add(442, InformationReal(node.y));
    if (product.nodeCoordinates) product.nodeCoordinates(node, rows);
    const ScalarNodeFields& b = ScalarFields(node);
    // Asked once and used for three rows: a flux held on the sides makes the node's own value and
    // function numbers meaningless, so they show dashes.
    const bool onSides = product.fluxOnSides(node);
    rows.Add(444, InformationText(product.nodeBoundaryString(node)));
    // A boundary function takes the place of the fixed value. With function 3 and no flux on the
    // sides, this row shows dashes and the function row shows 3.
    rows.Add(445, onSides || b.boundaryFunction != 0 ? none : InformationReal(b.boundaryValue));
    if (product.nodeValueRows) product.nodeValueRows(node, rows);
    rows.Add(447, onSides ? none : InformationInteger(b.boundaryFunction));
    if (product.modifierFunctions) rows.Add(448, onSides ? none : InformationInteger(b.modifierFunction));
    product.nodeStateRows(node, rows);
    return page;
}

// A material number that names no material shows its number and leaves the material's rows empty.
InformationPage ElementPage(int index, const FieldInformationRows& product) {
    const ElementRecord& element = g_elements.Slots()[static_cast<std::size_t>(index)];
    InformationPage page;
    page.title = vh::LoadResString(470) + InformationInteger(index + 1);
    InformationRows rows(page);
    const int* n = element.nodes;
    rows.Add(471, vh::Format("%d, %d, %d, %d", n[0], n[1], n[2], n[3]));
    rows.Add(472, vh::Format("%d, %d, %d, %d", n[4], n[5], n[6], n[7]));
    rows.Add(473, InformationInteger(element.material));
    // The number is passed on unchecked, so the product's function must itself handle one that
    // names no material.
    product.materialRows(element.material, rows);
    rows.Add(478, InformationInteger(element.integrationOrder));
    rows.Add(479, InformationReal(element.thickness));
    rows.Add(480, InfinityText(element.xInfinity));
    rows.Add(481, InfinityText(element.yInfinity));
    return page;
}

InformationPage EdgePage(int index, const FieldInformationRows& product) {
    const EdgeRecord& edge = g_edges[static_cast<std::size_t>(index)];
    InformationPage page;
    page.title = vh::LoadResString(500);
    InformationRows rows(page);
    // A midside node of 0 means the side has just its two end nodes, and the text then names those
    // alone.
    const int mid = EdgeMidsideNode(edge);
    rows.Add(501, mid != 0 ? vh::Format("%d, %d and %d", edge.node1, mid, edge.node2)
                           : vh::Format("%d and %d", edge.node1, edge.node2));
    // A second element of 0 marks a side that belongs to one element, so a single number is shown.
    rows.Add(502, edge.element2 != 0 ? vh::Format("%d and %d", edge.element1, edge.element2)
                                     : InformationInteger(edge.element1));
    rows.Add(503, InformationText(product.sideBoundaryString(edge)));
    const ScalarEdgeFields& q = ScalarFields(edge);
    rows.Add(504, InformationReal(q.value));
    rows.Add(505, InformationInteger(q.boundaryFunction));
    if (product.modifierFunctions) rows.Add(506, InformationInteger(q.modifierFunction));
    return page;
}

}  // namespace

void InformationRows::Add(int captionId, const std::string& value) {
    page_.rows.push_back(vh::LoadResString(captionId) + "\t" + value);
}

std::string InformationReal(float value) {
    // Four decimals and an exponent, padded on the left to eleven characters: 1234.5 shows as
    // 1.2345e+03 after one blank.
    return vh::Format("%11.4e", static_cast<double>(value));
}

std::string InformationInteger(int value) {
    return vh::Format("%d", value);
}

std::string InformationText(int stringId) {
    return stringId > 0 ? vh::LoadResString(stringId) : std::string();
}

// The index is not checked against the tables here, so the caller must pass one that exists.
// Titles of nodes and elements show index + 1, so index 0 is titled 1.
InformationPage FieldInformationPage(int kind, int index, const FieldInformationRows& product) {
    switch (kind) {
        case vh::framework::kNodeInformation:
            return NodePage(index, product);
        case vh::framework::kElementInformation:
            return ElementPage(index, product);
        case vh::framework::kEdgeInformation:
            return EdgePage(index, product);
        default:
            return {};
    }
}

}  // namespace vh::definecore
