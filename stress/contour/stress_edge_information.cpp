/*
 * Turns a click on the drawing into a marked element side and a dialog page about it. The
 * registered side table is the shared state: picking sets a highlight flag in it and passes the
 * side's index to the dialog, whose callbacks build the rows from that index, while drawing finds
 * the marked side by its flag. Registration has to come first, because without a table a pick does
 * nothing and the dialog has no objects to show.
 */
#include "stress/contour/stress_edge_information.h"

#include "contourcore/information/result_information.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/field_information_rows.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/edgelist/view_edge_pick.h"
#include "framework/information/information_dialog.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "stress/files/stress_problem_codes.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

constexpr int kStrCaption = 4100;  // "Edge Information"
constexpr int kStrTitle = 4101;    // "Component"
constexpr int kPromptEdgeInformation = 4102;
constexpr int kStrEdgeNodes = 4103;
constexpr int kStrAdjacentElements = 4104;
constexpr int kStrPressureType = 4105;
// The kind's code is added to this id, so the four strings must stay consecutive and in code
// order: code 2 loads 4108.
constexpr int kStrFirstPressureKind = 4106;   // (none), Normal/Tan. Stress, X-Y Stress, Fluid Pressure
constexpr int kStrFirstAppliedValue = 4110;   // Applied Normal, Applied X-Stress, Applied Elevation
constexpr int kStrSecondAppliedValue = 4113;  // Applied Tangential, Applied Y-Stress, Applied Gamma
constexpr int kStrStructuralType = 4116;
constexpr int kStrFirstStructuralKind = 4117;  // (none), Structural
constexpr int kStrModulus = 4119;
constexpr int kStrInertia = 4120;
constexpr int kStrArea = 4121;
constexpr int kStrAxial = 4122;
constexpr int kStrShear = 4123;
constexpr int kStrNotAvailable = 4124;
constexpr int kHelpEdgeInformation = 31408;
// The band that marks the picked side, in page units.
constexpr int kMarkWidth = 14;

struct EdgeInformationState {
    // Null until registration. The pick, the clearing and the dialog callbacks test it before use.
    StressResultTables* tables = nullptr;
};
EdgeInformationState g_state;

bool ClearHighlights() {
    return g_state.tables && ClearStressEdgeHighlights(*g_state.tables);
}

// Repaints only when a flag was really set, so closing the dialog with nothing picked costs no
// redraw.
void ForgetPick() {
    if (ClearHighlights()) vh::framework::RepaintView();
}

// The search runs over the side table with the pointer's world position and resolves node numbers
// through the problem's used nodes. A click that finds no side returns before anything is cleared,
// so the earlier pick stays marked and shown.
void PickEdge(unsigned) {
    if (!g_state.tables) return;
    const ResultProblem& problem = g_resultProblem;
    double x = vh::framework::g_pointerWorldRaw[0], y = vh::framework::g_pointerWorldRaw[1];
    int position = -1;
    vh::framework::ViewEdgePick view;
    const auto findNode = [&problem](int number) { return UsedResultNode(problem.nodes, number); };
    if (vh::framework::FindNearestEdgeIn(g_state.tables->edges, findNode, x, y, position, view) != 1) return;
    if (position < 0 || static_cast<std::size_t>(position) >= g_state.tables->edges.size()) return;
    // The old flag goes before the new one is set, which leaves a single side marked after a pick.
    ClearHighlights();
    g_state.tables->edges[static_cast<std::size_t>(position)].highlighted = 1;
    vh::framework::ShowInInformationDialog(vh::framework::kEdgeInformation, position);
    vh::framework::RepaintView();
}

