/*
 * Draws the stress problem and works out the extents of what is shown. DrawStressProblem gives
 * DrawFieldProblem two callbacks, one for the water table and one that builds a StressPass and
 * draws elements, sides, region outline and nodes in that order, so later layers lie over earlier
 * ones. The shown load step decides which elements are active and which values the boundary
 * functions give. CollectStressObjectsExtents reads the same global view flags by its own tests,
 * so a change to what is drawn usually needs a matching change there.
 */
#include "stress/define/shell/stress_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_drawing_layers.h"
#include "definecore/scalarfield/field_extents.h"
#include "definecore/scalarfield/field_problem_drawing.h"
#include "framework/app/mode_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "framework/sketch/sketch_extents.h"
#include "platform/base/format.h"
#include "stress/define/functions/stress_function_rules.h"
#include "stress/define/problem/stress_element_activity.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_modes.h"
#include "stress/define/shell/stress_view_flags.h"
#include "stress/symbols/stress_symbols.h"

using namespace vh::framework;
using namespace vh::definecore;

namespace vh::stress {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr vh::ColorRef kGrey = 0x027F7F7F;
// Margins of the object extents, in page units.
constexpr int kBoundaryNodeMargin = 50;
constexpr int kExtentsMargin = 20;

// Steps from p by a length at an angle in degrees, where positive angles turn from +x towards +y.
// Results are rounded, not cut off: from (0,0) at 45 degrees a length of 10 gives (7,7), and at
// -45 degrees (7,-7).
vh::Point Along(vh::Point p, double degrees, double length) {
    const double a = degrees * kRadiansPerDegree;
    return {p.x + static_cast<int>(std::lround(length * std::cos(a))),
            p.y + static_cast<int>(std::lround(length * std::sin(a)))};
}

// What one drawing needs to know beside the pass: the problem's stress part and the step shown.
struct StressPass {
    // The pass and the tables are held by reference, so a StressPass must not outlive the callback
    // that builds it.
    DrawingPass& pass;
    const StressTables& tables;
    int step;
    int unit;    // s
    int length;  // L
    int penWidth;
};

bool Active(const StressPass& sp, const ElementRecord& element) {
    return !IsStressElementInactiveAtStep(sp.tables, element, sp.step);
}

// A boundary value at the shown step: the function's when it has one (0 when it has no value), else the
// constant.
float BoundaryValue(const StressPass& sp, int function, float action) {
    if (function == 0) return action;
    float value = 0.0f;
    return GetStressBoundaryFunctionValue(g_problem, function, sp.step, value) ? value : 0.0f;
}

// --- elements ---

vh::ColorRef ElementFill(const StressPass& sp, const ElementRecord& element) {
    // Activity is tested before the material, so an inactive element is grey whatever its material
    // colour. An element whose material number has no record gets the same grey.
    if (!Active(sp, element)) return kLightGrey;
    const StressMaterial* m = sp.tables.materials.Find(element.material);
    return m ? m->colour : kLightGrey;
}

void BodyLoadHatch(const StressPass& sp, DrawingPass& pass, const ElementRecord& element,
                   const std::vector<vh::Point>& outline) {
    // An inactive element carries no body load at the shown step, so it gets no hatch even when
    // its material has a unit load.
    if (!StressShown(kViewBodyLoad) || !Active(sp, element)) return;
    const StressMaterial* m = sp.tables.materials.Find(element.material);
    // One non-zero component is enough for the hatch; a material with both loads at zero is left
    // plain.
    if (!m || (m->verticalUnitLoad == 0.0f && m->horizontalUnitLoad == 0.0f)) return;
    // The null pen keeps Polygon from drawing a border, so the hatch adds no outline where the
    // element outlines are switched off.
    pass.UsePen(vh::Pen{PS_NULL, 0, kBlack});
    pass.UseBrush(vh::Brush{BS_HATCHED, pass.Coloured(kGrey), HS_DIAGCROSS, {}});
    pass.Dc().Polygon(outline.data(), static_cast<int>(outline.size()));
}

std::string FillLabel(const ElementRecord& element) {
    const int step = Stress(element).fillStep;
    // The sign tells adding from removing: step 3 reads "+3" and step -2 reads "-2". Zero is
    // handled apart because the format would print it as "+0".
    return step == 0 ? std::string("0") : vh::Format("%+d", step);
}

void DrawElements(StressPass& sp) {
    ElementLayerStyle style;
    style.colours = StressShown(kViewMaterialColours);
    style.infinite = StressShown(kViewInfiniteElements);
    style.outlines = StressShown(kViewElements);
    // Element numbers and fill steps share one label layer. If both flags are on the numbers win,
    // because the fill label is installed only while the numbers are off.
    style.numbers = StressShown(kViewElementNumbers) || StressShown(kViewFillExcavation);
    // The number interval is for element numbers only; fill steps use 1, so that no element's step
    // is left out by the interval.
    style.numberStep = StressShown(kViewElementNumbers) ? g_stressViewFlags[kViewElementNumberStep] : 1;
    style.fill = [&sp](const ElementRecord& e) { return ElementFill(sp, e); };
    // The hatch is an overlay of the element layer, so it gets the outline that layer has already
    // worked out.
    style.overlay = [&sp](DrawingPass& pass, const ElementRecord& e, const std::vector<vh::Point>& outline) {
        BodyLoadHatch(sp, pass, e, outline);
    };
    if (!StressShown(kViewElementNumbers)) style.label = FillLabel;
    DrawElementLayer(sp.pass, style);
}

// --- sides ---

bool SameSide(const EdgeRecord& edge, int a, int b) {
    // An edge may store its end nodes in either order, so an edge 7-3 matches the side 3-7.
    return (edge.node1 == a && edge.node2 == b) || (edge.node1 == b && edge.node2 == a);
}

// The side of an element reaching infinity that lies away from the pole: corner 4 to corner 1 for one
// direction, also corner 1 to corner 2 for both.
bool IsInfiniteSideOf(const EdgeRecord& edge, int elementNumber) {
    const ElementRecord* element = g_elements.Find(elementNumber);
    // A number with no element record counts as having no infinite side, so callers can pass both
    // of an edge's element numbers unchecked.
    if (!element || (element->xInfinity == 0 && element->yInfinity == 0)) return false;
    const std::int32_t* c = element->nodes;
    // With corners 10, 11, 12, 13, an element infinite in one direction matches only side 13-10,
    // while one infinite in both also matches side 10-11.
    if (element->xInfinity != 0 && element->yInfinity != 0)
        return SameSide(edge, c[0], c[1]) || SameSide(edge, c[3], c[0]);
    return SameSide(edge, c[3], c[0]);
}

// Decides whether a side is worth drawing. Both ends need a page position, and one marked end is
// then enough.
bool EdgeShown(const DrawingPass& pass, const EdgeRecord& edge) {
    if (!pass.IsPlacedNode(edge.node1) || !pass.IsPlacedNode(edge.node2)) return false;
    if (pass.NodeMarked(edge.node1) || pass.NodeMarked(edge.node2)) return true;
    // Two unmarked ends are dropped only when both lie beyond the same side of the area. Ends
    // beyond different sides share no bit, so the edge is kept, since it may still cross the area
    // between them.
    return (pass.SidesBeyond(edge.node1) & pass.SidesBeyond(edge.node2)) == 0;
}

// Two red lines beside the side, each joining the points s from its end nodes at 45 degrees off it.
void DrawStructural(StressPass& sp, vh::Point a, vh::Point b) {
    const double angle = GetLineAngle(a, b, 0.0);
    sp.pass.UsePen(vh::Pen{PS_SOLID, sp.penWidth, sp.pass.Coloured(kRed)});
    vh::DeviceContext& dc = sp.pass.Dc();
    // For a side from (0,0) to (100,0) and s = 10, the turn of 45 gives a line from (7,7) to
    // (93,7) and the turn of -45 one from (7,-7) to (93,-7). The far end uses 180 minus the turn
    // so that both points fall on the same side of the edge.
    for (const double turn : {45.0, -45.0}) {
        const vh::Point p = Along(a, angle + turn, sp.unit);
        const vh::Point q = Along(b, angle + 180.0 - turn, sp.unit);
        dc.MoveTo(p.x, p.y);
        dc.LineTo(q.x, q.y);
    }
}

// The element whose side carries the arrows: the first of the side's elements active at the shown step.
const ElementRecord* LoadedElement(const StressPass& sp, const EdgeRecord& edge) {
    // The edge's first element is preferred when both are active. Once it is inactive the arrows
    // pass to the second, and with neither active there are none.
    for (const int number : {edge.element1, edge.element2}) {
        const ElementRecord* element = g_elements.Find(number);
        if (element && Active(sp, *element)) return element;
    }
    return nullptr;
}

void DrawPressureArrows(StressPass& sp, const EdgeRecord& edge) {
    const StressEdgeFields& f = Stress(edge);
    const ElementRecord* element = LoadedElement(sp, edge);
    if (!element) return;
    int side = 0, next = 0;
    const std::int32_t corners[4] = {element->nodes[0], element->nodes[1], element->nodes[2],
                                     element->nodes[3]};
    // Finds which side of the element this edge is, as two corner indices. If the edge does not
    // match the element's corners, no arrows are drawn.
    if (!FindElementSideOfEdge(edge.node1, edge.node2, corners, side, next)) return;
    // The ends are taken from the element's corners and not from the edge, so the direction handed
    // to the arrow routine follows the element even if the edge stores its nodes the other way
    // round.
    const int startNode = element->nodes[side], endNode = element->nodes[next];
    if (!sp.pass.IsPlacedNode(startNode) || !sp.pass.IsPlacedNode(endNode)) return;
    const float value1 = BoundaryValue(sp, f.function1, f.action1);
    const float value2 = BoundaryValue(sp, f.function2, f.action2);
    const NodeRecord* a = g_nodes.Find(edge.node1);
    const NodeRecord* b = g_nodes.Find(edge.node2);
    // The first value is compared as a level with the height of each end node, and being above one
    // of them is enough. With nodes at y = 10 and 14, a value of 12 gives true and a value of 8
    // gives false.
    const bool fluidAbove = (a && value1 > a->y) || (b && value1 > b->y);
    const vh::ColorRef blue = sp.pass.Coloured(kBlue);
    sp.pass.UseSolid(blue, blue);
    DrawStressPressureArrows(sp.pass.Dc(), sp.pass.NodePosition(startNode), sp.pass.NodePosition(endNode),
                             f.pressureType, value1, value2, fluidAbove, sp.unit, sp.length);
}

void DrawSides(StressPass& sp) {
    const bool boundaries = StressShown(kViewBoundaryConditions);
    const bool infinite = StressShown(kViewInfiniteElements);
    const bool structural = StressShown(kViewStructuralElements);
    if (!boundaries && !infinite && !structural) return;
    vh::DeviceContext& dc = sp.pass.Dc();
    // In opaque mode the gaps of the dashed pen used below are filled with the background colour,
    // so lines underneath do not show through them.
    dc.SetBkMode(OPAQUE);
    for (const EdgeRecord& edge : g_edges) {
        const StressEdgeFields& f = Stress(edge);
        const bool pressure = boundaries && f.pressureType != kNoPressure;
        const bool beam = structural && f.structuralType != 0;
        // The cheap flag tests come first; the element lookups for infinite sides wait until the
        // edge is known to be visible.
        if (!pressure && !beam && !infinite) continue;
        if (!EdgeShown(sp.pass, edge)) continue;
        const bool far =
            infinite && (IsInfiniteSideOf(edge, edge.element1) || IsInfiniteSideOf(edge, edge.element2));
        // A second test is needed because a plain edge gets past the first one whenever infinite
        // elements are shown.
        if (!pressure && !beam && !far) continue;
        const vh::Point a = sp.pass.NodePosition(edge.node1);
        const vh::Point b = sp.pass.NodePosition(edge.node2);
        if (beam) DrawStructural(sp, a, b);
        // An infinite side takes the dashed line in place of the solid pressure line, and blue
        // then tells that it also carries pressure.
        if (far) {
            // The pen stays 1 wide because Windows draws a wider PS_DASH pen as a solid line; the
            // visible thickness comes from DrawThickDeviceLine.
            sp.pass.UsePen(vh::Pen{PS_DASH, 1, pressure ? sp.pass.Coloured(kBlue) : kBlack});
            DrawThickDeviceLine(dc, sp.pass.Mapping(), a.x, a.y, b.x, b.y, sp.pass.Sizes().edgeLinePixels);
        } else if (pressure) {
            sp.pass.UsePen(vh::Pen{PS_SOLID, sp.penWidth, sp.pass.Coloured(kBlue)});
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        }
        // Drawn after the side line so that the arrows lie on top. The blue line remains even when
        // no active element is found to carry arrows.
        if (pressure) DrawPressureArrows(sp, edge);
    }
}

// --- nodes ---

// One direction's symbol: `horizontal` for X.
bool DrawNodeSymbol(StressPass& sp, vh::Point n, int type, float value, bool horizontal) {
    // The symbol routine gets its colours and a callback that selects pen and brush, so it can
    // switch between them without knowing the drawing pass.
    return DrawStressNodeSymbol(
        sp.pass.Dc(), n, type, value, horizontal, sp.pass.Sizes().halfX, sp.length, sp.pass.Coloured(kRed),
        sp.pass.Coloured(kDarkGreen),
        [&sp](vh::ColorRef outline, vh::ColorRef fill) { sp.pass.UseSolid(outline, fill); });
}

void DrawNodes(StressPass& sp) {
    const bool boundaries = StressShown(kViewBoundaryConditions);
    const bool nodes = StressShown(kViewNodes);
    const bool numbers = StressShown(kViewNodeNumbers);
    if (!boundaries && !nodes && !numbers) return;
    DrawingPass& pass = sp.pass;
    const int hx = pass.Sizes().halfX, hy = pass.Sizes().halfY;
    vh::DeviceContext& dc = pass.Dc();
    const std::vector<NodeRecord>& table = g_nodes.Slots();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const NodeRecord& node = table[i];
        // Number 0 marks an empty slot. A node's number is its slot index plus one, so slot 0
        // holds node 1.
        if (node.number == 0) continue;
        const int number = static_cast<int>(i) + 1;
        if (!pass.NodeMarked(number)) continue;
        const vh::Point p = pass.NodePosition(number);
        const StressNodeFields& f = Stress(node);
        if (boundaries) {
            // X and Y are independent: each has its own type, function and constant, and both
            // symbols are placed at the same node position.
            DrawNodeSymbol(sp, p, f.xType, BoundaryValue(sp, f.xFunction, f.xAction), true);
            DrawNodeSymbol(sp, p, f.yType, BoundaryValue(sp, f.yFunction, f.yAction), false);
            if (f.fixedRotation) {
                pass.UseSolid(pass.Coloured(kRed), kWhite);
                // The circle's radius is twice the symbol unit, so a unit of 5 gives a circle 20
                // across.
                const int r = 2 * sp.unit;
                dc.Ellipse(p.x - r, p.y + r, p.x + r, p.y - r);
                // The circle stands in for the node square, which would otherwise be painted over
                // its centre. With boundary conditions hidden this branch is not reached and the
                // node gets its square as usual.
                continue;
            }
        }
        if (nodes) {
            pass.UseSolid(kBlack, kBlack);
            dc.Rectangle(p.x - hx, p.y + hy, p.x + hx, p.y - hy);
        }
    }
    // Numbers are drawn after the loop so that no later node's symbol covers them. An interval
    // below 1 is raised to 1.
    if (numbers) DrawNodeNumberLayer(pass, std::max(1, g_stressViewFlags[kViewNodeNumberStep]));
}

