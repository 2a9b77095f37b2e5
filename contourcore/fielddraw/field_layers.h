#pragma once
// The layers of the field drawing, each drawn over the ones before it, and what they share: the drawing
// pass (sizes, clip, node positions, the pen and brush selected), the fonts of numbers and labels and
// the world-to-page mapping of this drawing.
#include "contourcore/shell/result_commands.h"
#include "framework/page/page_state.h"
#include "framework/view/drawing_pass.h"
#include "platform/gdi/device_context.h"

namespace vh::contourcore {

using vh::framework::DrawingPass;

struct FieldPass {
    FieldPass(DrawingPass& pass, vh::DeviceContext& measuring, int pageFlag)
        : pass(pass), measuring(measuring), pageFlag(pageFlag), toPage(pageFlag) {}

    DrawingPass& pass;
    vh::DeviceContext& measuring;  // text is measured here (the view's context while a metafile is drawn)
    int pageFlag;
    vh::framework::WorldToPageMapping toPage;

    vh::DeviceContext& Dc() { return pass.Dc(); }
    bool Monochrome() const { return pass.TwoColour(); }
    vh::ColorRef Coloured(vh::ColorRef colour) const { return pass.Coloured(colour); }
};

// Every node's page position into its record and the pass, with which nodes can be seen.
void PlaceFieldNodes(FieldPass& field);

void DrawFieldElements(FieldPass& field);
void DrawFieldEdges(FieldPass& field);
void DrawFieldNodes(FieldPass& field);
void DrawFieldFlowPaths(FieldPass& field);
void DrawFieldFluxSections(FieldPass& field);

// Whether the page segment from a to b can reach into the pass's clip rectangle.
bool SegmentMeetsClip(const DrawingPass& pass, vh::Point a, vh::Point b);

}  // namespace vh::contourcore
