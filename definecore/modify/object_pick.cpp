/*
 * Finds the object under a press and selects the objects inside a dragged rectangle.
 * FindObjectAtPoint tries the nodes, then the drawing objects through PickDrawingObject, then the
 * elements, and hands back an index, a kind and a grid correction without setting a selection
 * flag. SelectObjectsInRectangle adds to the selection and recomputes its bounds if something was
 * added. It holds the rectangle both in world units and in view points, because some kinds are
 * tested in one and some in the other.
 */
#include "definecore/modify/object_pick.h"

#include <algorithm>
#include <cmath>

#include "definecore/app/node_page_positions.h"
#include "definecore/app/selection_state.h"
#include "definecore/attributes/infinite_elements.h"
#include "definecore/attributes/polyline_tables.h"
#include "definecore/modify/axes_selection.h"
#include "definecore/modify/selection_bounds.h"
#include "definecore/modify/selection_kinds.h"
#include "definecore/modify/selection_marks.h"
#include "definecore/modify/selection_set.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/sketch/flux_section_pick.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "framework/page/text_label_bounds.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_drawing.h"
#include "framework/sketchtext/text_label.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kBandPenDotted = 5;

// A candidate hit: the index counts from 0, with -1 for no hit, and the reference is the world
// point to be brought onto the grid. Axes and the pole carry no reference and so get no
// correction; pictures are corrected in another way.
struct Pick {
    int index = -1;
    int kind = 0;
    bool hasReference = false;  // the kind snaps by a reference point
    double rx = 0;
    double ry = 0;
};

// The sum of the distances along both axes, used only to rank points. The order can differ from
// that of the straight distance: from the origin, (3, 3) counts 6 and (0, 5) counts 5, although
// (3, 3) is nearer.
double Manhattan(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) + std::fabs(ay - by);
}

// The end of a segment nearer to the point, the second on a tie.
void NearerEnd(double x, double y, float x1, float y1, float x2, float y2, Pick& pick) {
    const bool first = Manhattan(x, y, x1, y1) < Manhattan(x, y, x2, y2);
    pick.hasReference = true;
    pick.rx = first ? x1 : x2;
    pick.ry = first ? y1 : y2;
}

void Reference(Pick& pick, double rx, double ry) {
    pick.hasReference = true;
    pick.rx = rx;
    pick.ry = ry;
}

// The element node nearest to the point over the eight slots, the first of equally near ones.
void NearestElementNode(double x, double y, const ElementRecord& element, Pick& pick) {
    double best = 0;
    for (int slot = 0; slot < kElementNodeSlots; ++slot) {
        const NodeRecord* node = g_nodes.Find(element.nodes[slot]);
        if (!node) continue;
        const double d = Manhattan(x, y, node->x, node->y);
        // hasReference also tells whether a node has been found yet, so the first one is taken
        // whatever best holds. The pick must therefore come in without a reference.
        if (!pick.hasReference || d < best) {
            best = d;
            Reference(pick, node->x, node->y);
        }
    }
}