// Which nodes count for the extents: all while nodes, elements or material colours are shown; else
// those with a shown boundary condition.
bool NodeCounts(const NodeRecord& node) {
    if (StressShown(kViewNodes) || StressShown(kViewElements) || StressShown(kViewMaterialColours))
        return true;
    const StressNodeFields& f = Stress(node);
    // A node held only against rotation counts as well, since its circle is drawn even when X and
    // Y have no condition.
    return StressShown(kViewBoundaryConditions) &&
           (f.xType != kNoNodeCondition || f.yType != kNoNodeCondition || f.fixedRotation);
}

// Shared by the drawing and the extents, so both use the same choice of pictures, sketch objects,
// axes and infinite elements.
FieldDrawingShown Shown() {
    FieldDrawingShown shown;
    shown.pictures = StressShown(kViewPictures);
    shown.sketchObjects = StressShown(kViewSketchObjects);
    shown.axes = StressShown(kViewAxes);
    shown.infiniteElements = StressShown(kViewInfiniteElements);
    return shown;
}

}  // namespace

void DrawStressProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm) {
    const StressTables& tables = StressPart(g_problem);
    const auto layers = [&tables](DrawingPass& pass) {
        // Built inside the callback because the symbol sizes and pen width come from the pass that
        // DrawFieldProblem supplies.
        StressPass sp{pass,
                      tables,
                      ShownLoadStep(),
                      pass.Sizes().symbol,
                      GetBoundarySymbolSize(),
                      pass.Sizes().edgePenWidth};
        // The element layer runs for more than the outlines: the body load hatch is its overlay,
        // and the element information mode needs it even with these view flags off.
        if (StressShown(kViewNodes) || StressShown(kViewElements) || StressShown(kViewMaterialColours) ||
            StressShown(kViewInfiniteElements) || StressShown(kViewBoundaryConditions) ||
            StressShown(kViewBodyLoad) || g_currentMode == kModeElementInformation)
            DrawElements(sp);
        DrawSides(sp);
        DrawRegionOutline(pass);
        DrawNodes(sp);
    };
    const auto waterTable = [&tables](DrawingPass& pass) {
        if (!StressShown(kViewWaterTable)) return;
        // Here the gaps between dashes stay clear, unlike the opaque mode set in DrawSides.
        pass.Dc().SetBkMode(TRANSPARENT);
        DrawDashedLines(pass, tables.waterTableLines.Slots(), false);
    };
    DrawFieldProblem(dc, clip, viewForm, Shown(), layers, waterTable);
}

