#include "framework/modify/move_scale.h"

#include <algorithm>
#include <cmath>

#include "framework/axes/axis_settings.h"
#include "framework/modify/axes_selection.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

namespace vh::framework {

namespace {

// Every point of the selected drawing objects (not nodes, elements, circles, arcs or the axes, whose
// rules differ) through the function, the program's own objects last.
template <class Map>
void MapSelectedPoints(Map map) {
    for (SketchLine& l : g_sketchLines.Slots()) {
        if (l.number == 0 || !l.selected) continue;
        map(l.x1, l.y1);
        map(l.x2, l.y2);
    }
    for (TextLabel& t : g_textLabels.Slots()) {
        if (t.number != 0 && t.selected) map(t.x, t.y);
    }
    for (PictureObject& p : g_pictures) {
        if (p.IsMarker() || p.selection != 1) continue;
        map(p.x1, p.y1);
        map(p.x2, p.y2);
    }
    const ModifyObjectKinds& own = OwnObjectKinds();
    if (own.mapSelectedPoints) own.mapSelectedPoints(map);
}

// A circle's or arc's centre through the map and its points kept at the same distance from it, scaled
// by the smaller factor (taken with its sign, so a mirrored selection turns them half round).
void MapRound(const PointMap& map, float& cx, float& cy, float* xs[], float* ys[], int count) {
    const double q = std::min(map.kx, map.ky);
    const float oldX = cx, oldY = cy;
    map.Apply(cx, cy);
    // The radius is that of the first point; without one there is nothing to keep round.
    const double f = *xs[0] != oldX || *ys[0] != oldY ? q : 1;
    for (int i = 0; i < count; ++i) {
        *xs[i] = static_cast<float>(cx + (*xs[i] - oldX) * f);
        *ys[i] = static_cast<float>(cy + (*ys[i] - oldY) * f);
    }
}

void ScaleRounds(const PointMap& map) {
    for (SketchCircle& c : g_sketchCircles.Slots()) {
        if (c.number == 0 || !c.selected) continue;
        float* xs[] = {&c.pointX};
        float* ys[] = {&c.pointY};
        MapRound(map, c.centreX, c.centreY, xs, ys, 1);
    }
    for (SketchArc& a : g_sketchArcs.Slots()) {
        if (a.number == 0 || !a.selected) continue;
        float* xs[] = {&a.x1, &a.x2};
        float* ys[] = {&a.y1, &a.y2};
        MapRound(map, a.centreX, a.centreY, xs, ys, 2);
    }
}

void MoveRounds(float dx, float dy) {
    for (SketchCircle& c : g_sketchCircles.Slots()) {
        if (c.number == 0 || !c.selected) continue;
        c.centreX += dx, c.centreY += dy, c.pointX += dx, c.pointY += dy;
    }
    for (SketchArc& a : g_sketchArcs.Slots()) {
        if (a.number == 0 || !a.selected) continue;
        a.centreX += dx, a.centreY += dy, a.x1 += dx, a.y1 += dy, a.x2 += dx, a.y2 += dy;
    }
}

// The world length of a page distance.
double WorldLength(int page, bool vertical) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PageToWorld(0, 0, &x0, &y0, 1);
    PageToWorld(vertical ? 0 : page, vertical ? page : 0, &x1, &y1, 1);
    return vertical ? y1 - y0 : x1 - x0;
}

// One axis of the scale, in page coordinates taken as doubles so that neither the differences nor the
// ratio lose anything: the fixed side, and the factor with its shift.
struct AxisScale {
    bool lowFixed = true;  // the low side (left, bottom) stayed
    double fixedPage = 0;
    double factor = 1;
    double shift = 0;  // world units, for a box without extent along the axis
};

AxisScale ScaleAlong(double low0, double high0, double low1, double high1, bool vertical) {
    AxisScale a;
    a.lowFixed = low1 == low0;
    a.fixedPage = a.lowFixed ? low0 : high0;
    const double moved = a.lowFixed ? high1 - high0 : low1 - low0;
    if (high0 == low0) {
        a.shift = WorldLength(static_cast<int>(moved), vertical);
    } else {
        a.factor = (high1 - low1) / (high0 - low0);
    }
    return a;
}

// The axes' own factor along one axis: the side of the axes that faces the dragged edge moves as far as
// that edge moved. c and d are the axes' low and high ends in page form.
double AxesFactor(const AxisScale& s, double c, double d, double low0, double high0, double low1,
                  double high1) {
    if (d == c) return s.factor;
    return s.lowFixed ? (d + high1 - c - high0) / (d - c) : (c + low1 - d - low0) / (c - d);
}

void ScaleAxes(const AxisScale& sx, const AxisScale& sy, const double old[4], const double dragged[4]) {
    AxisSettings& a = g_axisSettings;
    const vh::Point c = WorldToPage(static_cast<float>(a.xMin), static_cast<float>(a.yMin), 1);
    const vh::Point d = WorldToPage(static_cast<float>(a.xMax), static_cast<float>(a.yMax), 1);
    const double ax = AxesFactor(sx, c.x, d.x, old[0], old[2], dragged[0], dragged[2]);
    const double ay = AxesFactor(sy, c.y, d.y, old[1], old[3], dragged[1], dragged[3]);
    const double anchorX = sx.lowFixed ? a.xMin : a.xMax;
    const double anchorY = sy.lowFixed ? a.yMin : a.yMax;
    auto mapX = [&](double x) { return (1 - ax) * anchorX + ax * x + sx.shift; };
    auto mapY = [&](double y) { return (1 - ay) * anchorY + ay * y + sy.shift; };
    a.xMin = mapX(a.xMin), a.xMax = mapX(a.xMax);
    a.yMin = mapY(a.yMin), a.yMax = mapY(a.yMax);
}

}  // namespace