// The drawing objects in their order (sketch objects, polylines, axes, pictures, pole); each picker works
// on a copy of the point, so only a node moves the press point.
Pick PickDrawingObject(double x, double y) {
    Pick pick;
    // This one flag covers four kinds: text labels, circles and arcs are also tried only while
    // sketch lines are shown.
    if (KindShown(kKindSketchLine)) {
        double px = x, py = y;
        // The line finder answers with a number counted from 1, hence the test above 0 and the
        // index number - 1. The finders after it answer with an index, where 0 is already a hit.
        const int number = FindNearestSketchLine(g_sketchLines.Slots(), &px, &py);
        if (number > 0) {
            const SketchLine& l = g_sketchLines.Slot(number);
            pick = Pick{number - 1, kKindSketchLine};
            NearerEnd(x, y, l.x1, l.y1, l.x2, l.y2, pick);
            return pick;
        }
        if (const int t = FindTextLabelAt(x, y); t >= 0) {
            pick = Pick{t, kKindTextLabel};
            Reference(pick, g_textLabels.Slots()[t].x, g_textLabels.Slots()[t].y);
            return pick;
        }
        // The finder may have moved its copy of the point, so the copy is set again before the
        // next one; otherwise the next kind would be tested somewhere other than the press.
        px = x, py = y;
        if (const int c = FindNearestSketchCircle(g_sketchCircles.Slots(), &px, &py); c >= 0) {
            pick = Pick{c, kKindSketchCircle};
            Reference(pick, g_sketchCircles.Slots()[c].centreX, g_sketchCircles.Slots()[c].centreY);
            return pick;
        }
        px = x, py = y;
        if (const int a = FindNearestSketchArc(g_sketchArcs.Slots(), &px, &py); a >= 0) {
            pick = Pick{a, kKindSketchArc};
            Reference(pick, g_sketchArcs.Slots()[a].centreX, g_sketchArcs.Slots()[a].centreY);
            return pick;
        }
    }
    int line = -1, segment = -1;
    double px = x, py = y;
    if (KindShown(kKindFluxSection) && FindNearestFluxSectionSegment(&px, &py, &line, &segment) == 1) {
        const LineSegment& s = g_fluxSections.Slots()[line].segments[segment];
        pick = Pick{line, kKindFluxSection};
        NearerEnd(x, y, s.x1, s.y1, s.x2, s.y2, pick);
        return pick;
    }
    px = x, py = y;
    if (KindShown(kKindWaterTable) && FindNearestWaterTableSegment(&px, &py, &line, &segment) == 1) {
        const LineSegment& s = g_waterTableLines.Slots()[line].segments[segment];
        pick = Pick{line, kKindWaterTable};
        NearerEnd(x, y, s.x1, s.y1, s.x2, s.y2, pick);
        return pick;
    }
    // The axes are selected as a whole, so the index is 0 whichever part was hit.
    if (AxesSelectable() && FindAxesAt(x, y) >= 0) return Pick{0, kKindAxes};
    if (KindShown(kKindPicture)) {
        if (const int p = FindPictureAt(x, y); p >= 0) return Pick{p, kKindPicture};
    }
    px = x, py = y;
    if (KindShown(kKindPole) && SnapToPole(&px, &py)) return Pick{0, kKindPole};
    // Still -1 here, which lets FindObjectAtPoint go on to the elements.
    return pick;
}

// Whether a view point lies in a view rectangle as the platform counts it: left and bottom edges in,
// right and top edges out.
struct ViewRect {
    // Holds needs bottom to be the smaller y. With left 10 and right 20, x = 10 is inside and x =
    // 20 is not, so a rectangle without width or height holds nothing.
    int left, bottom, right, top;
    bool Holds(vh::Point p) const { return p.x >= left && p.x < right && p.y >= bottom && p.y < top; }
    // A page box of the drawing code (top above bottom): both corners.
    bool HoldsBox(const vh::Rect& r) const {
        // Both boxes are parallel to the axes, so two opposite corners inside mean that the whole
        // box is inside.
        return Holds(vh::Point{r.left, r.bottom}) && Holds(vh::Point{r.right, r.top});
    }
};

