#pragma once
// Where a sketch text lies on the page, and which text is under the pointer. The text module measures
// (it owns the texts and their multi-line measuring); these functions place the measured block.
//
// Labels have members number (0 = free slot), x, y (world anchor), size (points, negated for a
// character height) and font (a LogFont whose height is set here for the current zoom). The measure is
// called as measure(label, &extent) after the height is set and returns the block's left overhang.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

namespace vh::framework {

// The font height of a text of `size` points at the current zoom, truncated toward zero.
int TextLabelFontHeight(float size);

enum TextLabelRectKind { kLabelDeviceRect = 1, kLabelPageRect = 2, kLabelWorldRect = 3 };

// The page box of a measured text block anchored at a: a horizontal block from the anchor less the reach
// back of its first characters to the right and up; a vertical one (reading upward) to the left of the
// anchor and up from the anchor less the reach back. Drawing, picking and extents all use this box.
inline vh::Rect TextBlockBox(vh::Point a, vh::Size extent, int reach, bool vertical) {
    if (vertical) return vh::Rect{a.x - extent.cx, a.y - reach + extent.cy, a.x, a.y - reach};
    return vh::Rect{a.x - reach, a.y + extent.cy, a.x - reach + extent.cx, a.y};
}

// The world box (x min, y min, x max, y max) of a page box about a label anchored at world (x, y),
// page point a: the box's offsets from a are taken back to the world and added to the anchor, so an edge
// through the anchor is the anchor's own coordinate.
inline void PageBoxToWorld(const vh::Rect& box, vh::Point a, float x, float y, int viewForm, float world[4]) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PageToWorld(a.x, a.y, &x0, &y0, viewForm);
    PageToWorld(box.left, box.bottom, &x1, &y1, viewForm);
    PageToWorld(box.right, box.top, &x2, &y2, viewForm);
    auto wx = [&](int page, double w) { return page == a.x ? x : static_cast<float>(x + (w - x0)); };
    auto wy = [&](int page, double w) { return page == a.y ? y : static_cast<float>(y + (w - y0)); };
    const float left = wx(box.left, x1), right = wx(box.right, x2);
    const float bottom = wy(box.bottom, y1), top = wy(box.top, y2);
    world[0] = std::min(left, right);
    world[1] = std::min(bottom, top);
    world[2] = std::max(left, right);
    world[3] = std::max(bottom, top);
}

// The label's box: kind 1 in device pixels, kind 2 in view logical units (both into rect), kind 3 as
// a world box (x min, y min, x max, y max into world).
template <class Label, class Measure>
void GetTextLabelRect(Label& label, int kind, float world[4], vh::Rect* rect, Measure measure) {
    vh::Point a = WorldToPage(label.x, label.y, 1);
    label.font.height = TextLabelFontHeight(label.size);
    vh::Size extent;
    int reach = 0;
    if (label.font.height != 0) reach = measure(label, &extent);
    vh::Rect box = TextBlockBox(a, extent, reach, label.font.orientation != 0);
    if (kind == kLabelDeviceRect && rect) *rect = ViewConversionDc(true)->LPtoDP(box);
    if (kind == kLabelPageRect && rect) *rect = box;
    if (kind == kLabelWorldRect && world) PageBoxToWorld(box, a, label.x, label.y, 1, world);
}

// The device rectangle grown by one pixel on every side, as a repaint needs it.
template <class Label, class Measure>
vh::Rect GetTextLabelDeviceRect(Label& label, Measure measure) {
    vh::Rect r;
    GetTextLabelRect(label, kLabelDeviceRect, nullptr, &r, measure);
    return vh::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

// 0-based slot of the first used label whose box holds the point (edges included), or -1.
template <class Label, class Measure>
int FindTextLabelAt(std::vector<Label>& labels, double x, double y, Measure measure) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Label& label = labels[i];
        if (label.number == 0) continue;
        label.font.height = TextLabelFontHeight(label.size);
        vh::Size extent;
        int reach = measure(label, &extent);
        vh::Point a = WorldToPage(label.x, label.y, 0);
        float box[4];
        PageBoxToWorld(TextBlockBox(a, extent, reach, label.font.orientation != 0), a, label.x, label.y, 0,
                       box);
        if (x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vh::framework
