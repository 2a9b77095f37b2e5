/*
 * Turns clicks in the view into lines, circles and arcs, with a rubber band showing the shape in
 * between. Each click handler hands the raw pointer position to the sketch functions, which count
 * the clicks in g_sketchTools and give back the page point; the handler then starts, moves or
 * erases the band. The move and end hooks read the same counters to know whether a band is up and
 * in which shape. A refused point ends the mode.
 */
#include "framework/app/sketch_mode_tools.h"

#include <algorithm>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/page/rubber_band.h"
#include "framework/page/view_surface.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_tools.h"
#include "platform/ui/window.h"

namespace vh::framework {

namespace {

constexpr int kBandPen = 0;

struct ShapeModes {
    int line = 0;
    int circle = 0;
    int arc = 0;
};
ShapeModes g_shapeModes;

// The view pixels of a page box, grown by a pixel all round for the pen.
void RepaintPageBox(vh::Rect box) {
    if (!g_viewWindow) return;
    vh::Rect device = ViewConversionDc(true)->LPtoDP(box);
    // Page and device axes may run in opposite directions, so the converted edges are put in order
    // first; otherwise the growing below would shrink the box.
    if (device.left > device.right) std::swap(device.left, device.right);
    if (device.top > device.bottom) std::swap(device.top, device.bottom);
    const vh::Rect grown{device.left - 2, device.top - 2, device.right + 2, device.bottom + 2};
    vh::InvalidateRect(g_viewWindow, &grown);
}

void Failed() {
    EndModeAndReleaseCapture();
}

void LineClick(unsigned) {
    vh::Point page;
    if (!AddSketchLinePoint(g_pointerWorldRaw[0], g_pointerWorldRaw[1], &page)) return Failed();
    if (g_sketchTools.lineClicks == 1) {
        StartBandAt(page);
        return;
    }
    // Read before StartBandAt below sets the new anchor, since the repainted box spans both ends
    // of the line.
    const vh::Point from = g_rubberBand.anchor;
    MoveBandTo(page, kBandPen, kBandLine);
    // The end of this line is the start of the next, so lines chain until the mode ends.
    StartBandAt(page);
    RepaintPageBox(vh::Rect{std::min(from.x, page.x), std::max(from.y, page.y), std::max(from.x, page.x),
                            std::min(from.y, page.y)});
}

void CircleClick(unsigned) {
    vh::Point page;
    if (!AddSketchCirclePoint(g_pointerWorldRaw[0], g_pointerWorldRaw[1], &page)) return Failed();
    if (g_sketchTools.circleClicks == 1) {
        StartBandAt(page);
        return;
    }
    MoveBandTo(page, kBandPen, kBandCircle);
    StartBandAt(page);
    vh::ReleaseCapture();
    g_mouseCaptured = 0;
    vh::Rect box;
    GetCircleRect(g_sketchTools.lastAdded, kSketchPageRect, &box, nullptr);
    RepaintPageBox(box);
}

void ArcClick(unsigned) {
    vh::Point page;
    // Taken before the call, so the branches go by which click this is, whatever the call leaves
    // in the counter.
    const int click = g_sketchTools.arcClicks + 1;
    if (!AddSketchArcPoint(g_pointerWorldRaw[0], g_pointerWorldRaw[1], &page)) return Failed();
    if (click == 1) {
        StartBandAt(page);
        return;
    }
    if (click == 2) {
        // The guide circle goes; a line from the centre shows where the arc will stop.
        EraseBand(kBandPen, kBandCircle);
        g_rubberBand.first = page;
        return;
    }
    EraseBand(kBandPen, kBandLine);
    StartBandAt(page);
    vh::ReleaseCapture();
    g_mouseCaptured = 0;
    vh::Rect box;
    GetArcRect(g_sketchTools.lastAdded, kSketchPageRect, &box, nullptr);
    RepaintPageBox(box);
}

// Builds what the shape tools have in common. `pending` is asked at each event, not at
// registration, and keeps the move and end hooks from touching a band that no click has started.
// The end hook returns false, so the arrow is shown afterwards.
ModeTool ShapeTool(int prompt, int shape, std::function<bool()> pending, void (*click)(unsigned)) {
    ModeTool tool;
    tool.promptId = prompt;
    tool.cursor = IDC_CROSS;
    tool.mouseMove = [shape, pending](unsigned) {
        if (pending()) MoveBandTo(SnappedPointerPage(), kBandPen, shape);
    };
    tool.buttonDown = click;
    tool.end = [shape, pending] {
        if (pending()) EraseBand(kBandPen, shape);
        return false;
    };
    return tool;
}

}  // namespace

void RegisterSketchShapeTools(int lineMode, int linePrompt, int circleMode, int circlePrompt, int arcMode,
                              int arcPrompt) {
    g_shapeModes = ShapeModes{lineMode, circleMode, arcMode};
    RegisterModeTool(lineMode,
                     ShapeTool(
                         linePrompt, kBandLine, [] { return g_sketchTools.lineClicks > 0; }, LineClick));
    RegisterModeTool(circleMode, ShapeTool(
                                     circlePrompt, kBandCircle, [] { return g_sketchTools.circleClicks > 0; },
                                     CircleClick));
    // The arc's band is the circle after the centre and the line after the first end.
    ModeTool arc = ShapeTool(
        arcPrompt, kBandCircle, [] { return g_sketchTools.arcClicks == 1; }, ArcClick);
    // Both hooks are replaced because ShapeTool handles a single band shape, while the arc changes
    // from circle to line after the second click.
    arc.mouseMove = [](unsigned) {
        if (g_sketchTools.arcClicks == 1) MoveBandTo(SnappedPointerPage(), kBandPen, kBandCircle);
        if (g_sketchTools.arcClicks == 2) MoveBandTo(RawPointerPage(), kBandPen, kBandLine);
    };
    arc.end = [] {
        if (g_sketchTools.arcClicks == 1) EraseBand(kBandPen, kBandCircle);
        if (g_sketchTools.arcClicks == 2) EraseBand(kBandPen, kBandLine);
        return false;
    };
    RegisterModeTool(arcMode, std::move(arc));
}

void StartSketchShapeTool(int mode) {
    // A shape without a mode holds 0 in g_shapeModes, so 0 would match it and restart its tool.
    if (mode == 0) return;
    if (mode == g_shapeModes.line) StartSketchLines();
    if (mode == g_shapeModes.circle) StartSketchCircles();
    if (mode == g_shapeModes.arc) StartSketchArcs();
}

}  // namespace vh::framework