struct WorldRect {
    float xMin, yMin, xMax, yMax;
    // Unlike ViewRect, this counts all four edges as inside.
    bool Holds(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

// Sets the flag of an object that is not selected yet; true when it was set.
bool Add(std::uint8_t& flag) {
    // An object selected earlier reports false, so a drag that finds only such objects does not
    // recompute the bounds.
    if (flag) return false;
    flag = 1;
    return true;
}

bool SelectMeshInside(const WorldRect& world, const ViewRect& view) {
    bool any = false;
    // The elements below are tested at the cached page positions of their nodes, which have to
    // match the present view.
    RefreshNodePagePositions();
    if (KindShown(kKindNode)) {
        for (NodeRecord& node : g_nodes.Slots()) {
            // Add stands before "|| any" so that it runs for each node; the other order would stop
            // setting flags after the first.
            if (node.number != 0 && world.Holds(node.x, node.y)) any = Add(node.selected) || any;
        }
    }
    if (KindShown(kKindElement)) {
        for (ElementRecord& element : g_elements.Slots()) {
            if (element.number == 0) continue;
            bool inside = true;
            // Only the corners are tested, up to the first empty slot, so an element with 0 in the
            // fourth slot is judged by three. Mid-side nodes may lie outside. A corner whose node
            // cannot be found rules the element out.
            for (int c = 0; c < 4 && element.nodes[c] != 0 && inside; ++c) {
                const NodeRecord* node = g_nodes.Find(element.nodes[c]);
                inside = node && view.Holds(vh::Point{node->pageX, node->pageY});
            }
            if (inside) any = Add(element.selected) || any;
        }
    }
    return any;
}

bool SelectSketchInside(const ViewRect& view) {
    if (!KindShown(kKindSketchLine)) return false;
    bool any = false;
    for (SketchLine& l : g_sketchLines.Slots()) {
        // Both ends inside are enough, since a straight line cannot leave a rectangle between
        // them.
        if (l.number != 0 && view.Holds(WorldToPage(l.x1, l.y1, 1)) && view.Holds(WorldToPage(l.x2, l.y2, 1)))
            any = Add(l.selected) || any;
    }
    vh::Rect box;
    // Runs over numbers rather than slots because GetTextLabelRect takes a number, counted from 1.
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

bool SelectPolylinesInside(const ViewRect& view) {
    bool any = false;
    vh::Rect box;
    if (KindShown(kKindFluxSection)) {
        for (int n = 1; n <= g_fluxSections.Count(); ++n) {
            FluxSectionRecord& f = g_fluxSections.Slot(n);
            // The order of the tests matters: box may be read only after GetFluxSectionPageRect
            // has succeeded for this record.
            if (f.number != 0 && !f.segments.empty() && GetFluxSectionPageRect(n, &box) && view.HoldsBox(box))
                any = Add(f.selected) || any;
        }
    }
    if (KindShown(kKindWaterTable)) {
        for (int n = 1; n <= g_waterTableLines.Count(); ++n) {
            WaterTableLineRecord& w = g_waterTableLines.Slot(n);
            if (w.number != 0 && !w.segments.empty() && GetWaterTablePageRect(n, &box) && view.HoldsBox(box))
                any = Add(w.selected) || any;
        }
    }
    return any;
}

bool SelectOthersInside(const WorldRect& world, const ViewRect& view) {
    bool any = false;
    if (KindShown(kKindPicture)) {
        for (PictureObject& p : g_pictures) {
            if (p.IsMarker() || p.selection == 1) continue;
            // The low corner is held against the minimum and the high corner against the maximum,
            // so a picture that sticks out on one side is left alone.
            if (p.x1 >= world.xMin && p.y1 >= world.yMin && p.x2 <= world.xMax && p.y2 <= world.yMax) {
                p.selection = 1;
                any = true;
            }
        }
    }
    // Starts inverted, with the minima above the maxima, the usual start for growing a box.
    float axes[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    if (AxesSelectable() && !g_modifySelection.axesSelected && GetAxesExtent(axes) &&
        world.Holds(axes[0], axes[1]) && world.Holds(axes[2], axes[3])) {
        g_modifySelection.axesSelected = 1;
        any = true;
    }
    vh::Rect pole;
    if (KindShown(kKindPole) && !g_modifySelection.poleSelected && GetPoleSymbolRect(&pole) &&
        view.Holds(vh::Point{pole.left, pole.top}) && view.Holds(vh::Point{pole.right, pole.bottom})) {
        g_modifySelection.poleSelected = 1;
        any = true;
    }
    return any;
}

}  // namespace

int FindObjectAtPoint(double& x, double& y, float correction[2], int* kind) {
    correction[0] = correction[1] = 0;
    *kind = 0;
    // The grid point of the press itself. The differences sx - x and sy - y are the shift that
    // snapping gives the press, and the corrections below build on them.
    double sx = x, sy = y;
    SnapToGrid(&sx, &sy, 0);

    // Nodes win over everything else. The caller's point is moved exactly onto the node, and the
    // correction stays zero.
    if (KindShown(kKindNode)) {
        if (const int node = PickNearestNode(x, y); node >= 0) {
            x = g_nodes.Slots()[node].x;
            y = g_nodes.Slots()[node].y;
            *kind = kKindNode;
            return node;
        }
    }
    Pick pick = PickDrawingObject(x, y);
    // Elements cover areas, so they come last; tried earlier, they would hide the drawing objects
    // that lie on them.
    if (pick.index < 0 && KindShown(kKindElement)) {
        if (const int e = FindElementAt(g_elements.Slots(), g_nodes.Slots(), x, y); e >= 0) {
            pick = Pick{e, kKindElement};
            NearestElementNode(x, y, g_elements.Slots()[e], pick);
        }
    }
    if (pick.index < 0) return -1;
    *kind = pick.kind;
    if (!g_gridSnap) return pick.index;
    if (pick.kind == kKindPicture) {
        // Gives back the shift that snapping made: a press at x = 10.3 that snaps to 10 yields
        // 0.3.
        correction[0] = static_cast<float>(x - sx);
        correction[1] = static_cast<float>(y - sy);
    } else if (pick.hasReference) {
        // First the place the reference point reaches when the object follows the snapped press,
        // then its distance from the grid. With a grid of 1, a press at x = 2.2 snaps to 2, a
        // reference at 5.4 comes to 5.2 and snaps to 5, so the correction is -0.2.
        const double ex = pick.rx + (sx - x), ey = pick.ry + (sy - y);
        double gx = ex, gy = ey;
        SnapToGrid(&gx, &gy, 0);
        correction[0] = static_cast<float>(gx - ex);
        correction[1] = static_cast<float>(gy - ey);
    }
    return pick.index;
}

void SelectObjectsInRectangle(double x, double y, bool redraw) {
    // The marks are drawn by inversion: this call takes the old ones off, and the same call
    // further down draws the new set. The flags must change only between the two, or stray marks
    // would stay on the view.
    if (redraw) RedrawSelectionBox();
    const vh::Point release = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    bool any = false;
    // A release on the view point of the press is a click and not a rectangle; nothing is
    // selected, and the two redraws cancel each other.
    if (release != g_rubberBand.first) {
        g_dragEndWorld[0] = static_cast<float>(x);
        g_dragEndWorld[1] = static_cast<float>(y);
        EraseBand(kBandPenDotted, kBandRectangle);
        // The drag can run in any direction, so the corners are sorted: from (8, 2) to (3, 6)
        // gives the minimum (3, 2) and the maximum (8, 6).
        const WorldRect world{std::min(g_dragStartWorld[0], g_dragEndWorld[0]),
                              std::min(g_dragStartWorld[1], g_dragEndWorld[1]),
                              std::max(g_dragStartWorld[0], g_dragEndWorld[0]),
                              std::max(g_dragStartWorld[1], g_dragEndWorld[1])};
        const vh::Point low = WorldToPage(world.xMin, world.yMin, 1);
        const vh::Point high = WorldToPage(world.xMax, world.yMax, 1);
        const ViewRect view{low.x, low.y, high.x, high.y};
        any = SelectMeshInside(world, view);
        any = SelectSketchInside(view) || any;
        any = SelectPolylinesInside(view) || any;
        any = SelectOthersInside(world, view) || any;
    }
    if (redraw) RedrawSelectionBox();
    if (any) ComputeSelectionBounds(redraw);
}

}  // namespace vh::definecore
