/*
 * Draws the thermal problem and measures what is shown of it. The shared field drawing does the
 * common layers and calls back for the mesh part, where elements, sides, the region outline and
 * nodes are painted in that order, later layers covering earlier ones. The extents are collected
 * from the same view flags, so that the box matches the drawing. The view flags, the current mode
 * and the global problem tables are read directly and must be up to date before either entry point
 * is called.
 */
#include "thermal/define/shell/thermal_drawing.h"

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
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/define/shell/thermal_view_flags.h"

using namespace vh::framework;
using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kModeElementInformation = 9;
// A material without a conductivity function takes no part in the analysis.
constexpr vh::ColorRef kBackgroundGrey = 0x02F2F2F2;

// An element whose material number isn't in the table gets the same grey as one whose material has
// no conductivity function, so a missing material needs no check by the caller.
vh::ColorRef FillColour(const ElementRecord& element) {
    const ThermalMaterial* m = ThermalPart(g_problem).materials.Find(element.material);
    return m && m->conductivityFunction != 0 ? m->colour : kBackgroundGrey;
}

void DrawElements(DrawingPass& pass) {
    DrawElementLayer(pass, FieldElementLayerStyle(g_thermalViewFlags, FillColour));
}

// T a red circle, Q a blue and q a dark green triangle, apex up; a set reserved byte fills it white.
bool DrawBoundarySymbol(DrawingPass& pass, const NodeRecord& node, vh::Point p) {
    // The result tells DrawNodes whether a symbol was drawn. An unknown type returns false, and
    // the node can then still get its plain square.
    const int kind = ScalarFields(node).boundaryType;
    const int s = pass.Sizes().symbol;
    vh::DeviceContext& dc = pass.Dc();
    if (kind == kThermalTemperatureBoundary) {
        const vh::ColorRef red = pass.Coloured(kRed);
        pass.UseSolid(red, red);
        dc.Ellipse(p.x - s, p.y + s, p.x + s, p.y - s);
        return true;
    }
    vh::ColorRef colour = 0;
    if (kind == kThermalNodalFluxBoundary)
        colour = pass.Coloured(kBlue);
    else if (kind == kThermalUnitFluxBoundary)
        colour = pass.Coloured(kDarkGreen);
    else
        return false;
    pass.UseSolid(colour, colour);
    // Larger y is higher here. With s = 5 and the node at (100, 200) the corners are (95, 195),
    // (100, 205) and (105, 195), so the apex is on top.
    const vh::Point triangle[3] = {{p.x - s, p.y - s}, {p.x, p.y + s}, {p.x + s, p.y - s}};
    dc.Polygon(triangle, 3);
    return true;
}

void DrawNodes(DrawingPass& pass) {
    const bool initial = ThermalShown(kViewInitialConditions);
    const bool boundaries = ThermalShown(kViewBoundaryConditions);
    const bool nodes = ThermalShown(kViewNodes);
    const bool numbers = ThermalShown(kViewNodeNumbers);
    if (!initial && !boundaries && !nodes && !numbers) return;
    // A step of 0 or less in the view flags is raised to 1, so the number layer gets a step of at
    // least one.
    const int step = std::max(1, g_thermalViewFlags[kViewNodeNumberStep]);
    const int hx = pass.Sizes().halfX, hy = pass.Sizes().halfY;
    // The initial-condition square reaches 3 units further than the boundary symbol on each side,
    // so it still shows around a circle or triangle painted over it on the same node.
    const int square = pass.Sizes().symbol + 3;
    vh::DeviceContext& dc = pass.Dc();
    const std::vector<NodeRecord>& table = g_nodes.Slots();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const NodeRecord& node = table[i];
        // Number 0 marks an unused slot. Below, the node number is taken from the place in the
        // table, so slot 0 is node 1.
        if (node.number == 0) continue;
        const int number = static_cast<int>(i) + 1;
        if (!pass.NodeMarked(number)) continue;
        const vh::Point p = pass.NodePosition(number);
        bool symbol = false;
        if (initial && InitialConditionType(node) == kThermalInitialTemperature) {
            pass.UseSolid(pass.Coloured(kRed), kWhite);
            dc.Rectangle(p.x - square, p.y + square, p.x + square, p.y - square);
            symbol = true;
        }
        // Drawn after the initial-condition square, since the other order would hide it. The
        // result is or-ed in, so a type without a symbol doesn't cancel the square already drawn.
        if (boundaries && ScalarFields(node).boundaryType != 0) symbol |= DrawBoundarySymbol(pass, node, p);
        // The plain square is only for nodes without a symbol; it would otherwise cover the middle
        // of the symbol.
        if (!symbol && nodes) {
            pass.UseSolid(kBlack, kBlack);
            dc.Rectangle(p.x - hx, p.y + hy, p.x + hx, p.y - hy);
        }
    }
    // Numbers wait until the loop is done, so that no neighbouring node's square is painted over
    // them.
    if (numbers) DrawNodeNumberLayer(pass, step);
}