void MoveSelectedObjects(float dx, float dy) {
    const MeshModifyHooks& mesh = GetMeshModifyHooks();
    if (mesh.takeUndoSnapshot) mesh.takeUndoSnapshot();
    const AxesBox before = CurrentAxesBox();
    if (mesh.moveMesh) mesh.moveMesh(dx, dy);
    MapSelectedPoints([&](float& x, float& y) {
        x += dx;
        y += dy;
    });
    MoveRounds(dx, dy);
    if (g_modifySelection.axesSelected) {
        AxisSettings& a = g_axisSettings;
        a.xMin += dx, a.xMax += dx, a.yMin += dy, a.yMax += dy;
        TransformSelectedAxes(1, before);
    }
}

void ScaleSelectedObjects() {
    const MeshModifyHooks& mesh = GetMeshModifyHooks();
    if (mesh.takeUndoSnapshot) mesh.takeUndoSnapshot();
    const AxesBox before = CurrentAxesBox();
    const ModifySelectionState& s = g_modifySelection;
    const vh::Point low = WorldToPage(s.worldBox[0], s.worldBox[1], 1);
    const vh::Point high = WorldToPage(s.worldBox[2], s.worldBox[3], 1);
    const double old[4] = {static_cast<double>(low.x), static_cast<double>(low.y),
                           static_cast<double>(high.x), static_cast<double>(high.y)};
    const double dragged[4] = {static_cast<double>(s.pageBox[0]), static_cast<double>(s.pageBox[1]),
                               static_cast<double>(s.pageBox[2]), static_cast<double>(s.pageBox[3])};
    const AxisScale sx = ScaleAlong(old[0], old[2], dragged[0], dragged[2], false);
    const AxisScale sy = ScaleAlong(old[1], old[3], dragged[1], dragged[3], true);

    PointMap map;
    PageToWorld(static_cast<int>(sx.fixedPage), static_cast<int>(sy.fixedPage), &map.fx, &map.fy, 1);
    map.kx = sx.factor, map.ky = sy.factor, map.ex = sx.shift, map.ey = sy.shift;

    if (mesh.scaleMesh) mesh.scaleMesh(map);
    MapSelectedPoints([&](float& x, float& y) { map.Apply(x, y); });
    for (TextLabel& t : g_textLabels.Slots()) {
        // A mirrored text reads the same way round: its size stays positive.
        if (t.number != 0 && t.selected) t.size = static_cast<float>(t.size * std::fabs(map.ky));
    }
    ScaleRounds(map);
    if (g_modifySelection.axesSelected) {
        ScaleAxes(sx, sy, old, dragged);
        TransformSelectedAxes(2, before);
    }
}

}  // namespace vh::framework
