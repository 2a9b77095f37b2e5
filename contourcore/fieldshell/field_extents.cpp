/*
 * Grows a caller's world box by the field objects the view flags show, and tells whether those
 * flags have anything to draw. CollectFieldObjectsExtents passes the one box through a helper for
 * each kind of object, and the helpers read the global result problem and leave it unchanged.
 * Coordinates kept in world units go into the box directly. Node numbers, the square round the
 * pole and flux labels have their size on the page, so they are worked out in page units and
 * converted back, and their share of the box depends on the page mapping in force.
 */
#include "contourcore/fieldshell/field_extents.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "contourcore/fieldshell/flux_label_toggle.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/vectors/vector_extents.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/sketch/sketch_extents.h"
#include "framework/sketchtext/text_measure.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// Half the side of the square kept round the pole: 30 each way makes it 60 by 60.
constexpr int kPoleReach = 30;  // page units

bool Shown(ResultViewFlag flag) {
    return IsResultViewShown(flag);
}

// Slots numbered 0 are not in use, so a table that is not empty can still hold no section.
bool AnyFluxSection() {
    return std::any_of(FieldOf(g_resultProblem).fluxSections.begin(),
                       FieldOf(g_resultProblem).fluxSections.end(),
                       [](const FluxSectionRecord& r) { return r.number != 0; });
}

// Takes a page point back to world at the current mapping before widening, since a page length has
// no fixed world length.
void WidenByPage(float box[4], vh::Point page) {
    double x = 0, y = 0;
    PageToWorld(page.x, page.y, &x, &y, 1);
    WidenExtents(box, x, y);
}

// The far corner of the widest node number: the number of the last node slot in the node-number font.
void WidenByNodeNumbers(float box[4]) {
    const std::vector<ResultNode>& nodes = g_resultProblem.nodes;
    std::unique_ptr<vh::DeviceContext> measuring = ViewMeasuringDc(true);
    vh::LogFont font = g_textFont;
    // Font sizes are in points, 72 to the inch: 9 points make 0.125 inch.
    const float inches = g_fontSizes[kNodeNumberFontSize] / 72.0f;
    font.height = PageLengthToLogical(kUnitsInches, inches, inches).cx;
    // A width of 0 lets the font mapper pick the width that suits the height. The angles are
    // cleared so that the text is measured level, whatever g_textFont holds.
    font.width = 0;
    font.escapement = font.orientation = 0;
    const vh::LogFont previous = measuring->SelectFont(font);
    vh::Size size;
    // Node n sits in slot n - 1, so the slot count has at least as many digits as any node's
    // number: 1200 slots measure the text 1200. One measurement then serves all the nodes.
    const int overhang =
        MeasureTextBlock(measuring.get(), vh::Format("%d", static_cast<int>(nodes.size())), &size, 0);
    measuring->SelectFont(previous);
    for (const ResultNode& node : nodes) {
        if (node.number == 0) continue;
        const vh::Point p = WorldToPage(node.x, node.y, 1);
        // With a text of 40 by 12, an overhang of 2 and a node at page (100, 200), the corner is
        // (138, 212).
        WidenByPage(box, vh::Point{p.x + size.cx - overhang, p.y + size.cy});
    }
}

void WidenByNodes(float box[4]) {
    // Any of these four flags brings in every node in use. With boundary conditions alone, only
    // the nodes that carry a boundary type count.
    const bool meshShown = Shown(kResultViewNodes) || Shown(kResultViewElements) ||
                           Shown(kResultViewMaterialColours) || Shown(kResultViewContourShading);
    if (!meshShown && !Shown(kResultViewBoundaryConditions)) return;
    for (const ResultNode& node : g_resultProblem.nodes) {
        if (node.number == 0) continue;
        if (!meshShown && node.boundaryType == 0) continue;
        WidenExtents(box, node.x, node.y);
    }
    // Reached only past the return above, so node numbers widen the box only together with the
    // mesh or the boundary conditions.
    if (Shown(kResultViewNodeNumbers)) WidenByNodeNumbers(box);
}

