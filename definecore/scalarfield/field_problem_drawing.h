#pragma once
// A field product's whole drawing of its problem and what Zoom Objects takes in of it: the frame every such
// product draws its own mesh layers in (the pictures behind and in front, the sketch objects, the flux
// sections, the axes, the pole of the infinite elements, and on the view the information highlights and
// the selection feedback), and the node numbers. The product says from its view flags what is shown.
#include <functional>

#include "definecore/problem/records.h"
#include "framework/view/drawing_pass.h"
#include "platform/gdi/device_context.h"

namespace vh::definecore {

// What the product's view flags show of what every field product draws alike.
struct FieldDrawingShown {
    bool pictures = false;
    bool sketchObjects = false;
    bool fluxSections = false;
    bool axes = false;
    bool infiniteElements = false;
};

// The problem over the clip: the pass (a metafile measured on the view's screen) with the nodes placed,
// the pictures behind, the product's mesh `layers`, then the shared layers over them, the product's
// `linesOver` (a water table) drawn over the sketch objects and flux sections and under the axes; the
// device context is left as it was.
void DrawFieldProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm,
                      const FieldDrawingShown& shown,
                      const std::function<void(vh::framework::DrawingPass& pass)>& layers,
                      const std::function<void(vh::framework::DrawingPass& pass)>& linesOver = {});

// The numbers of the nodes drawn that are multiples of `step`, beside the nodes' upper right corners.
void DrawNodeNumberLayer(vh::framework::DrawingPass& pass, int step);

// What the product's view flags show of what Zoom Objects takes in.
struct FieldExtentsShown {
    FieldDrawingShown drawn;
    bool nodeNumbers = false;
    int numberStep = 1;
    bool mesh = false;  // nodes, elements or material colours: the infinite elements' corners count
};

// The pictures, the nodes that `nodeCounts` takes (with their numbers' page extent), the infinite
// elements' pole and corners, the flux sections, the sketch objects and the axes into the box.
void CollectFieldExtents(float box[4], const FieldExtentsShown& shown,
                         const std::function<bool(const NodeRecord& node)>& nodeCounts);

}  // namespace vh::definecore
