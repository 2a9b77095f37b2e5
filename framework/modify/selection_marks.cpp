/*
 * Draws the marks on selected objects and the handles around them by inverting pixels, so the same
 * drawing made twice leaves the view as it was. The functions that take a device context draw into
 * the caller's context; those without one go through OnView, which prepares a fresh context of the
 * current view. Flags, positions, zoom and worldBox must be the same for drawing and erasing, so
 * callers erase first, then change the state, then draw again. Marks follow the flags on the
 * objects, handles the box in g_modifySelection.
 */
#include "framework/modify/selection_marks.h"

#include <algorithm>
#include <cstdlib>

#include "framework/app/mode_state.h"
#include "framework/graph/graph_objects.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

namespace vh::framework {

namespace {

vh::Point ViewPoint(float x, float y) {
    return WorldToPage(x, y, 1);
}

// The index comes from the caller and the list may be shorter, so the range is tested before the
// entry is read.
bool IsPicture(int index) {
    return index >= 0 && index < static_cast<int>(g_pictures.size()) && !g_pictures[index].IsMarker();
}

// Draws on a fresh context of the view prepared as for the paint.
template <class Draw>
void OnView(Draw draw) {
    // Without a current view nothing is drawn, and the program's prepareMarks is not called
    // either.
    PageView* view = CurrentPageView();
    if (!view) return;
    const ModifyObjectKinds& own = OwnObjectKinds();
    if (own.prepareMarks) own.prepareMarks();  // a program's marks may stand on positions it keeps
    view->WithDc([&](vh::DeviceContext& dc) {
        PrepareViewDc(dc);
        draw(dc);
    });
}

}  // namespace

vh::Brush SolidMarkBrush() {
    return vh::Brush{BS_SOLID, vh::Rgb(0, 0, 0), HS_HORIZONTAL, {}};
}

void DrawFilledMark(vh::DeviceContext& dc, vh::Point p, MarkSize h) {
    MarkStyle style(dc, R2_NOT, vh::NullPen(), SolidMarkBrush());
    const int dx = h.x + kMarkGrowth, dy = h.y + kMarkGrowth;
    // With a null pen GDI leaves out the last column and row, so the right and bottom edges go one
    // unit further. With dx 5 around x 100 the call spans 95 to 106, where the hollow mark has 95
    // to 105.
    dc.Rectangle(p.x - dx, p.y + dy, p.x + dx + 1, p.y - dy - 1);
}

void DrawHollowMark(vh::DeviceContext& dc, vh::Point p, MarkSize h) {
    // The null brush leaves the inside untouched. R2_NOT inverts what is on the view, so the pen's
    // colour does not show.
    MarkStyle style(dc, R2_NOT, DrawingPen(0), vh::NullBrush());
    const int dx = h.x + kMarkGrowth, dy = h.y + kMarkGrowth;
    dc.Rectangle(p.x - dx, p.y + dy, p.x + dx, p.y - dy);
}

MarkSize SelectionMarkSize(const vh::DeviceContext& dc) {
    // The size follows the zoom within limits: zoom 1 gives 7, zoom 0.5 gives 3 and is raised to
    // 5, zoom 3 gives 21 and is cut to 15.
    const int logical = std::clamp(static_cast<int>(7 * g_zoom), 5, 15);
    const vh::Point origin = dc.LPtoDP(vh::Point{0, 0});
    const vh::Point corner = dc.LPtoDP(vh::Point{logical, logical});
    // The size goes to device pixels, at least 2, and back, so it stands for whole pixels. At 10
    // units a pixel, 7 becomes 1 pixel, is raised to 2 and returns as 20. Subtracting the
    // converted origin removes the mapping's offset, and abs allows for an axis that runs the
    // other way.
    const int px = std::max(std::abs(corner.x - origin.x), 2);
    const int py = std::max(std::abs(corner.y - origin.y), 2);
    const vh::Point back0 = dc.DPtoLP(vh::Point{0, 0});
    const vh::Point back = dc.DPtoLP(vh::Point{px, py});
    return MarkSize{std::abs(back.x - back0.x), std::abs(back.y - back0.y)};
}

// Toggles the mark of one object without looking at its selected flag, so the caller decides
// whether this draws or erases. An index that finds no object draws nothing.
void DrawObjectMarkXor(vh::DeviceContext& dc, MarkSize h, int kind, int index) {
    const int number = index + 1;
    switch (kind) {
        case kKindSketchLine:
            // The mark sits halfway along the line: ends (0, 0) and (4, 2) put it at (2, 1).
            if (const SketchLine* l = g_sketchLines.Find(number))
                DrawHollowMark(dc, ViewPoint((l->x1 + l->x2) / 2, (l->y1 + l->y2) / 2), h);
            break;
        case kKindTextLabel:
            if (const TextLabel* t = g_textLabels.Find(number)) DrawHollowMark(dc, ViewPoint(t->x, t->y), h);
            break;
        case kKindSketchCircle:
            if (const SketchCircle* c = g_sketchCircles.Find(number))
                DrawHollowMark(dc, ViewPoint(c->pointX, c->pointY), h);
            break;
        case kKindSketchArc:
            if (const SketchArc* a = g_sketchArcs.Find(number))
                DrawHollowMark(dc, ViewPoint(a->x1, a->y1), h);
            break;
        case kKindPicture:
            if (IsPicture(index))
                DrawHollowMark(dc, ViewPoint(g_pictures[index].x1, g_pictures[index].y2), h);
            break;
        case kKindAxes:
            // The axes are a single object, so the index is not used.
            DrawSelectedAxesFeedback(dc, h);
            break;
        default: {
            const ModifyObjectKinds& own = OwnObjectKinds();
            if (own.drawMark) own.drawMark(dc, h, kind, index);
            break;
        }
    }
}

void DrawSelectionMarksXor(vh::DeviceContext& dc, MarkSize h) {
    const ModifyObjectKinds& own = OwnObjectKinds();
    auto ownMarks = [&](OwnKindsPlace place) {
        if (own.drawSelectedMarks) own.drawSelectedMarks(dc, h, place);
    };
    // Each selected object must be drawn exactly once per pass, since a second drawing would
    // remove its mark again. Slot i is passed as index i; DrawObjectMarkXor adds the 1 that makes
    // it a number.
    auto each = [&](int kind, const auto& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].number != 0 && slots[i].selected)
                DrawObjectMarkXor(dc, h, kind, static_cast<int>(i));
        }
    };
    ownMarks(OwnKindsPlace::kFirst);
    each(kKindSketchLine, g_sketchLines.Slots());
    each(kKindTextLabel, g_textLabels.Slots());
    each(kKindSketchCircle, g_sketchCircles.Slots());
    each(kKindSketchArc, g_sketchArcs.Slots());
    for (std::size_t i = 0; i < g_pictures.size(); ++i) {
        // Markers in the picture list need no test here, because DrawObjectMarkXor skips them
        // through IsPicture.
        if (g_pictures[i].selection == 1) DrawObjectMarkXor(dc, h, kKindPicture, static_cast<int>(i));
    }
    ownMarks(OwnKindsPlace::kAfterPictures);
    if (g_modifySelection.axesSelected) DrawSelectedAxesFeedback(dc, h);
    ownMarks(OwnKindsPlace::kLast);
}

