/*
 * Builds the rows of the read-only list of node boundary conditions. RunThermalNodeBoundaryList
 * gives the shared list the column stops and a callback, which calls ThermalNodeBoundaryCells for
 * a node with the current plan-view state.
 */
#include "thermal/define/shell/thermal_node_boundary_list.h"

#include "definecore/scalarfield/node_boundary_list.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kNoValueString = 1864;
constexpr int kBoundaryTypeNameFirst = 320;
constexpr int kInitialTypeNameFirst = 370;

}  // namespace

// The seven cells are pushed in column order and match the seven left edges in
// kNodeBoundaryColumnQuarters, whose eighth value is the list's end. A cell without content is
// still pushed as empty text, or later cells would move left.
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
    // Shown as a number for every initial type, type 0 included.
    cells.push_back(vh::Format("%11.4e", InitialTemperature(node)));
    return cells;
}

void RunThermalNodeBoundaryList() {
    // Built on the first call and kept. The callback captures nothing and reads the settings each
    // time it runs, so a later change of the analysis view still counts.
    static const NodeBoundaryListProduct product{
        {std::begin(kNodeBoundaryColumnQuarters), std::end(kNodeBoundaryColumnQuarters)},
        [](const NodeRecord& node) {
            return ThermalNodeBoundaryCells(node, ThermalUnitFluxesOnNodes(ThermalPart(g_problem).settings));
        },
        nullptr};
    RunNodeBoundaryList(product);
}

}  // namespace vh::thermal
