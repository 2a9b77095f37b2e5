/*
 * Draws two overlays on the mesh from the side table: lines along the sides under pressure, with
 * arrows for the load, and thick lines for structural elements. Both entry points walk that table,
 * turn node coordinates into page points for the given page flag and return the number of lines
 * drawn, after putting back the pens and brush they replaced. For a pressure side, the elements
 * next to it then decide whether arrows follow and which corner order they are drawn in. Neither
 * function changes the problem or the tables.
 */
#include "stress/contour/stress_side_drawing.h"

#include "framework/page/page_state.h"
#include "framework/view/drawing_pass.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/symbols/stress_symbols.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

// A member is drawn half a millimetre wide at zoom 1 (page units are tenths of a millimetre).
constexpr int kMemberWidth = 5;

// Number n sits in slot n - 1, and a slot whose number is 0 counts as empty. So 0 (no neighbour),
// a number past the table and an emptied slot all give null.
const ResultElement* ElementOf(const ResultProblem& problem, int number) {
    if (number < 1 || static_cast<std::size_t>(number) > problem.elements.size()) return nullptr;
    const ResultElement& element = problem.elements[static_cast<std::size_t>(number - 1)];
    return element.number != 0 ? &element : nullptr;
}

// Material numbers count from 1, so the range test has to come before the row at material - 1 is
// read. A null element is simply not solid.
bool Solid(const ResultProblem& problem, const ResultElement* element) {
    if (!element || element->absent) return false;
    return element->material >= 1 && element->material <= problem.materials.size() &&
           problem.materials[element->material - 1u].model != 0;
}

// The element whose side carries the arrows: the only one, or the solid one of two when the other is not.
const ResultElement* LoadedElement(const ResultProblem& problem, const StressResultEdge& edge) {
    const ResultElement* first = ElementOf(problem, edge.element1);
    const ResultElement* second = ElementOf(problem, edge.element2);
    if (!second) return Solid(problem, first) ? first : nullptr;
    if (!first) return Solid(problem, second) ? second : nullptr;
    const bool a = Solid(problem, first), b = Solid(problem, second);
    // Two solid neighbours, or two that are not, give no loaded element. If element1 is absent and
    // element2 solid, a is false and b true, and element2 is returned.
    if (a == b) return nullptr;
    return a ? first : second;
}

}  // namespace

int DrawStressPressureSides(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                            const StressResultTables& tables, bool shown, bool monochrome) {
    if (!shown) return 0;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const vh::ColorRef blue = monochrome ? vh::framework::kBlack : vh::framework::kBlue;
    const vh::Pen previousPen = dc.SelectPen(vh::Pen{PS_SOLID, 1, blue});
    const vh::Brush previousBrush = dc.SelectBrush(vh::Brush{BS_SOLID, blue, HS_HORIZONTAL, {}});
    const int unit = StressSymbolUnit(), length = GetBoundarySymbolSize();
    int drawn = 0;
    for (const StressResultEdge& edge : tables.edges) {
        const StressEdgeFields& f = edge.side;
        if (f.pressureType == kNoPressure) continue;
        const ResultNode* a = UsedResultNode(problem.nodes, edge.node1);
        const ResultNode* b = UsedResultNode(problem.nodes, edge.node2);
        if (!a || !b) continue;
        // Selected anew for each side, because the arrows of the side before leave the one-unit
        // pen in place. The width is a whole number: a unit of 10 gives 7.
        dc.SelectPen(vh::Pen{PS_SOLID, unit * 3 / 4, vh::framework::kBlue});
        const vh::Point from = toPage(a->x, a->y), to = toPage(b->x, b->y);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
        ++drawn;
        const ResultElement* element = LoadedElement(problem, edge);
        if (!element) continue;
        int side = 0, next = 0;
        const std::int32_t corners[4] = {element->nodes[0], element->nodes[1], element->nodes[2],
                                         element->nodes[3]};
        // The table stores a side with its lower node first, whatever way round the element runs.
        // The arrows therefore take their start and end from the element's own corners, not from a
        // and b.
        if (!FindElementSideOfEdge(edge.node1, edge.node2, corners, side, next)) continue;
        const ResultNode* start = UsedResultNode(problem.nodes, element->nodes[side]);
        const ResultNode* end = UsedResultNode(problem.nodes, element->nodes[next]);
        if (!start || !end) continue;
        // A fluid is drawn only with its surface above the side.
        const bool fluidAbove = f.action1 > a->y || f.action1 > b->y;
        dc.SelectPen(vh::Pen{PS_SOLID, 1, blue});
        DrawStressPressureArrows(dc, toPage(start->x, start->y), toPage(end->x, end->y), f.pressureType,
                                 f.action1, f.action2, fluidAbove, unit, length);
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
    return drawn;
}

int DrawStressStructuralElements(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                                 const StressResultTables& tables, bool shown, bool monochrome) {
    if (!shown) return 0;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const vh::Pen previous = dc.SelectPen(
        vh::Pen{PS_SOLID, kMemberWidth, monochrome ? vh::framework::kBlack : vh::framework::kRed});
    int drawn = 0;
    for (const StressResultEdge& edge : tables.edges) {
        if (edge.side.structuralType == 0) continue;
        // Both numbers must lie in the node table before the slots at number - 1 are read;
        // otherwise the side is skipped and not counted.
        if (edge.node1 < 1 || edge.node2 < 1 || static_cast<std::size_t>(edge.node1) > problem.nodes.size() ||
            static_cast<std::size_t>(edge.node2) > problem.nodes.size())
            continue;
        const ResultNode& a = problem.nodes[static_cast<std::size_t>(edge.node1 - 1)];
        const ResultNode& b = problem.nodes[static_cast<std::size_t>(edge.node2 - 1)];
        const vh::Point from = toPage(a.x, a.y), to = toPage(b.x, b.y);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
        ++drawn;
    }
    dc.SelectPen(previous);
    return drawn;
}

}  // namespace vh::stress
