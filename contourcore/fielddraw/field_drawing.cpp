#include "contourcore/fielddraw/field_drawing.h"

#include <algorithm>
#include <memory>

#include "contourcore/contours/contour_state.h"
#include "contourcore/draw/contour_drawing.h"
#include "contourcore/fielddraw/field_layers.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/mode_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/graph/graph_objects.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "framework/page/pole_symbol.h"
#include "framework/page/view_surface.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/sketch/sketch_drawing.h"

using vh::framework::kBlack;

namespace vh::contourcore {

namespace {

bool Shown(ResultViewFlag flag) {
    return IsResultViewShown(flag);
}

vh::Rect Normalised(vh::Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// A layer drawn by another part of the program: whatever it selects is put back, so the pass's memory of
// the selected pen and brush stays true.
template <class Draw>
void Isolated(vh::DeviceContext& dc, Draw draw) {
    const int saved = dc.SaveDC();
    draw();
    dc.RestoreDC(saved);
}

void DrawAxes(FieldPass& field) {
    const vh::Rect& clip = field.pass.Clip();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    vh::framework::PageToWorld(clip.left, clip.top, &x0, &y0, field.pageFlag);
    vh::framework::PageToWorld(clip.right, clip.bottom, &x1, &y1, field.pageFlag);
    const vh::framework::GraphBox world{
        static_cast<float>(std::min(x0, x1)), static_cast<float>(std::max(x0, x1)),
        static_cast<float>(std::min(y0, y1)), static_cast<float>(std::max(y0, y1))};
    vh::framework::DrawDrawingAxes(field.Dc(), world, field.Monochrome() ? 1 : 2, field.pageFlag);
}

bool AnyInfiniteElements() {
    return FieldOf(g_resultProblem).infiniteElementCount > 0;
}

}  // namespace

void DrawFieldResults(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) {
    // 1. A metafile has no pixels and no text metrics of its own: the view's screen measures for it.
    const bool metafile = vh::framework::g_recordingMetafile != 0;
    std::unique_ptr<vh::DeviceContext> screen;
    if (metafile) screen = vh::framework::ViewConversionDc(false);
    const int saved = dc.SaveDC();
    const vh::Rect area = Normalised(clip);
    if (metafile) dc.IntersectClipRect(area.left, area.bottom, area.right, area.top);
    vh::DeviceContext& measuring = metafile ? *screen : dc;
    DrawingPass pass(dc, measuring, area, pageFlag, metafile);
    FieldPass field(pass, measuring, pageFlag);
    dc.SetBkColor(0xFFFFFF);
    pass.UseSolid(kBlack, kBlack);

    // 2. Node positions, cached in the nodes for the passes below and the mouse tools. A drawing of
    // contours alone has no use for them.
    const int mode = vh::framework::g_currentMode;
    if (Shown(kResultViewNodes) || Shown(kResultViewNodeNumbers) || Shown(kResultViewElements) ||
        Shown(kResultViewElementNumbers) || Shown(kResultViewMaterialColours) ||
        Shown(kResultViewInfiniteSymbols) || Shown(kResultViewBoundaryConditions) ||
        mode == kModeGraphNodes || mode == kModeNodeInformation || mode == kModeElementInformation)
        PlaceFieldNodes(field);
    // 4. Pictures behind.
    if (Shown(kResultViewPictures))
        Isolated(dc, [&] { vh::framework::DrawPicturesBehind(dc, area, pageFlag); });
    // 5. Contour shading.
    if (Shown(kResultViewContourShading) && !g_contours.bands.empty()) DrawContourShading(dc, area, pageFlag);
    // 6. Elements.
    if (Shown(kResultViewElements) || Shown(kResultViewMaterialColours) ||
        Shown(kResultViewInfiniteSymbols) || mode == kModeElementInformation)
        DrawFieldElements(field);
    // 7. Element sides.
    if (Shown(kResultViewBoundaryConditions) || Shown(kResultViewInfiniteSymbols)) DrawFieldEdges(field);
    // 8. Nodes.
    DrawFieldNodes(field);
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    // 9. Sketch objects.
    if (Shown(kResultViewSketchObjects))
        Isolated(dc, [&] { vh::framework::DrawSketchObjects(dc, area, pageFlag); });
    // 10. Vectors, by the product's rule.
    Isolated(dc, [&] { ActiveFieldProductTraits().DrawElementVectors(dc, area, pageFlag); });
    // 11. Flow paths.
    if (Shown(kResultViewFlowPaths)) DrawFieldFlowPaths(field);
    // 12. Contour lines and labels, the freeze-thaw line.
    Isolated(dc, [&] { DrawContourLines(dc, measuring, area, pageFlag, field.Monochrome()); });
    // 13. Flux sections with their labels.
    if (Shown(kResultViewFluxSections)) Isolated(dc, [&] { DrawFieldFluxSections(field); });
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    // 14. Axes.
    if (Shown(kResultViewAxes)) Isolated(dc, [&] { DrawAxes(field); });
    // 15. The infinite-element pole.
    if (Shown(kResultViewInfiniteSymbols) && AnyInfiniteElements())
        Isolated(dc, [&] {
            vh::framework::DrawInfinitePole(dc, pass.Mapping(), FieldOf(g_resultProblem).poleX,
                                            FieldOf(g_resultProblem).poleY, pageFlag);
        });
    // 16. Pictures in front, their selection frames and scale points.
    if (Shown(kResultViewPictures))
        Isolated(dc, [&] {
            vh::framework::DrawPicturesInFront(dc, area, pageFlag);
            vh::framework::DrawPictureSelectionFrames(dc, pageFlag);
            vh::framework::DrawPictureScalePoints(dc, pageFlag);
        });
    // 17. The view only: the selection feedback.
    if (pageFlag != 0) Isolated(dc, [&] { vh::framework::DrawSelectionFeedback(dc); });
    // 18.
    dc.RestoreDC(saved);
}

}  // namespace vh::contourcore
