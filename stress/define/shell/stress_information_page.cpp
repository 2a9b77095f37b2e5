#include "stress/define/shell/stress_information_page.h"

#include "definecore/information/information_tools.h"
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

constexpr int kStrNoValue = 1864;  // "---"
constexpr int kStrXTypeFirst = 320;
constexpr int kStrYTypeFirst = 325;
constexpr int kStrInfinityFirst = 410;  // "(none)", "Positive", "Negative"
constexpr int kStrPressureTypeFirst = 510;
constexpr int kStrNodeTitle = 1653;
constexpr int kStrElementTitle = 1652;
constexpr int kStrEdgeTitle = 1654;

// Captions of the rows.
enum Caption : int {
    kXCoordinate = 441,
    kYCoordinate,
    kXType,
    kXAction,
    kXFunction,
    kYType,
    kYAction,
    kYFunction,
    kRotation,
    kPrimaryNodes = 471,
    kSecondaryNodes,
    kFillExcavation,
    kIntegrationOrder,
    kThickness,
    kXInfinity,
    kYInfinity,
    kMaterial,
    kModel,
    kDrainage,
    kBFunction,
    kAFunction,
    kHFunction,
    kVerticalLoad,
    kHorizontalLoad,
    kKo,
    kEdgeNodes = 501,
    kAdjacentElements,
    kPressureType,
    kFunctionNumber,
    kAppliedAction,
    kStructuralType,
    kEModulus,
    kInertia,
    kArea,
    kValueLabelFirst =
        520,  // two per pressure type: Normal, Tangential, X-Stress, Y-Stress, Elevation, Gamma
    kStrFixed = 530,
    kStrPermanent = 531,
    kStrAddedAt = 532,
    kStrRemovedAt = 533,
    kStrTotal = 555,
    kStrEffective = 556,
    kStrStructural = 534,
};

std::string Text(int id) {
    return InformationText(id);
}

// A value given by a boundary function: a spring's has no single value ("---"); another's is its value at
// the shown step, with the step.
std::string FunctionValue(int function, bool spring) {
    if (spring) return Text(kStrNoValue);
    float value = 0.0f;
    const int step = ShownLoadStep();
    if (!GetStressBoundaryFunctionValue(g_problem, function, step, value)) return Text(kStrNoValue);
    return vh::Format("%11.4e (Step %d)", static_cast<double>(value), step);
}

void DirectionRows(InformationRows& rows, int typeFirst, int typeCaption, int type, float action,
                   int function) {
    rows.Add(typeCaption, type <= kLargestNodeCondition ? Text(typeFirst + type) : std::string());
    if (type == kNoNodeCondition) return;
    rows.Add(typeCaption + 1,
             function != 0 ? FunctionValue(function, type == kSpringCondition) : InformationReal(action));
    rows.Add(typeCaption + 2, InformationInteger(function));
}

void NodePage(int index, InformationPage& page) {
    const NodeRecord& node = g_nodes.Slots()[static_cast<std::size_t>(index)];
    page.title = Text(kStrNodeTitle) + " " + vh::Format("%d", index + 1);
    InformationRows rows(page);
    const StressNodeFields& f = Stress(node);
    rows.Add(kXCoordinate, InformationReal(node.x));
    rows.Add(kYCoordinate, InformationReal(node.y));
    DirectionRows(rows, kStrXTypeFirst, kXType, f.xType, f.xAction, f.xFunction);
    DirectionRows(rows, kStrYTypeFirst, kYType, f.yType, f.yAction, f.yFunction);
    if (f.fixedRotation) rows.Add(kRotation, Text(kStrFixed));
}

std::string Infinity(int direction) {
    return Text(kStrInfinityFirst + (direction > 0 ? 1 : direction < 0 ? 2 : 0));
}

