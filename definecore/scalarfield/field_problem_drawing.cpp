/*
 * Paints a field problem back to front on a device context, and gathers the box that holds the
 * same kinds of objects. DrawFieldProblem builds a pass, places the nodes in it and only then runs
 * the product's callback, so that a layer such as DrawNodeNumberLayer can ask the pass for node
 * positions. CollectFieldExtents draws nothing: it takes the same shown flags and widens the
 * caller's box. Both work from the shared node and flux section tables, where a record numbered 0
 * is an empty slot.
 */
#include "definecore/scalarfield/field_problem_drawing.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "definecore/information/information_tools.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_drawing_layers.h"
#include "definecore/scalarfield/field_extents.h"
#include "framework/axes/drawing_axes.h"
#include "framework/defaults/view_fonts.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "framework/page/pole_symbol.h"
#include "framework/page/view_surface.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_extents.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

// Swaps sides where needed so that left <= right and top <= bottom: a clip with top 500 and bottom
// 100 comes back with top 100 and bottom 500.
vh::Rect Normalised(vh::Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

}  // namespace

void DrawFieldProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm,
                      const FieldDrawingShown& shown, const std::function<void(DrawingPass& pass)>& layers,
                      const std::function<void(DrawingPass& pass)>& linesOver) {
    const bool metafile = g_recordingMetafile != 0;
    // A metafile has no pixels of its own: device lengths are those of the view's screen.
    std::unique_ptr<vh::DeviceContext> screen;
    // Declared before the pass so that it outlives it; for other output it stays null and dc
    // itself is measured.
    if (metafile) screen = ViewConversionDc(false);
    const int saved = dc.SaveDC();
    const vh::Rect area = Normalised(clip);
    // Page y grows upwards, so after the ordering `bottom` holds the upper edge and goes in as the
    // top.
    if (metafile) dc.IntersectClipRect(area.left, area.bottom, area.right, area.top);
    DrawingPass pass(dc, metafile ? *screen : dc, area, viewForm, metafile);
    PlaceProblemNodes(pass);

    if (shown.pictures) DrawPicturesBehind(dc, pass.Clip(), viewForm);
    layers(pass);
    // The product's layers may have left another text colour or background mode.
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    if (shown.sketchObjects) DrawSketchObjects(dc, pass.Clip(), viewForm);
    if (shown.fluxSections) DrawDashedLines(pass, g_fluxSections.Slots(), true);
    if (linesOver) linesOver(pass);
    if (shown.axes) DrawAxesLayer(pass);
    if (shown.infiniteElements && PoleExists())
        DrawInfinitePole(dc, pass.Mapping(), PoleX(), PoleY(), viewForm);
    if (shown.pictures) {
        DrawPicturesInFront(dc, pass.Clip(), viewForm);
        DrawPictureSelectionFrames(dc, viewForm);
        DrawPictureScalePoints(dc, viewForm);
    }
    // View form 0 gets neither the highlights nor the selection feedback.
    if (viewForm != 0) {
        DrawInformationHighlights(dc);
        DrawSelectionFeedback(dc);
    }
    // Also takes back the clip, text colour and background mode set above.
    dc.RestoreDC(saved);
}

// `step` divides the node number, so it must not be 0; with step 10 and 25 nodes, 10 and 20 are
// the candidates.
void DrawNodeNumberLayer(DrawingPass& pass, int step) {
    vh::DeviceContext& dc = pass.Dc();
    const int hx = pass.Sizes().halfX, hy = pass.Sizes().halfY;
    const std::vector<NodeRecord>& table = g_nodes.Slots();
    pass.UseFont(pass.NumberFont(g_fontSizes[kNodeNumberFontSize]));
    dc.SetTextColor(kBlack);
    // The point given to TextOut is the text's lower left corner, which keeps the number clear of
    // the node's symbol.
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc.SetBkMode(TRANSPARENT);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (table[i].number == 0 || !pass.NodeMarked(number) || number % step != 0) continue;
        const vh::Point p = pass.NodePosition(number);
        dc.TextOut(p.x + hx, p.y + hy, vh::DecimalText(number).View());
    }
}

void CollectFieldExtents(float box[4], const FieldExtentsShown& shown,
                         const std::function<bool(const NodeRecord& node)>& nodeCounts) {
    if (shown.drawn.pictures) CollectPicturesExtents(box);
    // One extent serves all numbered nodes, however many digits a number has.
    const vh::Size text = shown.nodeNumbers ? NodeNumberExtent() : vh::Size{};
    for (const NodeRecord& node : g_nodes.Slots()) {
        // `nodeCounts` is called untested, so it must hold a function.
        if (node.number == 0 || !nodeCounts(node)) continue;
        WidenExtents(box, node.x, node.y);
        if (shown.nodeNumbers && node.number % shown.numberStep == 0)
            TakePageOffset(box, node.x, node.y, text.cx, text.cy);
    }
    // With neither nodes nor elements shown the infinite elements' symbols alone show the mesh.
    if (shown.drawn.infiniteElements && PoleExists())
        TakeInfiniteElementExtents(box, PoleX(), PoleY(), !shown.mesh);
    if (shown.drawn.fluxSections) {
        for (const FluxSectionRecord& section : g_fluxSections.Slots()) {
            if (section.number == 0) continue;
            for (const LineSegment& seg : section.segments) {
                WidenExtents(box, seg.x1, seg.y1);
                WidenExtents(box, seg.x2, seg.y2);
            }
        }
    }
    if (shown.drawn.sketchObjects) CollectSketchObjectsExtents(box);
    if (shown.drawn.axes) CollectAxesExtents(box);
}

}  // namespace vh::definecore
