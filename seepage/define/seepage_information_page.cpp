/*
 * Supplies the seepage rows of the View Information page. SeepageInformationPage fills a structure
 * with small callbacks, and the shared field page calls on them for the object asked about. The
 * callbacks read the current problem tables and analysis settings, so the same node can list
 * different rows after the analysis changes.
 */
#include "seepage/define/seepage_information_page.h"

#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_information_page.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

// String number for review value 0; NodeReview adds the value to it, so the strings must stay
// consecutive and in the order of the review values.
constexpr int kStrFirstReview = 329;

void NodeElevation(const NodeRecord& node, InformationRows& rows) {
    rows.Add(443, InformationReal(node.z));
}

int NodeBoundaryString(const NodeRecord& node) {
    return BoundaryKindNameId(ScalarFields(node).boundaryType);
}

// Unit fluxes outside plan view lie on the element sides: the node shows none of their values.
bool FluxOnSides(const NodeRecord& node) {
    // Both conditions are needed: in plan view a unit flux belongs to the node itself, so its
    // values are shown there.
    return IsUnitFluxKind(ScalarFields(node).boundaryType) && g_analysisView != kViewPlan;
}

// A density-dependent analysis shows the concentration a head boundary brings in.
void NodeConcentration(const NodeRecord& node, InformationRows& rows) {
    // Other analyses get no concentration row at all, whereas a density-dependent one always gets
    // the row, with a fixed text when the boundary is not a head kind.
    if (g_analysisKind != kAnalysisDensityDependent) return;
    const int t = ScalarFields(node).boundaryType;
    const bool headKind = t == kBoundaryHead || t == kBoundaryHeadNoOutflow || t == kBoundaryHeadVolume ||
                          t == kBoundaryHeadVolumeNoOutflow;
    rows.Add(446, headKind ? InformationReal(ScalarFields(node).concentration) : InformationText(1864));
}

void NodeReview(const NodeRecord& node, InformationRows& rows) {
    const int review = ScalarFields(node).review;
    // A review value of 2 gives string 331. Values above kReviewMaxPressure have no string here,
    // so the row is kept with an empty value.
    rows.Add(449, review <= kReviewMaxPressure ? InformationText(kStrFirstReview + review) : std::string());
}

void MaterialRows(int number, InformationRows& rows) {
    // The lookup yields null when no material has this number. The four rows are still added, with
    // empty values, so the page keeps its layout.
    const MaterialRecord* material = SeepageMaterials().Find(number);
    rows.Add(474, material ? InformationInteger(material->conductivityFunction) : std::string());
    rows.Add(475, material ? InformationInteger(material->waterContentFunction) : std::string());
    rows.Add(476, material ? InformationReal(material->conductivityRatio) : std::string());
    rows.Add(477, material ? InformationReal(material->conductivityDirection) : std::string());
}

// Names a side's boundary from the function assigned to it, since the kind is stored with the
// function and not with the side.
int SideBoundaryString(const EdgeRecord& edge) {
    if (!ScalarFields(edge).hasBoundary) return BoundaryKindNameId(kBoundaryNone);
    // Function kinds count from 1 and the tables from 0, hence the minus one. If the function is
    // not found, the side is named as a unit flux.
    const FunctionRecord* function =
        g_functionTables[kBoundaryFunction - 1].Find(ScalarFields(edge).boundaryFunction);
    return BoundaryKindNameId(function ? function->boundaryType : kBoundaryUnitFlux);
}

}  // namespace

vh::framework::InformationPage SeepageInformationPage(int kind, int index) {
    FieldInformationRows product;
    product.nodeCoordinates = NodeElevation;
    product.nodeBoundaryString = NodeBoundaryString;
    product.fluxOnSides = FluxOnSides;
    product.nodeValueRows = NodeConcentration;
    product.nodeStateRows = NodeReview;
    product.materialRows = MaterialRows;
    product.sideBoundaryString = SideBoundaryString;
    return FieldInformationPage(kind, index, product);
}

}  // namespace vh::seepage
