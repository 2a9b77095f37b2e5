#include "stress/contour/stress_side_drawing.h"

#include "framework/page/page_state.h"
#include "framework/view/drawing_pass.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

// A member is drawn half a millimetre wide at zoom 1 (page units are tenths of a millimetre).
constexpr int kMemberWidth = 5;

}  // namespace

int DrawStressStructuralElements(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                                 const StressResultTables& tables, bool shown, bool monochrome) {
    if (!shown) return 0;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const vh::Pen previous = dc.SelectPen(
        vh::Pen{PS_SOLID, kMemberWidth, monochrome ? vh::framework::kBlack : vh::framework::kBlue});
    int drawn = 0;
    for (const StressResultEdge& edge : tables.edges) {
        if (edge.side.structuralType == 0) continue;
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