void DrawSelectedAxesFeedback(vh::DeviceContext& dc, MarkSize h) {
    for (int n = 1; n <= g_graphObjects.count; ++n) {
        const GraphObject* object = FindGraphObject(n);
        if (!object || !object->visible || object->layer != kGraphLayerDrawing) continue;
        for (const GraphLine& line : object->lines) {
            // The mark goes to the end with the smaller x, or the smaller y when both x are equal,
            // whichever way the line is stored. (5, 1) to (2, 8) is marked at (2, 8), and (3, 9)
            // to (3, 4) at (3, 4).
            const bool firstIsLower = line.x1 < line.x2 || (line.x1 == line.x2 && line.y1 <= line.y2);
            DrawHollowMark(dc, firstIsLower ? ViewPoint(line.x1, line.y1) : ViewPoint(line.x2, line.y2), h);
        }
        for (const GraphText& text : object->texts) DrawHollowMark(dc, ViewPoint(text.x, text.y), h);
    }
}

void DrawSelectionHandlesXor(vh::DeviceContext& dc) {
    if (!g_modifySelection.selectionExists) return;
    MarkStyle style(dc, R2_NOT, DrawingPen(0), SolidMarkBrush());
    for (int handle = 0; handle < kSelectionHandleCount; ++handle) {
        vh::Point p;
        if (!GetSelectionHandlePosition(handle, &p)) return;
        p = dc.DPtoLP(dc.LPtoDP(p));  // on a whole device pixel, as every handle drawn before it
        dc.Rectangle(p.x - kHandleHalfSize, p.y + kHandleHalfSize, p.x + kHandleHalfSize,
                     p.y - kHandleHalfSize);
    }
}

// Marks appear in every mouse mode while a selection exists; handles only in Modify Objects and
// not while the selection is being moved.
void DrawSelectionFeedback(vh::DeviceContext& dc) {
    if (!g_modifySelection.selectionExists) return;
    DrawSelectionMarksXor(dc, SelectionMarkSize(dc));
    if (IsModifyObjectsMode(g_currentMode) && !g_modifySelection.movingSelection) DrawSelectionHandlesXor(dc);
}

void DrawSelectionFeedbackOnView() {
    OnView([](vh::DeviceContext& dc) { DrawSelectionFeedback(dc); });
}

// Unlike DrawSelectionFeedback this does not check the mode or a running move, so the caller must
// know whether the handles are on the view.
void DrawSelectionHandles() {
    OnView([](vh::DeviceContext& dc) { DrawSelectionHandlesXor(dc); });
}

// Toggles the marks of all selected objects, not the handles or the box. It does not look at
// selectionExists, so it also works between setting flags and computing the bounds.
void RedrawSelectionBox() {
    OnView([](vh::DeviceContext& dc) { DrawSelectionMarksXor(dc, SelectionMarkSize(dc)); });
}

// For one object whose flag changes, this toggles its mark and leaves the others alone.
void DrawObjectSelectionXor(int kind, int index) {
    OnView([&](vh::DeviceContext& dc) { DrawObjectMarkXor(dc, SelectionMarkSize(dc), kind, index); });
}

}  // namespace vh::framework
