/*
 * Supplies the thermal part of the shared information page. ThermalInformationPage hands
 * FieldInformationPage a set of callbacks that turn a node, a side or a material number into
 * string ids or rows. The callbacks read the settings and materials of the global g_problem.
 */
#include "thermal/define/shell/thermal_information_page.h"

#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_information_page.h"
#include "platform/base/format.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"

using namespace vh::definecore;
using vh::framework::InformationPage;

namespace vh::thermal {

namespace {

constexpr int kStrNoValue = 1864;  // "---"
constexpr int kStrBoundaryTypeFirst = 320;
constexpr int kStrInitialTypeFirst = 370;

// The type names lie in type order from string 320, so type 2 gives 322; a type above the largest
// gives 0 instead of an id past the names.
int NodeBoundaryString(const NodeRecord& node) {
    const int type = ScalarFields(node).boundaryType;
    return type <= kThermalLargestBoundaryType ? kStrBoundaryTypeFirst + type : 0;
}

// q outside a plan view lies on the element sides: the node shows none of its values.
bool FluxOnSides(const NodeRecord& node) {
    return ScalarFields(node).boundaryType == kThermalUnitFluxBoundary &&
           !ThermalUnitFluxesOnNodes(ThermalPart(g_problem).settings);
}

void NodeInitialCondition(const NodeRecord& node, InformationRows& rows) {
    const int initial = InitialConditionType(node);
    rows.Add(450, initial <= kThermalLargestInitialType ? InformationText(kStrInitialTypeFirst + initial)
                                                        : std::string());
    // Tested apart from the name above: type 0 shows "---", while a type above the largest has a
    // blank name but still shows its temperature.
    rows.Add(451, initial != 0 ? InformationReal(InitialTemperature(node)) : InformationText(kStrNoValue));
}

// A number without a material still adds both rows, with empty text, so the rows are the same for
// any number.
void MaterialRows(int number, InformationRows& rows) {
    const ThermalMaterial* m = ThermalPart(g_problem).materials.Find(number);
    rows.Add(474, m ? InformationInteger(m->conductivityFunction) : std::string());
    rows.Add(475, m ? InformationInteger(m->unfrozenWaterFunction) : std::string());
}

// A side carries either no boundary or q, so its flag picks between two of the node type names.
int SideBoundaryString(const EdgeRecord& edge) {
    return kStrBoundaryTypeFirst + (ScalarFields(edge).hasBoundary ? kThermalUnitFluxBoundary : 0);
}

}  // namespace

InformationPage ThermalInformationPage(int kind, int index) {
    FieldInformationRows product;
    product.nodeBoundaryString = NodeBoundaryString;
    product.fluxOnSides = FluxOnSides;
    product.nodeStateRows = NodeInitialCondition;
    product.materialRows = MaterialRows;
    product.sideBoundaryString = SideBoundaryString;
    return FieldInformationPage(kind, index, product);
}

}  // namespace vh::thermal
