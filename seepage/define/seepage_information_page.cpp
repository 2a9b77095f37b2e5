#include "seepage/define/seepage_information_page.h"

#include "definecore/information/information_tools.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

using vh::framework::InformationPage;

namespace vh::seepage {

namespace {

constexpr int kStrNoValue = 1864;  // "---"
constexpr int kStrFirstReview = 329;
constexpr int kStrInfinity[] = {420, 421, 422};  // none, positive, negative

class Rows {
  public:
    explicit Rows(InformationPage& page) : page_(page) {}
    void Add(int captionId, const std::string& value) {
        page_.rows.push_back(vh::LoadResString(captionId) + "\t" + value);
    }

  private:
    InformationPage& page_;
};

std::string Real(float value) {
    return vh::Format("%11.4e", static_cast<double>(value));
}

std::string Integer(int value) {
    return vh::Format("%d", value);
}

std::string Text(int stringId) {
    return stringId > 0 ? vh::LoadResString(stringId) : std::string();
}

std::string InfinityText(int direction) {
    return Text(kStrInfinity[direction == 0 ? 0 : direction > 0 ? 1 : 2]);
}

// Unit fluxes outside plan view lie on the element sides: the node shows none of their values.
bool FluxOnSides(const NodeRecord& node) {
    return IsUnitFluxKind(ScalarFields(node).boundaryType) && g_analysisView != kViewPlan;
}

InformationPage NodePage(int index) {
    const NodeRecord& node = g_nodes.Slots()[index];
    InformationPage page;
    page.title = vh::LoadResString(440) + Integer(index + 1);
    Rows rows(page);
    const std::string none = Text(kStrNoValue);
    rows.Add(441, Real(node.x));
    rows.Add(442, Real(node.y));
    rows.Add(443, Real(node.z));
    const ScalarNodeFields& b = ScalarFields(node);
    rows.Add(444, Text(BoundaryKindNameId(b.boundaryType)));
    rows.Add(445, FluxOnSides(node) || b.boundaryFunction != 0 ? none : Real(b.boundaryValue));
    if (g_analysisKind == kAnalysisDensityDependent) {
        const int t = b.boundaryType;
        const bool headKind = t == kBoundaryHead || t == kBoundaryHeadNoOutflow || t == kBoundaryHeadVolume ||
                              t == kBoundaryHeadVolumeNoOutflow;
        rows.Add(446, headKind ? Real(b.concentration) : none);
    }
    rows.Add(447, FluxOnSides(node) ? none : Integer(b.boundaryFunction));
    rows.Add(448, FluxOnSides(node) ? none : Integer(b.modifierFunction));
    rows.Add(449, b.review <= kReviewMaxPressure ? Text(kStrFirstReview + b.review) : std::string());
    return page;
}

// A material number that names no material shows its number and leaves the material's rows empty.
InformationPage ElementPage(int index) {
    const ElementRecord& element = g_elements.Slots()[index];
    InformationPage page;
    page.title = vh::LoadResString(470) + Integer(index + 1);
    Rows rows(page);
    const int* n = element.nodes;
    rows.Add(471, vh::Format("%d, %d, %d, %d", n[0], n[1], n[2], n[3]));
    rows.Add(472, vh::Format("%d, %d, %d, %d", n[4], n[5], n[6], n[7]));
    rows.Add(473, Integer(element.material));
    const MaterialRecord* material = SeepageMaterials().Find(element.material);
    rows.Add(474, material ? Integer(material->conductivityFunction) : std::string());
    rows.Add(475, material ? Integer(material->waterContentFunction) : std::string());
    rows.Add(476, material ? Real(material->conductivityRatio) : std::string());
    rows.Add(477, material ? Real(material->conductivityDirection) : std::string());
    rows.Add(478, Integer(element.integrationOrder));
    rows.Add(479, Real(element.thickness));
    rows.Add(480, InfinityText(element.xInfinity));
    rows.Add(481, InfinityText(element.yInfinity));
    return page;
}

int EdgeBoundaryKind(const EdgeRecord& edge) {
    if (!ScalarFields(edge).hasBoundary) return kBoundaryNone;
    const FunctionRecord* function =
        g_functionTables[kBoundaryFunction - 1].Find(ScalarFields(edge).boundaryFunction);
    return function ? function->boundaryType : kBoundaryUnitFlux;
}

InformationPage EdgePage(int index) {
    const EdgeRecord& edge = g_edges[index];
    InformationPage page;
    page.title = vh::LoadResString(500);
    Rows rows(page);
    const int mid = vh::definecore::EdgeMidsideNode(edge);
    rows.Add(501, mid != 0 ? vh::Format("%d, %d and %d", edge.node1, mid, edge.node2)
                           : vh::Format("%d and %d", edge.node1, edge.node2));
    rows.Add(502, edge.element2 != 0 ? vh::Format("%d and %d", edge.element1, edge.element2)
                                     : Integer(edge.element1));
    rows.Add(503, Text(BoundaryKindNameId(EdgeBoundaryKind(edge))));
    const ScalarEdgeFields& q = ScalarFields(edge);
    rows.Add(504, Real(q.value));
    rows.Add(505, Integer(q.boundaryFunction));
    rows.Add(506, Integer(q.modifierFunction));
    return page;
}

}  // namespace

InformationPage SeepageInformationPage(int kind, int index) {
    switch (kind) {
        case vh::framework::kNodeInformation:
            return NodePage(index);
        case vh::framework::kElementInformation:
            return ElementPage(index);
        case vh::framework::kEdgeInformation:
            return EdgePage(index);
        default:
            return {};
    }
}

}  // namespace vh::seepage
