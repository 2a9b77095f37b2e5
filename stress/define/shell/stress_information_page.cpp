/*
 * Turns one node, element or side into a titled page of caption and value rows, reading the
 * problem's tables without changing them. StressInformationPage checks the index and picks the
 * builder, which adds its rows through an InformationRows tied to the page. Values given by a
 * boundary function are worked out at the load step shown, so the same item can read differently
 * at another step. Most captions are string ids computed from a base plus a type, which is why
 * types are checked against their largest value first.
 */
#include "stress/define/shell/stress_information_page.h"

#include "definecore/information/information_tools.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_information_page.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "stress/define/functions/stress_function_rules.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_model_parameters.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_view_flags.h"
#include "stress/symbols/stress_symbols.h"

using namespace vh::definecore;
using vh::framework::InformationPage;

namespace vh::stress {

namespace {

constexpr int kInfoNoValue = 1864;  // "---"
// The type is added to these bases. Only types 0 to 4 fit between 320 and 325, where the Y strings
// begin.
constexpr int kInfoXTypeFirst = 320;
constexpr int kInfoYTypeFirst = 325;
constexpr int kInfoInfinityFirst = 410;  // "(none)", "Positive", "Negative"
constexpr int kInfoPressureTypeFirst = 510;
constexpr int kInfoNodeTitle = 1653;
constexpr int kInfoElementTitle = 1652;
constexpr int kInfoEdgeTitle = 1654;

// Captions of the rows.
enum InformationCaption : int {
    kRowXCoordinate = 441,
    kRowYCoordinate,
    // Type, action and function must stay consecutive for X (443-445) and for Y (446-448), because
    // DirectionRows reaches the last two by adding 1 and 2.
    kRowXType,
    kRowXAction,
    kRowXFunction,
    kRowYType,
    kRowYAction,
    kRowYFunction,
    kRowRotation,
    kRowPrimaryNodes = 471,
    kRowSecondaryNodes,
    kRowFillExcavation,
    kRowIntegrationOrder,
    kRowThickness,
    kRowXInfinity,
    kRowYInfinity,
    kRowMaterial,
    kRowModel,
    kRowDrainage,
    kRowBFunction,
    kRowAFunction,
    kRowHFunction,
    kRowVerticalLoad,
    kRowHorizontalLoad,
    kRowKo,
    kRowEdgeNodes = 501,
    kRowAdjacentElements,
    kRowPressureType,
    kRowFunctionNumber,
    kRowAppliedAction,
    kRowStructuralType,
    kRowEModulus,
    kRowInertia,
    kRowArea,
    // A pressure type of 4 would put the first label on 524, where the second set starts.
    kRowFirstValueLabel = 520,   // + pressure type: "Action", "Normal", "X-Stress", "Elevation"
    kRowSecondValueLabel = 524,  // + pressure type: "Action", "Tangential", "Y-Stress", "Gamma"
    kInfoFixed = 331,
    kInfoPermanent = 531,
    kInfoAddedAt = 532,
    kInfoRemovedAt = 533,
    kInfoTotal = 555,
    kInfoEffective = 556,
    kInfoStructural = 517,
};

std::string Text(int id) {
    return InformationText(id);
}

// A value given by a boundary function: a spring's has no single value ("---"); another's is its value at
// the shown step, with the step.
std::string FunctionValue(int function, bool spring) {
    if (spring) return Text(kInfoNoValue);
    float value = 0.0f;
    const int step = ShownLoadStep();
    // A function that cannot be evaluated shows "---" and not the 0 that the variable starts with.
    if (!GetStressBoundaryFunctionValue(g_problem, function, step, value)) return Text(kInfoNoValue);
    // A value of 12.5 at step 3 reads " 1.2500e+01 (Step 3)"; the width of 11 leaves room for a
    // minus sign.
    return vh::Format("%11.4e (Step %d)", static_cast<double>(value), step);
}

// Adds up to three rows for one direction; typeCaption is the first of three consecutive caption
// ids.
void DirectionRows(InformationRows& rows, int typeFirst, int typeCaption, int type, float action,
                   int function) {
    // A type beyond the known ones gets an empty text, as its computed id would load an unrelated
    // string.
    rows.Add(typeCaption, type <= kLargestNodeCondition ? Text(typeFirst + type) : std::string());
    if (type == kNoNodeCondition) return;
    // A function number other than 0 takes the place of the stored action. A spring therefore
    // shows its constant when it has no function and "---" when it has one.
    rows.Add(typeCaption + 1,
             function != 0 ? FunctionValue(function, type == kSpringCondition) : InformationReal(action));
    rows.Add(typeCaption + 2, InformationInteger(function));
}

void NodePage(int index, InformationPage& page) {
    const NodeRecord& node = g_nodes.Slots()[static_cast<std::size_t>(index)];
    // Indexes count from 0 and node numbers from 1: index 0 is titled as node 1.
    page.title = Text(kInfoNodeTitle) + " " + vh::Format("%d", index + 1);
    InformationRows rows(page);
    const StressNodeFields& f = Stress(node);
    rows.Add(kRowXCoordinate, InformationReal(node.x));
    rows.Add(kRowYCoordinate, InformationReal(node.y));
    DirectionRows(rows, kInfoXTypeFirst, kRowXType, f.xType, f.xAction, f.xFunction);
    DirectionRows(rows, kInfoYTypeFirst, kRowYType, f.yType, f.yAction, f.yFunction);
    if (f.fixedRotation) rows.Add(kRowRotation, Text(kInfoFixed));
}

// Only the sign counts: above 0 loads 411 (positive), below 0 loads 412 (negative) and 0 loads 410
// (none).
std::string Infinity(int direction) {
    return Text(kInfoInfinityFirst + (direction > 0 ? 1 : direction < 0 ? 2 : 0));
}

void MaterialRows(const StressTables& tables, int number, InformationRows& rows) {
    const StressMaterial* m = tables.materials.Find(number);
    // An element whose material is not in the table still shows the number, without any material
    // rows after it.
    if (!m) return;
    const int type = tables.settings.analysis.type;
    rows.Add(kRowModel, m->model <= kLargestModel ? Text(kFirstModelName + m->model) : std::string());
    rows.Add(kRowDrainage, Text(m->parameterType == kTotalParameters ? kInfoTotal : kInfoEffective));
    // The coefficients are listed for a load-deformation analysis and the H-Modulus for a
    // consolidation; under another analysis type none of the three appears.
    if (type == kLoadDeformationAnalysis) {
        rows.Add(kRowBFunction, InformationInteger(m->bFunction));
        rows.Add(kRowAFunction, InformationInteger(m->aFunction));
    }
    if (type == kConsolidationAnalysis) rows.Add(kRowHFunction, InformationInteger(m->hFunction));
    rows.Add(kRowVerticalLoad, InformationReal(m->verticalUnitLoad));
    rows.Add(kRowHorizontalLoad, InformationReal(m->horizontalUnitLoad));
    rows.Add(kRowKo, InformationReal(m->ko));
    StressModelParameters parameters;
    if (!GetStressModelParameters(m->model, parameters)) return;
    // Parameters are numbered from 1 for their labels but stored from 0. The second bound keeps
    // the index inside the array whatever count the model reports.
    for (int j = 1; j <= parameters.count && j <= kMaterialParameters; ++j)
        rows.Add(StressParameterLabel(m->model, j, false), InformationReal(m->parameters[j - 1]));
}

void ElementPage(int index, InformationPage& page) {
    const ElementRecord& e = g_elements.Slots()[static_cast<std::size_t>(index)];
    const StressTables& tables = StressPart(g_problem);
    page.title = Text(kInfoElementTitle) + " " + vh::Format("%d", index + 1);
    InformationRows rows(page);
    rows.Add(kRowPrimaryNodes, vh::Format("%d, %d, %d, %d", e.nodes[0], e.nodes[1], e.nodes[2], e.nodes[3]));
    rows.Add(kRowSecondaryNodes,
             vh::Format("%d, %d, %d, %d", e.nodes[4], e.nodes[5], e.nodes[6], e.nodes[7]));
    // One signed number holds three cases: 0 is permanent, 3 means added at step 3 and -2 means
    // removed at step 2.
    const int fill = Stress(e).fillStep;
    rows.Add(kRowFillExcavation, fill == 0  ? Text(kInfoPermanent)
                                 : fill > 0 ? Text(kInfoAddedAt) + vh::Format("%d", fill)
                                            : Text(kInfoRemovedAt) + vh::Format("%d", -fill));
    rows.Add(kRowIntegrationOrder, InformationInteger(e.integrationOrder));
    rows.Add(kRowThickness, InformationReal(e.thickness));
    rows.Add(kRowXInfinity, Infinity(e.xInfinity));
    rows.Add(kRowYInfinity, Infinity(e.yInfinity));
    rows.Add(kRowMaterial, InformationInteger(e.material));
    MaterialRows(tables, e.material, rows);
}

// Without a function the action stands beside the label. With one, the label carries the
// function's number and a second row gives the value at the shown step.
void PressureValueRows(InformationRows& rows, int label, int function, float action) {
    if (function == 0) {
        rows.Add(label, InformationReal(action));
        return;
    }
    rows.Add(label, vh::Format("B.Fn.#: %d", function));
    // A pressure is not a spring, so false asks for the function's value.
    rows.Add(kRowAppliedAction, FunctionValue(function, false));
}

void EdgePage(int index, InformationPage& page) {
    const EdgeRecord& edge = g_edges[static_cast<std::size_t>(index)];
    const StressEdgeFields& f = Stress(edge);
    page.title = Text(kInfoEdgeTitle);
    InformationRows rows(page);
    // A midside node of 0 means the side has none, so only the two ends are listed.
    const int mid = EdgeMidsideNode(edge);
    rows.Add(kRowEdgeNodes, mid != 0 ? vh::Format("%d, %d and %d", edge.node1, mid, edge.node2)
                                     : vh::Format("%d and %d", edge.node1, edge.node2));
    rows.Add(kRowAdjacentElements, edge.element2 != 0 ? vh::Format("%d and %d", edge.element1, edge.element2)
                                                      : vh::Format("%d", edge.element1));
    rows.Add(kRowPressureType, f.pressureType <= kLargestPressureType
                                   ? Text(kInfoPressureTypeFirst + f.pressureType)
                                   : std::string());
    // Both tests are needed: no pressure has no values to show, and an unknown type would lead to
    // wrong label ids.
    if (f.pressureType != kNoPressure && f.pressureType <= kLargestPressureType) {
        // Pressure type 2, for example, gives labels 522 and 526, "X-Stress" and "Y-Stress".
        PressureValueRows(rows, kRowFirstValueLabel + f.pressureType, f.function1, f.action1);
        PressureValueRows(rows, kRowSecondValueLabel + f.pressureType, f.function2, f.action2);
    }
    // The text for a side that is not structural is the string just before kInfoStructural, 516.
    rows.Add(kRowStructuralType, Text(f.structuralType != 0 ? kInfoStructural : kInfoStructural - 1));
    if (f.structuralType != 0) {
        rows.Add(kRowEModulus, InformationReal(f.modulus));
        rows.Add(kRowInertia, InformationReal(f.inertia));
        rows.Add(kRowArea, InformationReal(f.area));
    }
}

}  // namespace

// The index counts from 0. An unknown kind, or an index outside its table, returns the page empty,
// so the builders can index without checking again.
InformationPage StressInformationPage(int kind, int index) {
    InformationPage page;
    if (kind == vh::framework::kNodeInformation && index >= 0 && index < g_nodes.Count())
        NodePage(index, page);
    else if (kind == vh::framework::kElementInformation && index >= 0 && index < g_elements.Count())
        ElementPage(index, page);
    else if (kind == vh::framework::kEdgeInformation && index >= 0 &&
             index < static_cast<int>(g_edges.size()))
        EdgePage(index, page);
    return page;
}

}  // namespace vh::stress
