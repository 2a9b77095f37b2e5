#pragma once
// The drawing's sketched axes as graph objects of layer 1, built from the axis settings.
namespace vh::framework {
struct GraphBox;
}
namespace vh {
class DeviceContext;
}

namespace vh::framework {

// The sane most divisions of a sketched axis: each one is a tick, a number and two line segments.
constexpr int kMaxSketchAxisIncrements = 1000;

// Rebuilds the axes from scratch (the graph-object table is emptied first) and repaints the view. Sides
// that are off, or have no divisions, get no objects.
void BuildDrawingAxes();

// The drawing's axes on a context of the drawing: clip is the world box the drawing covers.
void DrawDrawingAxes(vh::DeviceContext& dc, const vh::framework::GraphBox& clip, int colourMode,
                     int viewForm);

}  // namespace vh::framework
