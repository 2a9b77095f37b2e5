#include "thermal/define/shell/thermal_information_page.h"

#include "definecore/information/information_tools.h"
#include "definecore/problem/problem_state.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/shell/thermal_define_traits.h"

using namespace vh::definecore;
using vh::framework::InformationPage;

namespace vh::thermal {

namespace {

constexpr int kStrNoValue = 1864;  // "---"
constexpr int kStrBoundaryTypeFirst = 320;
constexpr int kStrInitialTypeFirst = 370;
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
    return vh::LoadResString(stringId);
}

// q outside a plan view lies on the element sides: the node shows none of its values.
bool FluxOnSides(const NodeRecord& node) {
    return ScalarFields(node).boundaryType == kThermalUnitFluxBoundary && !ThermalUnitFluxesOnNodes();
}

InformationPage NodePage(int index) {
    const NodeRecord& node = g_nodes.Slots()[static_cast<std::size_t>(index)];
    InformationPage page;
    page.title = vh::LoadResString(440) + Integer(index + 1);
    Rows rows(page);
    const std::string none = Text(kStrNoValue);
    const ScalarNodeFields& b = ScalarFields(node);
    rows.Add(441, Real(node.x));
    rows.Add(442, Real(node.y));
    rows.Add(444, b.boundaryType <= kThermalLargestBoundaryType ? Text(kStrBoundaryTypeFirst + b.boundaryType)
                                                                : std::string());
    rows.Add(445, FluxOnSides(node) || b.boundaryFunction != 0 ? none : Real(b.boundaryValue));
    rows.Add(447, FluxOnSides(node) ? none : Integer(b.boundaryFunction));
    rows.Add(448, FluxOnSides(node) ? none : Integer(b.modifierFunction));
    const int initial = InitialConditionType(node);
    rows.Add(450,
             initial <= kThermalLargestInitialType ? Text(kStrInitialTypeFirst + initial) : std::string());
    rows.Add(451, initial != 0 ? Real(InitialTemperature(node)) : none);
    return page;
}

// A material number that names no material shows its number and leaves the material's rows empty.
InformationPage ElementPage(int index) {
    const ElementRecord& element = g_elements.Slots()[static_cast<std::size_t>(index)];
    InformationPage page;
    page.title = vh::LoadResString(470) + Integer(index + 1);
    Rows rows(page);
    const int* n = element.nodes;
    rows.Add(471, vh::Format("%d, %d, %d, %d", n[0], n[1], n[2], n[3]));
    rows.Add(472, vh::Format("%d, %d, %d, %d", n[4], n[5], n[6], n[7]));
    rows.Add(473, Integer(element.material));
    const ThermalMaterial* m = CurrentThermal().materials.Find(element.material);
    rows.Add(474, m ? Integer(m->conductivityFunction) : std::string());
    rows.Add(475, m ? Integer(m->unfrozenWaterFunction) : std::string());
    rows.Add(478, Integer(element.integrationOrder));
    rows.Add(479, Real(element.thickness));
    rows.Add(480, Text(kStrInfinity[element.xInfinity == 0 ? 0 : element.xInfinity > 0 ? 1 : 2]));
    rows.Add(481, Text(kStrInfinity[element.yInfinity == 0 ? 0 : element.yInfinity > 0 ? 1 : 2]));
    return page;
}

InformationPage EdgePage(int index) {
    const EdgeRecord& edge = g_edges[static_cast<std::size_t>(index)];
    InformationPage page;
    page.title = vh::LoadResString(500);
    Rows rows(page);
    const int mid = EdgeMidsideNode(edge);
    rows.Add(501, mid != 0 ? vh::Format("%d, %d and %d", edge.node1, mid, edge.node2)
                           : vh::Format("%d and %d", edge.node1, edge.node2));
    rows.Add(502, edge.element2 != 0 ? vh::Format("%d and %d", edge.element1, edge.element2)
                                     : Integer(edge.element1));
    const ScalarEdgeFields& q = ScalarFields(edge);
    rows.Add(503, Text(kStrBoundaryTypeFirst + (q.hasBoundary ? kThermalUnitFluxBoundary : 0)));
    rows.Add(504, Real(q.value));
    rows.Add(505, Integer(q.boundaryFunction));
    rows.Add(506, Integer(q.modifierFunction));
    return page;
}

}  // namespace

InformationPage ThermalInformationPage(int kind, int index) {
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

void DrawThermalNodeRow(const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& workingCopy,
                        int dialogBaseUnit) {
    if (!item.dc || number < 1 || number > static_cast<int>(workingCopy.size())) return;
    const NodeRecord& node = workingCopy[static_cast<std::size_t>(number - 1)];
    vh::DeviceContext& dc = *item.dc;
    const vh::ColorRef back = vh::ListRowBackground(item);
    const vh::ColorRef text = vh::FillListRow(item);
    const int saved = dc.SaveDC();
    dc.SetTextColor(text);
    dc.SetBkColor(back);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int u = dialogBaseUnit - 2;
    const int left = item.rect.left, top = item.rect.top;
    dc.TextOut(left, top, vh::Format("%5d", number));
    dc.TextOut(left + u * 25 / 4, top, vh::Format("%11.4e", node.x));
    dc.TextOut(left + u * 85 / 4, top, vh::Format("%11.4e", node.y));
    dc.RestoreDC(saved);
}

}  // namespace vh::thermal