void MaterialRows(const StressTables& tables, int number, InformationRows& rows) {
    const StressMaterial* m = tables.materials.Find(number);
    if (!m) return;
    const int type = tables.settings.analysis.type;
    rows.Add(kModel, m->model <= kLargestModel ? Text(kFirstModelName + m->model) : std::string());
    rows.Add(kDrainage, Text(m->parameterType == kTotalParameters ? kStrTotal : kStrEffective));
    if (type == kLoadDeformationAnalysis) {
        rows.Add(kBFunction, InformationInteger(m->bFunction));
        rows.Add(kAFunction, InformationInteger(m->aFunction));
    }
    if (type == kConsolidationAnalysis) rows.Add(kHFunction, InformationInteger(m->hFunction));
    rows.Add(kVerticalLoad, InformationReal(m->verticalUnitLoad));
    rows.Add(kHorizontalLoad, InformationReal(m->horizontalUnitLoad));
    rows.Add(kKo, InformationReal(m->ko));
    StressModelParameters parameters;
    if (!GetStressModelParameters(m->model, parameters)) return;
    for (int j = 1; j <= parameters.count && j <= kMaterialParameters; ++j)
        rows.Add(StressParameterLabel(m->model, j, false), InformationReal(m->parameters[j - 1]));
}

void ElementPage(int index, InformationPage& page) {
    const ElementRecord& e = g_elements.Slots()[static_cast<std::size_t>(index)];
    const StressTables& tables = StressPart(g_problem);
    page.title = Text(kStrElementTitle) + " " + vh::Format("%d", index + 1);
    InformationRows rows(page);
    rows.Add(kPrimaryNodes, vh::Format("%d, %d, %d, %d", e.nodes[0], e.nodes[1], e.nodes[2], e.nodes[3]));
    rows.Add(kSecondaryNodes, vh::Format("%d, %d, %d, %d", e.nodes[4], e.nodes[5], e.nodes[6], e.nodes[7]));
    const int fill = Stress(e).fillStep;
    rows.Add(kFillExcavation, fill == 0  ? Text(kStrPermanent)
                              : fill > 0 ? Text(kStrAddedAt) + vh::Format("%d", fill)
                                         : Text(kStrRemovedAt) + vh::Format("%d", -fill));
    rows.Add(kIntegrationOrder, InformationInteger(e.integrationOrder));
    rows.Add(kThickness, InformationReal(e.thickness));
    rows.Add(kXInfinity, Infinity(e.xInfinity));
    rows.Add(kYInfinity, Infinity(e.yInfinity));
    rows.Add(kMaterial, InformationInteger(e.material));
    MaterialRows(tables, e.material, rows);
}

void PressureValueRows(InformationRows& rows, int label, int function, float action) {
    if (function == 0) {
        rows.Add(label, InformationReal(action));
        return;
    }
    rows.Add(label, vh::Format("B.Fn.#: %d", function));
    rows.Add(kAppliedAction, FunctionValue(function, false));
}

void EdgePage(int index, InformationPage& page) {
    const EdgeRecord& edge = g_edges[static_cast<std::size_t>(index)];
    const StressEdgeFields& f = Stress(edge);
    page.title = Text(kStrEdgeTitle);
    InformationRows rows(page);
    const int mid = EdgeMidsideNode(edge);
    rows.Add(kEdgeNodes, mid != 0 ? vh::Format("%d, %d and %d", edge.node1, mid, edge.node2)
                                  : vh::Format("%d and %d", edge.node1, edge.node2));
    rows.Add(kAdjacentElements, edge.element2 != 0 ? vh::Format("%d and %d", edge.element1, edge.element2)
                                                   : vh::Format("%d", edge.element1));
    rows.Add(kPressureType, f.pressureType <= kLargestPressureType
                                ? Text(kStrPressureTypeFirst + f.pressureType)
                                : std::string());
    if (f.pressureType != kNoPressure && f.pressureType <= kLargestPressureType) {
        const int label = kValueLabelFirst + 2 * (f.pressureType - 1);
        PressureValueRows(rows, label, f.function1, f.action1);
        PressureValueRows(rows, label + 1, f.function2, f.action2);
    }
    rows.Add(kStructuralType, Text(f.structuralType != 0 ? kStrStructural : kStrXTypeFirst));
    if (f.structuralType != 0) {
        rows.Add(kEModulus, InformationReal(f.modulus));
        rows.Add(kInertia, InformationReal(f.inertia));
        rows.Add(kArea, InformationReal(f.area));
    }
}

}  // namespace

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
