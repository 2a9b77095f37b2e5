/*
 * Computes the world box around the selected objects and places and hit-tests the eight handles on
 * it. The box starts inverted and is widened by the program's kinds, the sketch objects, the
 * pictures and the axes in turn; if nothing widened it, nothing is selected.
 * ComputeSelectionBounds stores the result in g_modifySelection, and the handle functions read it
 * from there, so it has to run after a change to the selection or to a selected object.
 */
#include "framework/modify/selection_bounds.h"

#include <algorithm>

#include "framework/modify/axes_selection.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/page/text_label_bounds.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_drawing.h"
#include "framework/sketchtext/text_label.h"

namespace vh::framework {

namespace {

// The largest finite float: no coordinate can exceed it, so it marks a box that has taken in
// nothing.
constexpr float kNoBox = 3.4028235e38f;

// Lines count by their two ends, the other kinds by their world rectangles. Whether a kind is
// shown is not asked, so a selected object that is hidden still widens the box.
void TakeSketch(float box[4]) {
    for (const SketchLine& line : g_sketchLines.Slots()) {
        if (line.number == 0 || !line.selected) continue;
        WidenBoxToPoint(box, line.x1, line.y1);
        WidenBoxToPoint(box, line.x2, line.y2);
    }
    float world[4];
    for (int n = 1; n <= g_textLabels.Count(); ++n) {
        if (g_textLabels.Slot(n).number == 0 || !g_textLabels.Slot(n).selected) continue;
        GetTextLabelRect(n, kLabelWorldRect, world, nullptr);
        WidenBoxToBox(box, world);
    }
    for (int n = 1; n <= g_sketchCircles.Count(); ++n) {
        if (g_sketchCircles.Slot(n).number == 0 || !g_sketchCircles.Slot(n).selected) continue;
        GetCircleRect(n, kSketchWorldRect, nullptr, world);
        WidenBoxToBox(box, world);
    }
    for (int n = 1; n <= g_sketchArcs.Count(); ++n) {
        if (g_sketchArcs.Slot(n).number == 0 || !g_sketchArcs.Slot(n).selected) continue;
        GetArcRect(n, kSketchWorldRect, nullptr, world);
        WidenBoxToBox(box, world);
    }
}

void TakeOthers(float box[4]) {
    for (const PictureObject& picture : g_pictures) {
        if (picture.IsMarker() || picture.selection != 1) continue;
        WidenBoxToPoint(box, picture.x1, picture.y1);
        WidenBoxToPoint(box, picture.x2, picture.y2);
    }
    if (g_modifySelection.axesSelected) {
        float axes[4] = {1e30f, 1e30f, -1e30f, -1e30f};
        if (GetAxesExtent(axes)) WidenBoxToBox(box, axes);
    }
}

// The view position of a handle on a world box.
vh::Point HandlePosition(const float box[4], int handle) {
    const float xs[3] = {box[0], (box[0] + box[2]) / 2, box[2]};
    const float ys[3] = {box[1], (box[1] + box[3]) / 2, box[3]};
    // Column and row of each handle, from left to right and bottom to top; the centre of the box
    // has no handle.
    static constexpr int kColumn[kSelectionHandleCount] = {0, 1, 2, 0, 2, 0, 1, 2};
    static constexpr int kRow[kSelectionHandleCount] = {0, 0, 0, 1, 1, 2, 2, 2};
    const int column = kColumn[handle], row = kRow[handle];
    const vh::Point p = WorldToPage(xs[column], ys[row], 1);
    // Outer columns and rows are pushed outwards, middle ones stay. Handle 5 is column 0, row 2,
    // so it moves by -20 and +20.
    return vh::Point{p.x + (column - 1) * kHandleOffset, p.y + (row - 1) * kHandleOffset};
}

}  // namespace

bool SelectedObjectsBox(float box[4]) {
    // With minimum and maximum swapped like this, the first point replaces all four values: (3, 4)
    // gives 3, 4, 3, 4.
    box[0] = box[1] = kNoBox;
    box[2] = box[3] = -kNoBox;
    const ModifyObjectKinds& own = OwnObjectKinds();
    if (own.widenBySelected) own.widenBySelected(box);
    TakeSketch(box);
    TakeOthers(box);
    return box[0] != kNoBox;
}

void ComputeSelectionBounds(bool drawHandles) {
    ModifySelectionState& s = g_modifySelection;
    // Drawing the handles again erases them. It must come before worldBox or selectionExists
    // changes, since the positions are taken from there.
    if (drawHandles && s.selectionExists) DrawSelectionHandles();
    float box[4];
    if (!SelectedObjectsBox(box)) {
        // worldBox and pageBox keep their old values here, so they mean something only while
        // selectionExists is set.
        s.selectionExists = 0;
        return;
    }
    std::copy(box, box + 4, s.worldBox);
    s.selectionExists = 1;
    s.draggedHandle = -1;
    WorldRectToPage(s.worldBox, s.pageBox);
    if (drawHandles) DrawSelectionHandles();
}

// The corners are converted as they are, not sorted, so the caller passes the minimum first.
void WorldRectToPage(const float world[4], std::int32_t page[4]) {
    const vh::Point low = WorldToPage(world[0], world[1], 1);
    const vh::Point high = WorldToPage(world[2], world[3], 1);
    page[0] = low.x;
    page[1] = low.y;
    page[2] = high.x;
    page[3] = high.y;
}

bool GetSelectionHandlePosition(int handle, vh::Point* page) {
    if (!g_modifySelection.selectionExists || handle < 0 || handle >= kSelectionHandleCount) return false;
    *page = HandlePosition(g_modifySelection.worldBox, handle);
    return true;
}

int HitSelectionHandle(double x, double y) {
    if (!g_modifySelection.selectionExists) return -1;
    const vh::Point p = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    for (int handle = 0; handle < kSelectionHandleCount; ++handle) {
        const vh::Point h = HandlePosition(g_modifySelection.worldBox, handle);
        // Both limits are exclusive: a handle at 100 is hit from 91 to 109. Even on a box of a
        // single point the handles stand 20 units apart, so their hit areas do not overlap.
        if (h.x - kHandleHalfSize < p.x && p.x < h.x + kHandleHalfSize && h.y - kHandleHalfSize < p.y &&
            p.y < h.y + kHandleHalfSize)
            return handle;
    }
    return -1;
}

void WidenBoxToPoint(float box[4], float x, float y) {
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

// Two opposite corners are enough to take in the whole box. An inverted empty box must not be
// passed as other, as its start values would be taken for points.
void WidenBoxToBox(float box[4], const float other[4]) {
    WidenBoxToPoint(box, other[0], other[1]);
    WidenBoxToPoint(box, other[2], other[3]);
}

}  // namespace vh::framework
