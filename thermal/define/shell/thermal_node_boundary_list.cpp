#include "thermal/define/shell/thermal_node_boundary_list.h"

#include "definecore/scalarfield/node_boundary_list.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/list_row.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/shell/thermal_define_traits.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kNoValueString = 1864;
constexpr int kBoundaryTypeNameFirst = 320;
constexpr int kInitialTypeNameFirst = 370;

void DrawRow(const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& copy,
             int dialogBaseUnit) {
    if (!item.dc || number < 1 || number > static_cast<int>(copy.size())) return;
    vh::DeviceContext& dc = *item.dc;
    const vh::ColorRef back = vh::ListRowBackground(item);
    const vh::ColorRef text = vh::FillListRow(item);
    const int saved = dc.SaveDC();
    dc.SetTextColor(text);
    dc.SetBkColor(back);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const std::vector<std::string> cells =
        ThermalNodeBoundaryCells(copy[static_cast<std::size_t>(number - 1)], ThermalUnitFluxesOnNodes());
    for (std::size_t c = 0; c < cells.size(); ++c)
        dc.TextOut(item.rect.left + kNodeBoundaryColumnQuarters[c] * dialogBaseUnit / 4, item.rect.top,
                   cells[c]);
    dc.RestoreDC(saved);
    if (item.focused) dc.DrawFocusRect(item.rect);
}

}  // namespace

std::vector<std::string> ThermalNodeBoundaryCells(const NodeRecord& node, bool planView) {
    const ScalarNodeFields& b = ScalarFields(node);
    const std::string none = vh::LoadResString(kNoValueString);
    const bool onSides = b.boundaryType == kThermalUnitFluxBoundary && !planView;
    const int initial = InitialConditionType(node);
    std::vector<std::string> cells;
    cells.push_back(vh::Format("%5d", node.number));
    cells.push_back(b.boundaryType <= kThermalLargestBoundaryType
                        ? vh::LoadResString(kBoundaryTypeNameFirst + b.boundaryType)
                        : std::string());
    cells.push_back(b.boundaryFunction != 0 || onSides ? none : vh::Format("%11.4e", b.boundaryValue));
    cells.push_back(onSides ? none : vh::Format("%d", b.boundaryFunction));
    cells.push_back(onSides ? none : vh::Format("%d", b.modifierFunction));
    cells.push_back(initial <= kThermalLargestInitialType ? vh::LoadResString(kInitialTypeNameFirst + initial)
                                                          : std::string());
    cells.push_back(vh::Format("%11.4e", InitialTemperature(node)));
    return cells;
}

void RunThermalNodeBoundaryList() {
    static const NodeBoundaryListProduct product{
        {std::begin(kNodeBoundaryColumnQuarters), std::end(kNodeBoundaryColumnQuarters)}, DrawRow, nullptr};
    RunNodeBoundaryList(product);
}

}  // namespace vh::thermal