ResultInformationKind EdgeInformationKind() {
    ResultInformationKind kind;
    kind.mode = kModeEdgeInformation;
    kind.caption = kStrCaption;
    kind.title = kStrTitle;
    kind.help = kHelpEdgeInformation;
    // The count is read from the table at call time, so a table that changes size needs no new
    // registration.
    kind.objectCount = [] { return g_state.tables ? static_cast<int>(g_state.tables->edges.size()) : 0; };
    kind.page = [](int index, std::string& title, std::vector<std::string>& rows) {
        title = vh::LoadResString(kStrTitle);
        AppendStepToTitle(title);
        if (g_state.tables) rows = StressEdgeInformationRows(g_resultProblem, *g_state.tables, index);
    };
    kind.clearMarks = ForgetPick;
    kind.endShowing = ForgetPick;
    kind.tool.promptId = kPromptEdgeInformation;
    kind.tool.cursor = IDC_CROSS;
    kind.tool.buttonDown = PickEdge;
    return kind;
}

}  // namespace

// Corners are nodes[0] to nodes[3], with nodes[3] zero for a triangle, and nodes[4 + k] lies
// between corner k and the next one round. The side may run either way round the element, so both
// orders are compared. For a triangle with corners 5, 8, 9, side 5-9 matches at k = 2, where (2 +
// 1) % 3 wraps to corner 0, and the result is nodes[6].
int StressEdgeMidSideNode(const ResultProblem& problem, const StressResultEdge& edge) {
    // Element numbers count from 1, hence the - 1 below. A number outside the table gives 0, which
    // callers read as no mid-side node.
    if (edge.element1 < 1 || static_cast<std::size_t>(edge.element1) > problem.elements.size()) return 0;
    const ResultElement& element = problem.elements[static_cast<std::size_t>(edge.element1 - 1)];
    const int corners = element.nodes[3] != 0 ? 4 : 3;
    for (int k = 0; k < corners; ++k) {
        const int a = element.nodes[k], b = element.nodes[(k + 1) % corners];
        if ((a == edge.node1 && b == edge.node2) || (a == edge.node2 && b == edge.node1))
            return element.nodes[4 + k];
    }
    return 0;
}

std::vector<std::string> StressEdgeInformationRows(const ResultProblem& problem,
                                                   const StressResultTables& tables, int index) {
    std::vector<std::string> rows;
    if (index < 0 || static_cast<std::size_t>(index) >= tables.edges.size()) return rows;
    const StressResultEdge& edge = tables.edges[static_cast<std::size_t>(index)];
    const StressEdgeFields& side = edge.side;
    // Decides both how the nodes row reads and whether the forces come as one row or two.
    const int mid = StressEdgeMidSideNode(problem, edge);
    rows.push_back(vh::LoadResString(kStrEdgeNodes) + "\t" +
                   (mid != 0 ? vh::Format("%d, %d and %d", edge.node1, mid, edge.node2)
                             : vh::Format("%d and %d", edge.node1, edge.node2)));
    // A second element of 0 means the side belongs to one element, so one number is listed.
    rows.push_back(vh::LoadResString(kStrAdjacentElements) + "\t" +
                   (edge.element2 != 0 ? vh::Format("%d and %d", edge.element1, edge.element2)
                                       : vh::Format("%d", edge.element1)));
    // A code beyond the last known kind is shown as no pressure, which keeps the string id below
    // inside its block and skips the applied values.
    const int pressure = side.pressureType <= kFluidPressure ? side.pressureType : kNoPressure;
    rows.push_back(vh::LoadResString(kStrPressureType) + "\t" +
                   vh::LoadResString(kStrFirstPressureKind + pressure));
    if (pressure != kNoPressure) {
        // A file before version 4 kept no value of a function's edge: the step gives none to show.
        const bool older = tables.version < 4.0f;
        // The captions start at the first real pressure kind, hence the - 1: kind 2 takes 4110 + 2
        // - 1 = 4111 for the first value and 4113 + 2 - 1 = 4114 for the second.
        const auto applied = [&](int caption, int function, float value) {
            rows.push_back(vh::LoadResString(caption + pressure - 1) + "\t" +
                           (older && function != 0 ? vh::LoadResString(kStrNotAvailable)
                                                   : vh::Format("%11.4e", static_cast<double>(value))));
        };
        applied(kStrFirstAppliedValue, side.function1, side.action1);
        applied(kStrSecondAppliedValue, side.function2, side.action2);
    }
    const bool structural = side.structuralType == kStructuralElement;
    rows.push_back(vh::LoadResString(kStrStructuralType) + "\t" +
                   vh::LoadResString(kStrFirstStructuralKind + (structural ? 1 : 0)));
    // The stiffness and force rows have meaning for a structural member alone, so the list ends
    // here for other sides.
    if (!structural) return rows;
    rows.push_back(InformationRow(kStrModulus, side.modulus));
    rows.push_back(InformationRow(kStrInertia, side.inertia));
    rows.push_back(InformationRow(kStrArea, side.area));
    // A member with a mid-side node carries its forces by half, each named by its nodes.
    const auto forces = [&](int caption, const float* half) {
        const std::string name = vh::LoadResString(caption);
        if (mid == 0) {
            rows.push_back(InformationRow(name, half[0]));
            return;
        }
        rows.push_back(InformationRow(name + vh::Format(" (Node %d - %d)", edge.node1, mid), half[0]));
        rows.push_back(InformationRow(name + vh::Format(" (Node %d - %d)", mid, edge.node2), half[1]));
    };
    forces(kStrAxial, edge.axialForce);
    forces(kStrShear, edge.shearForce);
    return rows;
}

