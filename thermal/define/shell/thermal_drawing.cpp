#include "thermal/define/shell/thermal_drawing.h"

#include <algorithm>
#include <memory>

#include "definecore/app/node_page_positions.h"
#include "definecore/attributes/infinite_elements.h"
#include "definecore/information/information_tools.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_drawing_layers.h"
#include "definecore/scalarfield/field_extents.h"
#include "framework/app/mode_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/graph_objects.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_extents.h"
#include "platform/base/format.h"
#include "thermal/define/problem/thermal_current_problem.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/shell/thermal_view_flags.h"

using namespace vh::framework;
using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kModeElementInformation = 9;
// A material without a conductivity function takes no part in the analysis.
constexpr vh::ColorRef kBackgroundGrey = 0x02F2F2F2;

vh::Rect Normalised(vh::Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

vh::ColorRef FillColour(const ElementRecord& element) {
    const ThermalMaterial* m = CurrentThermal().materials.Find(element.material);
    return m && m->conductivityFunction != 0 ? m->colour : kBackgroundGrey;
}

void DrawElements(DrawingPass& pass) {
    DrawElementLayer(pass, FieldElementLayerStyle(g_thermalViewFlags, FillColour));
}

// T a red circle, Q a blue and q a dark green triangle, apex up; a set reserved byte fills it white.
bool DrawBoundarySymbol(DrawingPass& pass, const NodeRecord& node, vh::Point p) {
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
    const int step = std::max(1, g_thermalViewFlags[kViewNodeNumberStep]);
    const int hx = pass.Sizes().halfX, hy = pass.Sizes().halfY;
    const int square = pass.Sizes().symbol + 3;
    vh::DeviceContext& dc = pass.Dc();
    const std::vector<NodeRecord>& table = g_nodes.Slots();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const NodeRecord& node = table[i];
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
        if (boundaries && ScalarFields(node).boundaryType != 0) symbol |= DrawBoundarySymbol(pass, node, p);
        if (!symbol && nodes) {
            pass.UseSolid(kBlack, kBlack);
            dc.Rectangle(p.x - hx, p.y + hy, p.x + hx, p.y - hy);
        }
    }
    if (!numbers) return;
    pass.UseFont(pass.NumberFont(g_fontSizes[kNodeNumberFontSize]));
    dc.SetTextColor(kBlack);
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc.SetBkMode(TRANSPARENT);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (table[i].number == 0 || !pass.NodeMarked(number) || number % step != 0) continue;
        const vh::Point p = pass.NodePosition(number);
        dc.TextOut(p.x + hx, p.y + hy, vh::DecimalText(number).View());
    }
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
    return initial && InitialConditionType(node) != 0;
}

}  // namespace

void DrawThermalProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm) {
    const bool metafile = g_recordingMetafile != 0;
    // A metafile has no pixels of its own: device lengths are those of the view's screen.
    std::unique_ptr<vh::DeviceContext> screen;
    if (metafile) screen = ViewConversionDc(false);
    const int saved = dc.SaveDC();
    const vh::Rect area = Normalised(clip);
    if (metafile) dc.IntersectClipRect(area.left, area.bottom, area.right, area.top);
    DrawingPass pass(dc, metafile ? *screen : dc, area, viewForm, metafile);
    PlaceProblemNodes(pass);

    if (ThermalShown(kViewPictures)) DrawPicturesBehind(dc, pass.Clip(), viewForm);
    if (ThermalShown(kViewElements) || ThermalShown(kViewMaterialColours) ||
        ThermalShown(kViewInfiniteElements) || g_currentMode == kModeElementInformation)
        DrawElements(pass);
    if (ThermalShown(kViewBoundaryConditions) || ThermalShown(kViewInfiniteElements))
        DrawSideLayer(pass, ThermalShown(kViewBoundaryConditions), ThermalShown(kViewInfiniteElements));
    DrawRegionOutline(pass);
    DrawNodes(pass);
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    if (ThermalShown(kViewSketchObjects)) DrawSketchObjects(dc, pass.Clip(), viewForm);
    if (ThermalShown(kViewFluxSections)) DrawDashedLines(pass, g_fluxSections.Slots(), true);
    if (ThermalShown(kViewAxes)) DrawAxesLayer(pass);
    if (ThermalShown(kViewInfiniteElements) && PoleExists())
        DrawInfinitePole(dc, pass.Mapping(), PoleX(), PoleY(), viewForm);
    if (ThermalShown(kViewPictures)) {
        DrawPicturesInFront(dc, pass.Clip(), viewForm);
        DrawPictureSelectionFrames(dc, viewForm);
        DrawPictureScalePoints(dc, viewForm);
    }
    if (viewForm != 0) {
        DrawInformationHighlights(dc);
        DrawSelectionFeedback(dc);
    }
    dc.RestoreDC(saved);
}

void CollectThermalObjectsExtents(float box[4]) {
    if (ThermalShown(kViewPictures)) CollectPicturesExtents(box);
    const bool numbers = ThermalShown(kViewNodeNumbers);
    const int step = std::max(1, g_thermalViewFlags[kViewNodeNumberStep]);
    const vh::Size text = numbers ? NodeNumberExtent() : vh::Size{};
    for (const NodeRecord& node : g_nodes.Slots()) {
        if (node.number == 0 || !NodeCounts(node)) continue;
        WidenExtents(box, node.x, node.y);
        if (numbers && node.number % step == 0) TakePageOffset(box, node.x, node.y, text.cx, text.cy);
    }
    // With neither nodes nor elements shown the infinite elements' symbols alone show the mesh.
    if (ThermalShown(kViewInfiniteElements) && PoleExists())
        TakeInfiniteElementExtents(
            box, PoleX(), PoleY(),
            !ThermalShown(kViewNodes) && !ThermalShown(kViewElements) && !ThermalShown(kViewMaterialColours));
    if (ThermalShown(kViewFluxSections)) {
        for (const FluxSectionRecord& section : g_fluxSections.Slots()) {
            if (section.number == 0) continue;
            for (const LineSegment& seg : section.segments) {
                WidenExtents(box, seg.x1, seg.y1);
                WidenExtents(box, seg.x2, seg.y2);
            }
        }
    }
    if (ThermalShown(kViewSketchObjects)) CollectSketchObjectsExtents(box);
    if (ThermalShown(kViewAxes)) CollectAxesExtents(box);
}

}  // namespace vh::thermal
