#pragma once
// The kinds of object a program has beside the drawing objects every program shares (sketch lines,
// circles, arcs, texts, pictures and the sketched axes): a DEFINE program's nodes, elements, flux
// sections, water-table lines and pole. Modify Objects selects, marks, picks, measures and moves them
// through these hooks, at fixed places among the shared kinds so that every program picks and draws in
// one order. A program without kinds of its own installs none.
#include <cstdint>
#include <functional>

#include "framework/modify/selection_marks.h"
#include "platform/gdi/geometry.h"

namespace vh::framework {

// Where a program's own kinds come among the shared ones. Picking: first (before the sketch objects;
// the only place where a pick may move the point onto the object), after the sketch objects, last
// (after the axes and the pictures). Marks: first, after the pictures, last (after the axes).
enum class OwnKindsPlace { kFirst, kAfterSketch, kAfterPictures, kLast };

// An object under the pointer: its index (0-based; for pictures the list entry; 0 for an object that is
// one of its kind) and kind, -1 for none, and the reference point that grid snapping brings onto the
// grid when the object moves (none for kinds that do not snap).
struct ObjectPick {
    int index = -1;
    int kind = 0;
    bool hasReference = false;
    double rx = 0;
    double ry = 0;

    void SetReference(double x, double y) {
        hasReference = true;
        rx = x;
        ry = y;
    }
    // The end of a segment nearer to the point by |dx| + |dy|, the second on a tie.
    void SetNearerEnd(double x, double y, float x1, float y1, float x2, float y2);
};

// A dragged rectangle in world units and in view logical units. A view point lies in it as the platform
// counts it: left and bottom edges in, right and top edges out.
struct SelectionWorldRect {
    float xMin, yMin, xMax, yMax;
    bool Holds(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};
struct SelectionViewRect {
    int left, bottom, right, top;
    bool Holds(vh::Point p) const { return p.x >= left && p.x < right && p.y >= bottom && p.y < top; }
    // A page box of the drawing code (top above bottom): both corners.
    bool HoldsBox(const vh::Rect& r) const {
        return Holds(vh::Point{r.left, r.bottom}) && Holds(vh::Point{r.right, r.top});
    }
};

struct ModifyObjectKinds {
    // Whether the view shows a kind of the program's own.
    std::function<bool(int kind)> shown;
    // Whether an object (index as for SetObjectSelected) is selected; whether it is in use and not yet
    // selected; selecting it.
    std::function<bool(int kind, int index)> isSelected;
    std::function<bool(int kind, int index)> selectable;
    std::function<void(int kind, int index)> select;
    // Selects (only shown objects) or deselects every object of the program's kinds in the mask; true
    // when any flag changed.
    std::function<bool(int kinds, int select)> selectAll;
    // Adds every shown object inside the rectangle; true when any was added.
    std::function<bool(const SelectionWorldRect& world, const SelectionViewRect& view)> selectInside;
    // The object under the point at a place of the pick order, or an empty pick.
    std::function<ObjectPick(double& x, double& y, OwnKindsPlace place)> pick;
    // Widens the world box (x min, y min, x max, y max) by every selected object.
    std::function<void(float box[4])> widenBySelected;
    // Before marks are drawn on a fresh context of the view.
    std::function<void()> prepareMarks;
    // The mark of one object; the marks of every selected object that belong at a place.
    std::function<void(vh::DeviceContext& dc, MarkSize h, int kind, int index)> drawMark;
    std::function<void(vh::DeviceContext& dc, MarkSize h, OwnKindsPlace place)> drawSelectedMarks;
    // Every point of the selected objects that move point by point through the function.
    std::function<void(const std::function<void(float& x, float& y)>& map)> mapSelectedPoints;
    // Deletes the selected objects that go with the shared drawing objects; true when any did.
    std::function<bool()> deleteSelected;
};

// The program's kinds (none until a program installs its own).
void SetModifyObjectKinds(ModifyObjectKinds kinds);
const ModifyObjectKinds& OwnObjectKinds();

// A new problem's selection: nothing selected, Auto-Fit Page on.
void ResetModifySelection();

}  // namespace vh::framework
