/*
 * Supplies the transport rows and strings of the shared node, element and side information pages.
 * The one public function fills a table of callbacks and passes it to FieldInformationPage. The
 * callbacks read the record they are given, or the settings and materials of the current problem,
 * and change nothing.
 */
#include "transport/define/shell/transport_information_page.h"

#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_information_page.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"

using namespace vh::definecore;
using vh::framework::InformationPage;

namespace vh::transport {

namespace {

constexpr int kStrNoValue = 1864;  // "---"
constexpr int kStrBoundaryTypeFirst = 320;
constexpr int kStrExitReviewFirst = 340;
constexpr int kStrInitialTypeFirst = 370;

// The type is an offset from the first name, so type 2 gives string 322. A type past the largest
// one gives 0, which keeps the sum out of the exit review names that start at 340.
int NodeBoundaryString(const NodeRecord& node) {
    const int type = ScalarFields(node).boundaryType;
    return type <= kTransportLargestBoundaryType ? kStrBoundaryTypeFirst + type : 0;
}

// qm outside a plan view lies on the element sides: the node shows none of its values.
bool FluxOnSides(const NodeRecord& node) {
    return ScalarFields(node).boundaryType == kTransportUnitMassFlux &&
           !TransportUnitFluxesOnNodes(TransportPart(g_problem).settings);
}

void NodeZ(const NodeRecord& node, InformationRows& rows) {
    rows.Add(443, InformationReal(node.z));
}

void NodeStateRows(const NodeRecord& node, InformationRows& rows) {
    const int review = ExitReview(node);
    // Both tests must hold before the review becomes a string offset; otherwise the row reads
    // "---".
    const bool reviewed = TransportTypeTakesExitReview(ScalarFields(node).boundaryType) &&
                          review <= kTransportLargestExitReview;
    rows.Add(446, reviewed ? InformationText(kStrExitReviewFirst + review) : InformationText(kStrNoValue));
    const int initial = InitialConditionType(node);
    rows.Add(449, initial <= kTransportLargestInitialType ? InformationText(kStrInitialTypeFirst + initial)
                                                          : std::string());
    // Type 0 means no initial condition, so its stored concentration is not shown as if it
    // applied.
    rows.Add(450, initial != 0 ? InformationReal(InitialConcentration(node)) : InformationText(kStrNoValue));
}

// A material that is not in the table still gets its six rows, with empty texts, so the pointer is
// never read when null.
void MaterialRows(int number, InformationRows& rows) {
    const TransportMaterialRecord* m = TransportPart(g_problem).materials.Find(number);
    rows.Add(474, m ? InformationInteger(m->diffusionFunction) : std::string());
    rows.Add(475, m ? InformationInteger(m->adsorptionFunction) : std::string());
    rows.Add(476, m ? InformationReal(m->longitudinalDispersivity) : std::string());
    rows.Add(477, m ? InformationReal(m->transverseDispersivity) : std::string());
    rows.Add(482, m ? InformationReal(m->halfLife) : std::string());
    rows.Add(483, m ? InformationReal(m->dryDensity) : std::string());
}

// A side stores only whether it has a boundary, so the result is either the name of type 0 or that
// of qm.
int SideBoundaryString(const EdgeRecord& edge) {
    return kStrBoundaryTypeFirst + (ScalarFields(edge).hasBoundary ? kTransportUnitMassFlux : 0);
}

}  // namespace

InformationPage TransportInformationPage(int kind, int index) {
    FieldInformationRows product;
    product.nodeCoordinates = NodeZ;
    product.nodeBoundaryString = NodeBoundaryString;
    product.fluxOnSides = FluxOnSides;
    product.nodeStateRows = NodeStateRows;
    product.materialRows = MaterialRows;
    product.sideBoundaryString = SideBoundaryString;
    product.modifierFunctions = false;
    return FieldInformationPage(kind, index, product);
}

}  // namespace vh::transport
