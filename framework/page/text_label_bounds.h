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

// The world box spanned by the anchor and a far corner given as a page point.
void WorldBoxToCorner(float x, float y, vh::Point corner, int viewForm, float box[4]);

// The label's box: kind 1 in device pixels, kind 2 in view logical units (both into rect), kind 3 as
// a world box (x min, y min, x max, y max into world).
template <class Label, class Measure>
void GetTextLabelRect(Label& label, int kind, float world[4], vh::Rect* rect, Measure measure) {
    vh::Point a = WorldToPage(label.x, label.y, 1);
    label.font.height = TextLabelFontHeight(label.size);
    vh::Size extent;
    if (label.font.height != 0) measure(label, &extent);
    bool rotated = label.font.orientation != 0;
    vh::Rect box{rotated ? a.x - extent.cx : a.x, a.y + extent.cy, rotated ? a.x : a.x + extent.cx, a.y};
    if (kind == kLabelDeviceRect && rect) *rect = ViewConversionDc(true)->LPtoDP(box);
    if (kind == kLabelPageRect && rect) *rect = box;
    if (kind == kLabelWorldRect && world)
        WorldBoxToCorner(label.x, label.y, vh::Point{rotated ? box.left : box.right, box.top}, 1, world);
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
        int overhang = measure(label, &extent);
        vh::Point a = WorldToPage(label.x, label.y, 0);
        vh::Point corner = label.font.orientation != 0
                               ? vh::Point{a.x - extent.cx, a.y + extent.cy - overhang}
                               : vh::Point{a.x + extent.cx - overhang, a.y + extent.cy};
        float box[4];
        WorldBoxToCorner(label.x, label.y, corner, 0, box);
        if (x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vh::framework
