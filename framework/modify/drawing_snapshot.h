#pragma once
// The copy of the drawing objects that every program's Modify Objects can change, kept for its one-level
// Undo: the sketch lines, circles, arcs and texts, the pictures, the axes (box, divisions, sides and
// selection) and the page's size and origin. A program with tables of its own copies them beside it. The
// copy owns all it holds (a text's font, a picture's data), so a change of a live object never reaches
// into it, nor the other way round.
#include <cstdint>
#include <vector>

#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

namespace vh::framework {

struct DrawingAxesValues {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::int32_t xIncrements = 0;
    std::int32_t yIncrements = 0;
    std::int32_t sides[4] = {0, 0, 0, 0};  // left, right, top, bottom
    std::int32_t selected = 0;
};

struct DrawingPageValues {
    double size[2] = {0, 0};
    double origin[2] = {0, 0};
};

struct DrawingSnapshot {
    std::vector<SketchLine> lines;
    std::vector<SketchCircle> circles;
    std::vector<SketchArc> arcs;
    std::vector<TextLabel> labels;
    std::vector<PictureObject> pictures;
    DrawingAxesValues axes;
    DrawingPageValues page;
};

// Room for the tables as they stand. False when memory ran out (nothing is reported).
bool ReserveDrawingSnapshot(DrawingSnapshot& snapshot);

// The live tables into the copy, or back from it (the picture lists are exchanged). False when memory ran
// out part-way (nothing is reported); the tables handled before stay handled.
bool CopyDrawingTablesInto(DrawingSnapshot& snapshot);
bool CopyDrawingTablesBack(DrawingSnapshot& snapshot);

// The axes and page settings into the copy; back from it: the axes are rebuilt from their settings and the
// page mapping follows, with the view's scroll position kept.
void TakeDrawingSettings(DrawingSnapshot& snapshot);
void RestoreDrawingSettings(const DrawingSnapshot& snapshot);

}  // namespace vh::framework
