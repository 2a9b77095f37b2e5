#include "seepage/define/draw/seepage_drawing.h"

#include <algorithm>
#include <memory>

#include "definecore/information/information_tools.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_drawing_layers.h"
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
#include "seepage/define/draw/problem_layers.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kModeElementInformation = 9;

bool Shown(int flag) {
    return g_viewFlags[flag] != 0;
}

vh::Rect Normalised(vh::Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// ---- layers whose records and drawing belong to other parts of the program ------------------------
// Each is called at its place in the order; until that part draws, its layer is empty.

// The pictures linked before the drawing's marker in the picture list.
void DrawPicturesBehindLayer(DrawingPass& pass) {
    vh::definecore::DrawPicturesBehind(pass.Dc(), pass.Clip(), pass.ViewForm());
}
// The pictures after the marker, the picture selection frames and the scale points.
void DrawPicturesInFrontLayer(DrawingPass& pass) {
    vh::definecore::DrawPicturesInFront(pass.Dc(), pass.Clip(), pass.ViewForm());
    vh::definecore::DrawPictureSelectionFrames(pass.Dc(), pass.ViewForm());
    vh::definecore::DrawPictureScalePoints(pass.Dc(), pass.ViewForm());
}
// The view only: the Modify Objects marks and handles of the current selection (DrawSelectionFeedback).
void DrawSelectionFeedbackLayer(DrawingPass& pass) {
    vh::definecore::DrawInformationHighlights(pass.Dc());
    vh::definecore::DrawSelectionFeedback(pass.Dc());
}

// Texts, then sketch lines, circles and arcs.
void DrawSketchObjectLayer(DrawingPass& pass) {
    vh::definecore::DrawSketchObjects(pass.Dc(), pass.Clip(), pass.ViewForm());
}

// The material's colour when it names a conductivity function; light grey for a null element.
vh::ColorRef FillColour(const ElementRecord& element) {
    const MaterialRecord* material = SeepageMaterials().Find(element.material);
    return material && material->conductivityFunction != 0 ? material->colour : kLightGrey;
}

void DrawElements(DrawingPass& pass) {
    vh::definecore::DrawElementLayer(pass, vh::definecore::FieldElementLayerStyle(g_viewFlags, FillColour));
}

void DrawPole(DrawingPass& pass) {
    vh::framework::DrawInfinitePole(pass.Dc(), pass.Mapping(), g_pole.x, g_pole.y, pass.ViewForm());
}

}  // namespace

void DrawSeepageProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm) {
    const bool metafile = vh::framework::g_recordingMetafile != 0;
    // A metafile has no pixels of its own: device lengths are those of the view's screen.
    std::unique_ptr<vh::DeviceContext> screen;
    if (metafile) screen = ViewConversionDc(false);
    const int saved = dc.SaveDC();
    const vh::Rect area = Normalised(clip);
    if (metafile) dc.IntersectClipRect(area.left, area.bottom, area.right, area.top);
    DrawingPass pass(dc, metafile ? *screen : dc, area, viewForm, metafile);
    vh::definecore::PlaceProblemNodes(pass);

    if (Shown(kViewPictures)) DrawPicturesBehindLayer(pass);
    if (Shown(kViewElements) || Shown(kViewMaterialColours) || Shown(kViewInfiniteElements) ||
        g_currentMode == kModeElementInformation)
        DrawElements(pass);
    if (Shown(kViewBoundaryConditions) || Shown(kViewInfiniteElements))
        vh::definecore::DrawSideLayer(pass, Shown(kViewBoundaryConditions), Shown(kViewInfiniteElements));
    vh::definecore::DrawRegionOutline(pass);
    DrawNodeLayer(pass);
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    if (Shown(kViewSketchObjects)) DrawSketchObjectLayer(pass);
    if (Shown(kViewFluxSections)) vh::definecore::DrawDashedLines(pass, g_fluxSections.Slots(), true);
    if (Shown(kViewWaterTable)) vh::definecore::DrawDashedLines(pass, g_waterTableLines.Slots(), false);
    if (Shown(kViewAxes)) vh::definecore::DrawAxesLayer(pass);
    if (Shown(kViewInfiniteElements) && g_infiniteElementCount > 0) DrawPole(pass);
    if (Shown(kViewPictures)) DrawPicturesInFrontLayer(pass);
    if (viewForm != 0) DrawSelectionFeedbackLayer(pass);
    dc.RestoreDC(saved);
}

}  // namespace vh::seepage
