/*
 * Turns the conditions on nodes and sides into text rows and hands them, with column positions, to
 * the shared boundary list windows. Node rows are made one node at a time by a function the list
 * is given; side rows are gathered by a function that filters the whole side list.
 */
#include "stress/define/shell/stress_boundary_lists.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/edge_boundary_list.h"
#include "definecore/scalarfield/node_boundary_list.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "stress/define/problem/stress_fields.h"

using namespace vh::definecore;

namespace vh::stress {

namespace {

constexpr int kListNoValue = 1864;  // "---"
// Each name list is addressed as its first string plus the stored code, so the strings must stay
// in the order of the codes.
constexpr int kListXTypeNames = 320;
constexpr int kListYTypeNames = 325;
constexpr int kListRotationNames = 330;  // "(none)", "Fixed"
constexpr int kListPressureNames = 510;
constexpr int kNodeColumns[] = {0, 27, 65, 115, 149, 187, 237, 259, 290};
constexpr int kEdgeColumns[] = {0, 27, 57, 84, 112, 188, 241, 259, 312, 330};

// A type out of range gives an empty cell. Without the test an X type of 5 would load string 325,
// the first of the Y names.
std::string ListTypeName(int first, int type) {
    return type <= kLargestNodeCondition ? vh::LoadResString(first + type) : std::string();
}

// Under a boundary function the stored action is not the value in force, so dashes stand in for
// it; otherwise 12.5 is shown as 1.2500e+01.
std::string ListAction(float action, int function) {
    return function != 0 ? vh::LoadResString(kListNoValue)
                         : vh::Format("%11.4e", static_cast<double>(action));
}

}  // namespace

std::vector<std::string> StressNodeBoundaryCells(const NodeRecord& node) {
    const StressNodeFields& f = Stress(node);
    // The order of the cells is the order of the columns: number, then type, action and function
    // for X, the same for Y, then rotation.
    return {vh::Format("%5d", node.number),
            ListTypeName(kListXTypeNames, f.xType),
            ListAction(f.xAction, f.xFunction),
            vh::Format("%d", f.xFunction),
            ListTypeName(kListYTypeNames, f.yType),
            ListAction(f.yAction, f.yFunction),
            vh::Format("%d", f.yFunction),
            vh::LoadResString(kListRotationNames + (f.fixedRotation ? 1 : 0))};
}

std::string StressEdgeBoundaryRow(const EdgeRecord& e) {
    const StressEdgeFields& f = Stress(e);
    const std::string type =
        f.pressureType <= kLargestPressureType ? vh::LoadResString(kListPressureNames + f.pressureType) : "";
    // Nine tab-separated cells in a fixed order. A side with one element shows 0 as its second,
    // and the actions are printed as numbers even beside a function.
    return vh::Format("%d\t%d\t%d\t%d\t%s\t%11.4e\t%d\t%11.4e\t%d", e.node1, e.node2, e.element1, e.element2,
                      type.c_str(), static_cast<double>(f.action1), f.function1,
                      static_cast<double>(f.action2), f.function2);
}

void RunStressNodeBoundaryList() {
    // Static, so the description is built on the first call and remains valid after this function
    // returns.
    static const NodeBoundaryListProduct product{
        {std::begin(kNodeColumns), std::end(kNodeColumns)}, StressNodeBoundaryCells, nullptr};
    RunNodeBoundaryList(product);
}

void RunStressEdgeBoundaryList() {
    // The rows are collected from g_edges when the function is called, not when the product is
    // built. A side with only a structural element carries no pressure and is left out.
    static const EdgeBoundaryListProduct product{{std::begin(kEdgeColumns), std::end(kEdgeColumns)}, [] {
                                                     std::vector<std::string> rows;
                                                     for (const EdgeRecord& edge : g_edges)
                                                         if (Stress(edge).pressureType != kNoPressure)
                                                             rows.push_back(StressEdgeBoundaryRow(edge));
                                                     return rows;
                                                 }};
    RunEdgeBoundaryList(product);
}

}  // namespace vh::stress