void WidenByInfiniteElements(float box[4]) {
    const ResultProblem& p = g_resultProblem;
    const vh::Point pole = WorldToPage(FieldOf(p).poleX, FieldOf(p).poleY, 1);
    // Two opposite corners are enough to bring in the whole square.
    WidenByPage(box, vh::Point{pole.x - kPoleReach, pole.y - kPoleReach});
    WidenByPage(box, vh::Point{pole.x + kPoleReach, pole.y + kPoleReach});
    // With one of these shown, WidenByNodes has already taken in every node in use, so the
    // elements need no pass of their own.
    if (Shown(kResultViewNodes) || Shown(kResultViewElements) || Shown(kResultViewMaterialColours) ||
        Shown(kResultViewContourShading))
        return;
    for (const ResultElement& e : p.elements) {
        if (e.number == 0 || (e.xInfinity == 0 && e.yInfinity == 0)) continue;
        for (int k = 0; k < 4; ++k) {
            const int n = e.nodes[k];
            // Element nodes are 1-based numbers: 7 reads slot 6. Zero, negative or too large
            // numbers are skipped before they can index the table.
            if (n <= 0 || n > static_cast<int>(p.nodes.size())) continue;
            const ResultNode& node = p.nodes[static_cast<std::size_t>(n - 1)];
            if (node.number != 0) WidenExtents(box, node.x, node.y);
        }
    }
}

void WidenByFluxSections(float box[4]) {
    const std::vector<FluxSectionRecord>& sections = FieldOf(g_resultProblem).fluxSections;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        if (sections[k].number == 0) continue;
        for (std::size_t s = 0; s < sections[k].segments.size(); ++s) {
            const FluxSegment& segment = sections[k].segments[s];
            WidenExtents(box, segment.ends[0], segment.ends[1]);
            WidenExtents(box, segment.ends[2], segment.ends[3]);
            float label[4];
            // A hidden label keeps its stored position, so the flag is tested before the box is
            // asked for.
            if (segment.labelShown && GetFluxLabelBox(static_cast<int>(k), static_cast<int>(s), label)) {
                WidenExtents(box, label[0], label[1]);
                WidenExtents(box, label[2], label[3]);
            }
        }
    }
}

void WidenByFlowPaths(float box[4]) {
    // Points lie flat as x, y pairs. Testing i + 1 against the size drops an unpaired last value
    // and, unlike size() - 1, cannot wrap round on an empty path.
    for (const FlowPathRecord& path : FieldOf(g_resultProblem).flowPaths)
        for (std::size_t i = 0; i + 1 < path.points.size(); i += 2)
            WidenExtents(box, path.points[i], path.points[i + 1]);
}

}  // namespace

bool AnyVisibleFieldObjects() {
    const ResultProblem& p = g_resultProblem;
    // A shown flag counts only when its table has something in it, so an empty problem gives false
    // whatever the mesh flags say.
    return ((Shown(kResultViewNodes) || Shown(kResultViewBoundaryConditions)) && !p.nodes.empty()) ||
           ((Shown(kResultViewElements) || Shown(kResultViewMaterialColours)) && !p.elements.empty()) ||
           ElementVectorsDrawn() ||
           (Shown(kResultViewInfiniteSymbols) && FieldOf(p).infiniteElementCount > 0) ||
           (Shown(kResultViewFluxSections) && AnyFluxSection()) ||
           (Shown(kResultViewFlowPaths) && !FieldOf(p).flowPaths.empty());
}

void CollectFieldObjectsExtents(float box[4]) {
    WidenByNodes(box);
    if (ElementVectorsDrawn()) WidenByElementVectors(box);
    if (Shown(kResultViewInfiniteSymbols) && FieldOf(g_resultProblem).infiniteElementCount > 0)
        WidenByInfiniteElements(box);
    if (Shown(kResultViewFluxSections)) WidenByFluxSections(box);
    if (Shown(kResultViewFlowPaths)) WidenByFlowPaths(box);
}

}  // namespace vh::contourcore
