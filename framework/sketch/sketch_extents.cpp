/*
 * Widens a caller's box by what the drawing holds, one collector for each source. Every collector
 * ends in WidenExtents, which only ever moves an edge outwards, so they can run in any order and
 * one after another on the same box. The caller must seed the box first, since its old values take
 * part in each comparison.
 */
#include "framework/sketch/sketch_extents.h"

#include <algorithm>

#include "framework/graph/graph_objects.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_drawing.h"
#include "framework/sketchtext/text_label.h"

namespace vh::framework {

namespace {

void TakeWorldBox(float box[4], const float world[4]) {
    WidenExtents(box, world[0], world[1]);
    WidenExtents(box, world[2], world[3]);
}

}  // namespace

void WidenExtents(float box[4], double x, double y) {
    // A box of 0, 0, 10, 10 given the point (12, -3) becomes 0, -3, 12, 10.
    box[0] = std::min(box[0], static_cast<float>(x));
    box[1] = std::min(box[1], static_cast<float>(y));
    box[2] = std::max(box[2], static_cast<float>(x));
    box[3] = std::max(box[3], static_cast<float>(y));
}

void CollectSketchObjectsExtents(float box[4]) {
    float world[4];
    for (int n = 1; n <= g_textLabels.Count(); ++n) {
        // Free slots must be skipped: the box call writes nothing for them, and world would still
        // hold the previous object's box or no value at all.
        if (g_textLabels.Slot(n).number == 0) continue;
        GetTextLabelRect(n, kSketchWorldRect, world, nullptr);
        TakeWorldBox(box, world);
    }
    for (const SketchLine& line : g_sketchLines.Slots()) {
        if (line.number == 0) continue;
        WidenExtents(box, line.x1, line.y1);
        WidenExtents(box, line.x2, line.y2);
    }
    for (int n = 1; n <= g_sketchCircles.Count(); ++n) {
        if (g_sketchCircles.Slot(n).number == 0) continue;
        // The rect and world arguments stand in the opposite order to GetTextLabelRect.
        GetCircleRect(n, kSketchWorldRect, nullptr, world);
        TakeWorldBox(box, world);
    }
    for (int n = 1; n <= g_sketchArcs.Count(); ++n) {
        if (g_sketchArcs.Slot(n).number == 0) continue;
        GetArcRect(n, kSketchWorldRect, nullptr, world);
        TakeWorldBox(box, world);
    }
}

void CollectPicturesExtents(float box[4]) {
    for (const PictureObject& picture : g_pictures) {
        if (picture.IsMarker()) continue;
        WidenExtents(box, picture.x1, picture.y1);
        WidenExtents(box, picture.x2, picture.y2);
    }
}

void CollectAxesExtents(float box[4]) {
    GraphBox axes;
    // Without an extent, axes must not reach the box.
    if (!GraphLayerExtent(kGraphLayerDrawing, axes)) return;
    WidenExtents(box, axes.xMin, axes.yMin);
    WidenExtents(box, axes.xMax, axes.yMax);
}

}  // namespace vh::framework
