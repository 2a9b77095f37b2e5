/*
 * Finds the object under a pointer position and adds what lies inside a dragged rectangle to the
 * selection. A press runs through the pickers in a fixed order and the first hit wins; the hit's
 * reference point then gives the correction that grid snapping needs. A rectangle is tested in two
 * forms: sketch objects in view units, pictures and axes in world units, while the program's hook
 * gets both. Selecting sets flags on the objects and in g_modifySelection, so marks already on the
 * view have to be toggled off before the flags change and on again afterwards.
 */
#include "framework/modify/object_pick.h"

#include <algorithm>

#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/modify/axes_selection.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "framework/page/text_label_bounds.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_drawing.h"
#include "framework/sketchtext/text_label.h"

namespace vh::framework {

namespace {

constexpr int kBandPenDotted = 5;

// The objects in their order: the program's first kinds (which alone may move the point onto the
// object), the sketch objects, the program's kinds after them, the axes, pictures, the program's last
// kinds. Every other picker works on a copy of the point.
ObjectPick PickObject(double& x, double& y) {
    const ModifyObjectKinds& own = OwnObjectKinds();
    auto pickOwn = [&](double& px, double& py, OwnKindsPlace place) {
        // A hook that is not installed counts as no hit; calling an empty std::function would
        // throw.
        return own.pick ? own.pick(px, py, place) : ObjectPick{};
    };
    ObjectPick pick = pickOwn(x, y, OwnKindsPlace::kFirst);
    if (pick.index >= 0) return pick;
    // The sketch line kind decides for all four sketch kinds, which are shown or hidden together.
    if (KindShown(kKindSketchLine)) {
        double px = x, py = y;
        const int number = FindNearestSketchLine(g_sketchLines.Slots(), &px, &py);
        // Lines are found by number, counted from 1, while the other finders give a slot index
        // from 0. Line number 3 therefore becomes index 2.
        if (number > 0) {
            const SketchLine& l = g_sketchLines.Slot(number);
            pick = ObjectPick{number - 1, kKindSketchLine};
            pick.SetNearerEnd(x, y, l.x1, l.y1, l.x2, l.y2);
            return pick;
        }
        if (const int t = FindTextLabelAt(x, y); t >= 0) {
            pick = ObjectPick{t, kKindTextLabel};
            pick.SetReference(g_textLabels.Slots()[t].x, g_textLabels.Slots()[t].y);
            return pick;
        }
        // The line finder was given the copy by address and may have moved it, so the next finder
        // starts again from the real point.
        px = x, py = y;
        if (const int c = FindNearestSketchCircle(g_sketchCircles.Slots(), &px, &py); c >= 0) {
            pick = ObjectPick{c, kKindSketchCircle};
            pick.SetReference(g_sketchCircles.Slots()[c].centreX, g_sketchCircles.Slots()[c].centreY);
            return pick;
        }
        px = x, py = y;
        if (const int a = FindNearestSketchArc(g_sketchArcs.Slots(), &px, &py); a >= 0) {
            pick = ObjectPick{a, kKindSketchArc};
            pick.SetReference(g_sketchArcs.Slots()[a].centreX, g_sketchArcs.Slots()[a].centreY);
            return pick;
        }
    }
    double px = x, py = y;
    pick = pickOwn(px, py, OwnKindsPlace::kAfterSketch);
    if (pick.index >= 0) return pick;
    if (AxesSelectable() && FindAxesAt(x, y) >= 0) return ObjectPick{0, kKindAxes};
    if (KindShown(kKindPicture)) {
        if (const int p = FindPictureAt(x, y); p >= 0) return ObjectPick{p, kKindPicture};
    }
    px = x, py = y;
    return pickOwn(px, py, OwnKindsPlace::kLast);
}

// Sets the flag of an object that is not selected yet; true when it was set.
bool Add(std::uint8_t& flag) {
    if (flag) return false;
    flag = 1;
    return true;
}

// A line needs both ends inside, the other kinds both corners of their page box. Add stands before
// "|| any" so that it still runs for later objects once any is true.
bool SelectSketchInside(const SelectionViewRect& view) {
    if (!KindShown(kKindSketchLine)) return false;
    bool any = false;
    for (SketchLine& l : g_sketchLines.Slots()) {
        if (l.number != 0 && view.Holds(WorldToPage(l.x1, l.y1, 1)) && view.Holds(WorldToPage(l.x2, l.y2, 1)))
            any = Add(l.selected) || any;
    }
    vh::Rect box;
    for (int n = 1; n <= g_textLabels.Count(); ++n) {
        if (g_textLabels.Slot(n).number == 0) continue;
        GetTextLabelRect(n, kLabelPageRect, nullptr, &box);
        if (view.HoldsBox(box)) any = Add(g_textLabels.Slot(n).selected) || any;
    }
    for (int n = 1; n <= g_sketchCircles.Count(); ++n) {
        if (g_sketchCircles.Slot(n).number == 0) continue;
        GetCircleRect(n, kSketchPageRect, &box, nullptr);
        if (view.HoldsBox(box)) any = Add(g_sketchCircles.Slot(n).selected) || any;
    }
    for (int n = 1; n <= g_sketchArcs.Count(); ++n) {
        if (g_sketchArcs.Slot(n).number == 0) continue;
        GetArcRect(n, kSketchPageRect, &box, nullptr);
        if (view.HoldsBox(box)) any = Add(g_sketchArcs.Slot(n).selected) || any;
    }
    return any;
}

// Pictures are tested by their world corners, edges included. The axes are asked for their extent
// only when they can be selected and are not selected yet.
bool SelectOthersInside(const SelectionWorldRect& world) {
    bool any = false;
    if (KindShown(kKindPicture)) {
        for (PictureObject& p : g_pictures) {
            if (p.IsMarker() || p.selection == 1) continue;
            if (p.x1 >= world.xMin && p.y1 >= world.yMin && p.x2 <= world.xMax && p.y2 <= world.yMax) {
                p.selection = 1;
                any = true;
            }
        }
    }
    float axes[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    if (AxesSelectable() && !g_modifySelection.axesSelected && GetAxesExtent(axes) &&
        world.Holds(axes[0], axes[1]) && world.Holds(axes[2], axes[3])) {
        g_modifySelection.axesSelected = 1;
        any = true;
    }
    return any;
}

}  // namespace

int FindObjectAtPoint(double& x, double& y, float correction[2], int* kind) {
    correction[0] = correction[1] = 0;
    *kind = 0;
    // The press is snapped before picking, because a pick among the program's first kinds may move
    // x and y.
    double sx = x, sy = y;
    SnapToGrid(&sx, &sy, 0);

    const ObjectPick pick = PickObject(x, y);
    if (pick.index < 0) return -1;
    *kind = pick.kind;
    if (!g_gridSnap) return pick.index;
    // A picture keeps its offset from the grid. A press at 12.4 snapped to 12 gives a correction
    // of 0.4, which cancels the jump of that first snap.
    if (pick.kind == kKindPicture) {
        correction[0] = static_cast<float>(x - sx);
        correction[1] = static_cast<float>(y - sy);
    } else if (pick.hasReference) {
        // Where the reference point would land if the object followed the snapped pointer; the
        // correction is the rest of the way to the grid. On a grid of whole units, a press at 12.4
        // snapped to 12 takes a reference at 10.3 to 9.9, which snaps to 10, so the correction is
        // 0.1.
        const double ex = pick.rx + (sx - x), ey = pick.ry + (sy - y);
        double gx = ex, gy = ey;
        SnapToGrid(&gx, &gy, 0);
        correction[0] = static_cast<float>(gx - ex);
        correction[1] = static_cast<float>(gy - ey);
    }
    return pick.index;
}

void SelectObjectsInRectangle(double x, double y, bool redraw) {
    // Marks invert the pixels under them, so drawing them a second time removes them. This has to
    // happen while the flags still describe the marks on the view.
    if (redraw) RedrawSelectionBox();
    const vh::Point release = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    bool any = false;
    if (release != g_rubberBand.first) {
        g_dragEndWorld[0] = static_cast<float>(x);
        g_dragEndWorld[1] = static_cast<float>(y);
        EraseBand(kBandPenDotted, kBandRectangle);
        // Sorting the corners makes the direction of the drag irrelevant: a press at (5, 1) and a
        // release at (2, 4) give 2, 1, 5, 4.
        const SelectionWorldRect world{std::min(g_dragStartWorld[0], g_dragEndWorld[0]),
                                       std::min(g_dragStartWorld[1], g_dragEndWorld[1]),
                                       std::max(g_dragStartWorld[0], g_dragEndWorld[0]),
                                       std::max(g_dragStartWorld[1], g_dragEndWorld[1])};
        const vh::Point low = WorldToPage(world.xMin, world.yMin, 1);
        const vh::Point high = WorldToPage(world.xMax, world.yMax, 1);
        const SelectionViewRect view{low.x, low.y, high.x, high.y};
        const ModifyObjectKinds& own = OwnObjectKinds();
        any = own.selectInside && own.selectInside(world, view);
        // The call stands before the "||" so that it is made even when the program's kinds have
        // already added something.
        any = SelectSketchInside(view) || any;
        any = SelectOthersInside(world) || any;
    }
    // This draws by the objects' flags, so a first selection gets its marks although
    // selectionExists is still 0. ComputeSelectionBounds sets that next and moves the handles.
    if (redraw) RedrawSelectionBox();
    if (any) ComputeSelectionBounds(redraw);
}

}  // namespace vh::framework