// Keeps the address, not a copy, so the tables must outlive the use of the dialog and the picking
// tool.
void RegisterStressEdgeInformation(StressResultTables& tables) {
    g_state.tables = &tables;
    RegisterFurtherInformationKind(vh::framework::kEdgeInformation, EdgeInformationKind());
}

// The element view is switched on only when the mode is about to start. If the mode is already
// active the user's view setting is left alone, and nothing here switches the elements off again
// afterwards.
void EdgeInformationCommand() {
    // The sides are picked on the elements: they are shown.
    if (!vh::framework::IsModeActive(kModeEdgeInformation) && !IsResultViewShown(kResultViewElements)) {
        g_resultSettings.viewFlags[kResultViewElements] = 1;
        vh::framework::RepaintView();
    }
    ChooseInformationView(kModeEdgeInformation);
}

void DrawStressEdgeInformationMark(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                                   const StressResultTables& tables) {
    if (vh::framework::IsModeActive(kModeEdgeInformation))
        DrawHighlightedStressEdges(dc, pageFlag, problem, tables);
}

// The loop does not stop at the first flag found, since the later ones must be cleared too. Each
// flag is read before it is zeroed, or the result would always be false.
bool ClearStressEdgeHighlights(StressResultTables& tables) {
    bool any = false;
    for (StressResultEdge& edge : tables.edges) {
        any = any || edge.highlighted != 0;
        edge.highlighted = 0;
    }
    return any;
}

void DrawHighlightedStressEdges(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                                const StressResultTables& tables) {
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const int saved = dc.SaveDC();
    // With a pen colour of 0 this raster operation inverts what is underneath, so the band shows
    // on light and dark areas alike. Drawing the same band a second time would undo it.
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectPen(vh::Pen{PS_SOLID, kMarkWidth, 0});
    for (const StressResultEdge& edge : tables.edges) {
        if (edge.highlighted == 0) continue;
        // A side whose end node is not in use has no position to draw at and is passed over.
        const ResultNode* a = UsedResultNode(problem.nodes, edge.node1);
        const ResultNode* b = UsedResultNode(problem.nodes, edge.node2);
        if (!a || !b) continue;
        const vh::Point from = toPage(a->x, a->y), to = toPage(b->x, b->y);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
    }
    // Puts back the pen and the raster operation, so later drawing is not inverted.
    dc.RestoreDC(saved);
}

}  // namespace vh::stress
