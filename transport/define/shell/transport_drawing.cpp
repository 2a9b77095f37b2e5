/*
 * Draws the transport problem and measures how much room its objects take. DrawTransportProblem
 * gives the shared field drawing the set of shown layers and a callback, which paints elements,
 * sides, nodes and particles in that order, later ones on top. CollectTransportObjectsExtents
 * starts from the same Shown() set, so drawing and measuring agree on the shared layers. Both read
 * the view flags and g_problem at the moment of the call.
 */
#include "transport/define/shell/transport_drawing.h"

#include <algorithm>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_drawing_layers.h"
#include "definecore/scalarfield/field_problem_drawing.h"
#include "framework/app/mode_state.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/sketch/sketch_extents.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/define/shell/transport_view_flags.h"

using namespace vh::framework;
using namespace vh::definecore;

namespace vh::transport {

namespace {

constexpr int kModeElementInformation = 9;
// A null material carries no flow.
constexpr vh::ColorRef kBackgroundGrey = 0x02F2F2F2;

vh::ColorRef FillColour(const ElementRecord& element) {
    // An element whose material is not found gets the same grey as one whose material has no
    // seepage function; the null test must stand before the fields are read.
    const TransportMaterialRecord* m = TransportPart(g_problem).materials.Find(element.material);
    return m && m->seepageFunction != 0 ? m->colour : kBackgroundGrey;
}

// The element layer reads the field products' flag slots: the transport flags in their places.
void DrawElements(DrawingPass& pass) {
    // Flags count from 1, so the array has one slot more than there are flags and slot 0 stays
    // unused. Whatever is not copied below remains 0, which means not shown.
    std::int32_t flags[vh::definecore::fieldview::kViewFlagCount + 1] = {};
    // Flags 1 to 10 are copied straight across and so must have the same numbers in both sets. The
    // three after them are copied by name, because their places may differ.
    for (int f = 1; f <= 10; ++f) flags[f] = g_transportViewFlags[f];
    flags[vh::definecore::fieldview::kViewInfiniteElements] = g_transportViewFlags[kViewInfiniteElements];
    flags[vh::definecore::fieldview::kViewBoundaryConditions] = g_transportViewFlags[kViewBoundaryConditions];
    flags[vh::definecore::fieldview::kViewPictures] = g_transportViewFlags[kViewPictures];
    DrawElementLayer(pass, FieldElementLayerStyle(flags, FillColour));
}

// C (by value, time or mass) a red circle, Qm a blue and qm a dark green triangle apex down, Cs a red
// triangle.
bool DrawBoundarySymbol(DrawingPass& pass, const NodeRecord& node, vh::Point p) {
    // The result tells DrawNodes whether a symbol now marks the node, in which case the plain node
    // square is left out.
    const int kind = ScalarFields(node).boundaryType;
    const int s = pass.Sizes().symbol;
    vh::DeviceContext& dc = pass.Dc();
    // The second test takes in every kind from that number upwards, so a new type numbered above
    // it would also be drawn as a red circle.
    if (kind == kTransportConcentration || kind >= kTransportConcentrationNoFlowTime) {
        const vh::ColorRef red = pass.Coloured(kRed);
        pass.UseSolid(red, red);
        dc.Ellipse(p.x - s, p.y + s, p.x + s, p.y - s);
        return true;
    }
    vh::ColorRef colour = 0;
    if (kind == kTransportNodalMassFlux)
        colour = pass.Coloured(kBlue);
    else if (kind == kTransportUnitMassFlux)
        colour = pass.Coloured(kDarkGreen);
    else if (kind == kTransportSourceConcentration)
        colour = pass.Coloured(kRed);
    else
        return false;
    pass.UseSolid(colour, colour);
    const vh::Point triangle[3] = {{p.x - s, p.y - s}, {p.x, p.y + s}, {p.x + s, p.y - s}};
    dc.Polygon(triangle, 3);
    return true;
}

// An exit review: a black diamond around the node, filled for Qd>0.
void DrawExitReview(DrawingPass& pass, const NodeRecord& node, vh::Point p) {
    const int review = ExitReview(node);
    if (review == kTransportNoExitReview) return;
    // Large enough to surround the boundary symbol. With a symbol size of 5 the diamond reaches 14
    // from the node, while a corner of the symbol at (5, 5) lies at 5 + 5 = 10, inside the edge.
    const int s = pass.Sizes().symbol * 2 + 4;
    pass.UseSolid(kBlack, review == kTransportExitDispersion ? kBlack : kWhite);
    const vh::Point diamond[4] = {{p.x - s, p.y}, {p.x, p.y + s}, {p.x + s, p.y}, {p.x, p.y - s}};
    pass.Dc().Polygon(diamond, 4);
}

void DrawNodes(DrawingPass& pass) {
    const bool initial = TransportShown(kViewInitialConditions);
    const bool boundaries = TransportShown(kViewBoundaryConditions);
    const bool nodes = TransportShown(kViewNodes);
    const bool numbers = TransportShown(kViewNodeNumbers);
    if (!initial && !boundaries && !nodes && !numbers) return;
    // A step of 0 or less is raised to 1, so the number layer gets a usable step.
    const int step = std::max(1, g_transportViewFlags[kViewNodeNumberStep]);
    const int hx = pass.Sizes().halfX, hy = pass.Sizes().halfY;
    const int square = pass.Sizes().symbol + 3;
    vh::DeviceContext& dc = pass.Dc();
    const std::vector<NodeRecord>& table = g_nodes.Slots();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const NodeRecord& node = table[i];
        // Number 0 marks an empty slot.
        if (node.number == 0) continue;
        // Slot i belongs to node i + 1, so node 1 is in slot 0.
        const int number = static_cast<int>(i) + 1;
        if (!pass.NodeMarked(number)) continue;
        const vh::Point p = pass.NodePosition(number);
        bool symbol = false;
        if (initial && InitialConditionType(node) == kTransportInitialConcentration) {
            pass.UseSolid(pass.Coloured(kRed), kWhite);
            dc.Rectangle(p.x - square, p.y + square, p.x + square, p.y - square);
            symbol = true;
        }
        if (boundaries) {
            // Comes before the boundary symbol, because the filled diamond would otherwise cover
            // it. The diamond does not count as a symbol: a node with a review but no type still
            // gets its plain square when nodes are shown.
            DrawExitReview(pass, node, p);
            // The or-assignment keeps a true left by the initial-condition square, even if no
            // boundary symbol is drawn.
            if (ScalarFields(node).boundaryType != 0) symbol |= DrawBoundarySymbol(pass, node, p);
        }
        if (!symbol && nodes) {
            pass.UseSolid(kBlack, kBlack);
            dc.Rectangle(p.x - hx, p.y + hy, p.x + hx, p.y - hy);
        }
    }
    // Numbers come after the loop, so no node symbol is painted over them.
    if (numbers) DrawNodeNumberLayer(pass, step);
}

// A particle: a small cross, red when selected.
void DrawParticles(DrawingPass& pass) {
    vh::DeviceContext& dc = pass.Dc();
    const int s = pass.Sizes().symbol;
    for (const TransportParticleRecord& particle : TransportPart(g_problem).particles.Slots()) {
        if (particle.number == 0) continue;
        const vh::Point p = WorldToPage(particle.x, particle.y, pass.ViewForm());
        // The test looks at the centre alone: a particle just outside the clip is skipped even if
        // an arm of its cross would reach in.
        if (!pass.InsideClip(p)) continue;
        const vh::ColorRef colour = particle.selected ? pass.Coloured(kRed) : kBlack;
        pass.UseSolid(colour, colour);
        dc.MoveTo(p.x - s, p.y - s);
        // A GDI-style LineTo does not draw its end point, so each stroke runs one unit further.
        // With s = 3 it goes from -3 to 4, and 3 is the last point drawn.
        dc.LineTo(p.x + s + 1, p.y + s + 1);
        dc.MoveTo(p.x - s, p.y + s);
        dc.LineTo(p.x + s + 1, p.y - s - 1);
    }
}

// Which nodes count: all while nodes, elements or material colours are shown; else those with a shown
// boundary or initial condition.
bool NodeCounts(const NodeRecord& node) {
    if (TransportShown(kViewNodes) || TransportShown(kViewElements) || TransportShown(kViewMaterialColours))
        return true;
    const bool boundaries = TransportShown(kViewBoundaryConditions);
    const bool initial = TransportShown(kViewInitialConditions);
    // A review without a type counts too, since it draws a diamond of its own.
    if (boundaries && (ScalarFields(node).boundaryType != 0 || ExitReview(node) != 0)) return true;
    return initial && InitialConditionType(node) != 0;
}

// Used for both drawing and extents, so a layer added here reaches the two together.
FieldDrawingShown Shown() {
    FieldDrawingShown shown;
    shown.pictures = TransportShown(kViewPictures);
    shown.sketchObjects = TransportShown(kViewSketchObjects);
    shown.fluxSections = TransportShown(kViewFluxSections);
    shown.axes = TransportShown(kViewAxes);
    shown.infiniteElements = TransportShown(kViewInfiniteElements);
    return shown;
}

}  // namespace

void DrawTransportProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm) {
    DrawFieldProblem(dc, clip, viewForm, Shown(), [](DrawingPass& pass) {
        // Elements are also drawn in the element information mode, even with their layers switched
        // off, so there is something to point at.
        if (TransportShown(kViewElements) || TransportShown(kViewMaterialColours) ||
            TransportShown(kViewInfiniteElements) || g_currentMode == kModeElementInformation)
            DrawElements(pass);
        if (TransportShown(kViewBoundaryConditions) || TransportShown(kViewInfiniteElements))
            DrawSideLayer(pass, TransportShown(kViewBoundaryConditions),
                          TransportShown(kViewInfiniteElements));
        DrawNodes(pass);
        if (TransportShown(kViewParticles)) DrawParticles(pass);
    });
}

void CollectTransportObjectsExtents(float box[4]) {
    FieldExtentsShown shown;
    shown.drawn = Shown();
    shown.nodeNumbers = TransportShown(kViewNodeNumbers);
    // The same lower limit as in DrawNodes, so measuring and drawing use one step.
    shown.numberStep = std::max(1, g_transportViewFlags[kViewNodeNumberStep]);
    shown.mesh =
        TransportShown(kViewNodes) || TransportShown(kViewElements) || TransportShown(kViewMaterialColours);
    CollectFieldExtents(box, shown, NodeCounts);
    if (TransportShown(kViewParticles)) {
        for (const TransportParticleRecord& p : TransportPart(g_problem).particles.Slots()) {
            // Only the particle's position widens the box; the size of its cross is not added.
            if (p.number != 0) WidenExtents(box, p.x, p.y);
        }
    }
}

}  // namespace vh::transport