void CollectStressObjectsExtents(float box[4]) {
    FieldExtentsShown shown;
    shown.drawn = Shown();
    shown.nodeNumbers = StressShown(kViewNodeNumbers);
    shown.numberStep = std::max(1, g_stressViewFlags[kViewNodeNumberStep]);
    shown.mesh = StressShown(kViewNodes) || StressShown(kViewElements) || StressShown(kViewMaterialColours);
    // NodeCounts is passed as the filter that says which nodes widen the box; the blocks below
    // then add what reaches past the nodes or is shown without them.
    CollectFieldExtents(box, shown, NodeCounts);
    if (StressShown(kViewBoundaryConditions)) {
        for (const NodeRecord& node : g_nodes.Slots()) {
            if (node.number == 0 || !NodeCounts(node)) continue;
            const StressNodeFields& f = Stress(node);
            // NodeCounts accepts every node while the mesh is shown, so nodes without an X or Y
            // condition have to be left out here or they would get a symbol margin too.
            if (f.xType == kNoNodeCondition && f.yType == kNoNodeCondition) continue;
            // Two opposite offsets cover the symbol on all sides: a margin of 50 reserves a square
            // of 100 page units centred on the node.
            TakePageOffset(box, node.x, node.y, kBoundaryNodeMargin, kBoundaryNodeMargin);
            TakePageOffset(box, node.x, node.y, -kBoundaryNodeMargin, -kBoundaryNodeMargin);
        }
    }
    // Pressure and structural sides count with their end nodes even while the nodes are hidden.
    if (StressShown(kViewBoundaryConditions) || StressShown(kViewStructuralElements)) {
        // Room for the arrow length plus two symbol units: a length of 40 and a unit of 5 give a
        // reach of 50 around each end.
        const int reach = GetBoundarySymbolSize() + 2 * StressSymbolUnit();
        for (const EdgeRecord& edge : g_edges) {
            const StressEdgeFields& f = Stress(edge);
            const bool pressure = StressShown(kViewBoundaryConditions) && f.pressureType != kNoPressure;
            const bool beam = StressShown(kViewStructuralElements) && f.structuralType != 0;
            if (!pressure && !beam) continue;
            for (const int n : {edge.node1, edge.node2}) {
                const NodeRecord* node = g_nodes.Find(n);
                if (!node) continue;
                WidenExtents(box, node->x, node->y);
                // Only pressure sides need the arrow reach; a side that is only structural adds
                // just its end points.
                if (pressure) {
                    TakePageOffset(box, node->x, node->y, reach, reach);
                    TakePageOffset(box, node->x, node->y, -reach, -reach);
                }
            }
        }
    }
    // A body-loaded element shows its hatch while the mesh itself is hidden.
    if (StressShown(kViewBodyLoad)) {
        if (const StressTables* tables = FindStressPart(g_problem)) {
            for (const ElementRecord& element : g_elements.Slots()) {
                // An empty slot gets no material and is dropped by the test below, as is an
                // element whose material has no record or no unit load.
                const StressMaterial* m = element.number ? tables->materials.Find(element.material) : nullptr;
                if (!m || (m->verticalUnitLoad == 0.0f && m->horizontalUnitLoad == 0.0f)) continue;
                for (int c = 0; c < 4; ++c) {
                    // A corner number without a node record is skipped, so an element with an
                    // unused corner still counts with its other corners.
                    if (const NodeRecord* node = g_nodes.Find(element.nodes[c]))
                        WidenExtents(box, node->x, node->y);
                }
            }
        }
    }
    if (StressShown(kViewWaterTable)) {
        if (const StressTables* tables = FindStressPart(g_problem)) {
            for (const WaterTableLineRecord& line : tables->waterTableLines.Slots()) {
                // Slots with number 0 are empty. For the rest both ends of each segment are
                // enough, as a straight segment cannot reach outside the box around its ends.
                if (line.number == 0) continue;
                for (const LineSegment& seg : line.segments) {
                    WidenExtents(box, seg.x1, seg.y1);
                    WidenExtents(box, seg.x2, seg.y2);
                }
            }
        }
    }
}

}  // namespace vh::stress
