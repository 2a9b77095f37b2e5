#pragma once
// The inverted feedback shape with which every mouse tool shows what it is about to make. Drawing the
// same band twice removes it, so each move erases the old shape and draws the new one.
#include "platform/gdi/device_context.h"

namespace vh::framework {

enum RubberBandShape {
    kBandLine = 1,           // anchor to the point
    kBandCircle = 2,         // around the anchor through the point
    kBandArc = 3,            // around the anchor, radius anchor-first, from previous to current
    kBandParallelogram = 4,  // anchor, point, first + point - anchor, first
    kBandRectangle = 5,      // corners anchor and point
    kBandMovingFrame = 6,    // the Modify Objects selection frame
};

struct RubberBand {
    vh::Point anchor;
    vh::Point current;
    vh::Point previous;
    vh::Point first;
    // Shape 6: the frame's corners and the grab handle held (-1 none, 0-7 as the selection handles).
    vh::Point frame1;
    vh::Point frame2;
    int handle = -1;
    bool frameShown = false;  // the selection frame is on screen: a held handle moves only its edges
};

extern RubberBand g_rubberBand;

// Erases the band at previous and, unless nothing moved, draws it at current with drawing pen penIndex;
// with finalDraw the new shape is drawn opaque and copied, so it stays. previous takes current's place.
void DrawRubberBand(vh::DeviceContext& dc, int penIndex, int shape, bool finalDraw);

// The same on a fresh context of the view.
void DrawRubberBandOnView(int penIndex, int shape, bool finalDraw);

// The pen of the Modify Objects frame.
constexpr int kMovingFramePen = 5;

// The frame of shape 6 (frame1 to frame2) inverted where it stands, on a fresh context of the view:
// drawing it twice removes it.
void ToggleMovingFrameOnView();

}  // namespace vh::framework