// Which nodes count: all while nodes, elements or material colours are shown; else those with a shown
// boundary or initial condition (every node while both kinds of symbol are shown).
bool NodeCounts(const NodeRecord& node) {
    if (ThermalShown(kViewNodes) || ThermalShown(kViewElements) || ThermalShown(kViewMaterialColours))
        return true;
    const bool boundaries = ThermalShown(kViewBoundaryConditions);
    const bool initial = ThermalShown(kViewInitialConditions);
    if (boundaries && initial) return true;
    if (boundaries) return ScalarFields(node).boundaryType != 0;
    // Reached only while boundary conditions are hidden: a node with a boundary condition alone
    // doesn't count here, and with both kinds of symbol hidden no node does.
    return initial && InitialConditionType(node) != 0;
}

// Used by both the drawing and the extents, so a layer added here reaches the two together.
FieldDrawingShown Shown() {
    FieldDrawingShown shown;
    shown.pictures = ThermalShown(kViewPictures);
    shown.sketchObjects = ThermalShown(kViewSketchObjects);
    shown.fluxSections = ThermalShown(kViewFluxSections);
    shown.axes = ThermalShown(kViewAxes);
    shown.infiniteElements = ThermalShown(kViewInfiniteElements);
    return shown;
}

}  // namespace

void DrawThermalProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm) {
    DrawFieldProblem(dc, clip, viewForm, Shown(), [](DrawingPass& pass) {
        // Elements are painted for any of three view flags, and in the element information mode
        // even when all three are off.
        if (ThermalShown(kViewElements) || ThermalShown(kViewMaterialColours) ||
            ThermalShown(kViewInfiniteElements) || g_currentMode == kModeElementInformation)
            DrawElements(pass);
        // Boundary conditions and infinite elements share the side layer; each flag is passed on
        // separately, so one can be shown without the other.
        if (ThermalShown(kViewBoundaryConditions) || ThermalShown(kViewInfiniteElements))
            DrawSideLayer(pass, ThermalShown(kViewBoundaryConditions), ThermalShown(kViewInfiniteElements));
        DrawRegionOutline(pass);
        DrawNodes(pass);
    });
}

void CollectThermalObjectsExtents(float box[4]) {
    FieldExtentsShown shown;
    shown.drawn = Shown();
    shown.nodeNumbers = ThermalShown(kViewNodeNumbers);
    // Limited in the same way as in DrawNodes, so the extents and the drawing work with the same
    // number step.
    shown.numberStep = std::max(1, g_thermalViewFlags[kViewNodeNumberStep]);
    shown.mesh =
        ThermalShown(kViewNodes) || ThermalShown(kViewElements) || ThermalShown(kViewMaterialColours);
    CollectFieldExtents(box, shown, NodeCounts);
}

}  // namespace vh::thermal
