/*
 * Draws the marks and handles of the selection by inverting what is on the view, so that drawing
 * the same thing a second time takes it off. Both drawings of such a pair need the same flags,
 * positions and zoom. The functions that take a context draw on the caller's; those without one go
 * through OnView, which prepares a context and refreshes the node positions. DrawObjectMarkXor
 * chooses the mark for each kind, and DrawSelectionMarksXor applies it to the whole selection.
 */
#include "definecore/modify/selection_marks.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "definecore/app/node_page_positions.h"
#include "definecore/app/selection_state.h"
#include "definecore/attributes/infinite_elements.h"
#include "definecore/modify/selection_bounds.h"
#include "definecore/modify/selection_kinds.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

// Added to the half size on each side: with h.x = 3 a mark reaches 5 units from its point.
constexpr int kMarkGrowth = 2;

// Selects the objects of one kind of mark and puts the context back afterwards.
class MarkStyle {
  public:
    // Each select call returns what it replaces, and the destructor puts the three back in reverse
    // order.
    MarkStyle(vh::DeviceContext& dc, int rop, const vh::Pen& pen, const vh::Brush& brush)
        : dc_(dc), rop_(dc.SetROP2(rop)), pen_(dc.SelectPen(pen)), brush_(dc.SelectBrush(brush)) {}
    ~MarkStyle() {
        dc_.SelectBrush(brush_);
        dc_.SelectPen(pen_);
        dc_.SetROP2(rop_);
    }
    // A copy would restore the context a second time, so copying is ruled out.
    MarkStyle(const MarkStyle&) = delete;
    MarkStyle& operator=(const MarkStyle&) = delete;

  private:
    vh::DeviceContext& dc_;
    int rop_;
    vh::Pen pen_;
    vh::Brush brush_;
};

vh::Brush SolidBlack() {
    return vh::Brush{BS_SOLID, vh::Rgb(0, 0, 0), HS_HORIZONTAL, {}};
}

// A filled inverted square around a view point (nodes).
void FilledSquare(vh::DeviceContext& dc, vh::Point p, MarkSize h) {
    // R2_NOT inverts the pixels whatever the colour of the brush, which only has to be solid so
    // that the whole inside is covered.
    MarkStyle style(dc, R2_NOT, vh::NullPen(), SolidBlack());
    const int dx = h.x + kMarkGrowth, dy = h.y + kMarkGrowth;
    // GDI draws a rectangle one pixel smaller each way with a null pen; the extra 1 at the right
    // and the bottom makes up for it.
    dc.Rectangle(p.x - dx, p.y + dy, p.x + dx + 1, p.y - dy - 1);
}

// A hollow inverted square around a view point (sketch objects, texts, pictures, polylines, axes).
void HollowSquare(vh::DeviceContext& dc, vh::Point p, MarkSize h) {
    MarkStyle style(dc, R2_NOT, DrawingPen(0), vh::NullBrush());
    const int dx = h.x + kMarkGrowth, dy = h.y + kMarkGrowth;
    dc.Rectangle(p.x - dx, p.y + dy, p.x + dx, p.y - dy);
}

vh::Point ViewPoint(float x, float y) {
    return WorldToPage(x, y, 1);
}

void NodeMark(vh::DeviceContext& dc, MarkSize h, const NodeRecord& node) {
    // Relies on the cached page position. OnView refreshes it, but a caller that brings its own
    // context has to see to that itself.
    FilledSquare(dc, vh::Point{node.pageX, node.pageY}, h);
}

// The outline through corner 1, mid-side 5, corner 2, mid-side 6, ... at the nodes' cached positions,
// hatched; absent nodes are left out.
void ElementMark(vh::DeviceContext& dc, const ElementRecord& element) {
    std::vector<vh::Point> outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int slot : {corner, corner + 4}) {
            if (const NodeRecord* node = g_nodes.Find(element.nodes[slot]))
                outline.push_back(vh::Point{node->pageX, node->pageY});
        }
    }
    // Fewer than three points enclose no area to hatch.
    if (outline.size() < 3) return;
    // Under R2_NOTXORPEN black inverts a pixel and white leaves it alone, so the same black hatch
    // drawn twice restores the view.
    MarkStyle style(dc, R2_NOTXORPEN, vh::NullPen(),
                    vh::Brush{BS_HATCHED, vh::Rgb(0, 0, 0), HS_BDIAGONAL, {}});
    // A fixed brush origin puts the hatch lines on the same pixels each time; a shifted pattern
    // would not cancel the one drawn before.
    const vh::Point oldOrigin = dc.SetBrushOrg(0, 0);
    dc.Polygon(outline.data(), static_cast<int>(outline.size()));
    dc.SetBrushOrg(oldOrigin.x, oldOrigin.y);
}

template <class Record>
void PolylineMarks(vh::DeviceContext& dc, MarkSize h, const Record& record) {
    if (record.segments.empty()) return;
    // The start of the first segment, then the end of each one: three joined segments give four
    // marks. Marking both ends of each segment would invert every shared joint twice and so wipe
    // out its mark.
    HollowSquare(dc, ViewPoint(record.segments.front().x1, record.segments.front().y1), h);
    for (const LineSegment& s : record.segments) HollowSquare(dc, ViewPoint(s.x2, s.y2), h);
}

void PoleMark(vh::DeviceContext& dc) {
    vh::Rect r;
    if (!GetPoleSymbolRect(&r)) return;
    MarkStyle style(dc, R2_NOT, vh::NullPen(), SolidBlack());
    // The edges are sorted before they are moved outwards, because growing a rectangle with
    // swapped edges would shrink it.
    const int left = std::min(r.left, r.right) - kMarkGrowth, right = std::max(r.left, r.right) + kMarkGrowth;
    const int bottom = std::min(r.top, r.bottom) - kMarkGrowth, top = std::max(r.top, r.bottom) + kMarkGrowth;
    dc.Rectangle(left, top, right, bottom);
}

bool IsPicture(int index) {
    // Pictures sit in a plain list without a Find, so the range is checked here; markers in that
    // list get no mark.
    return index >= 0 && index < static_cast<int>(g_pictures.size()) && !g_pictures[index].IsMarker();
}

// Draws on a fresh context of the view prepared as for the paint.
template <class Draw>
void OnView(Draw draw) {
    PageView* view = CurrentPageView();
    // Without a current view the request is dropped silently.
    if (!view) return;
    RefreshNodePagePositions();  // the marks of nodes and elements stand on them
    view->WithDc([&](vh::DeviceContext& dc) {
        PrepareViewDc(dc);
        draw(dc);
    });
}

}  // namespace

MarkSize SelectionMarkSize(const vh::DeviceContext& dc) {
    // The size follows the zoom within limits: zoom 0.5 gives 3, raised to 5, zoom 1 gives 7, and
    // zoom 3 gives 21, cut to 15.
    const int logical = std::clamp(static_cast<int>(7 * g_zoom), 5, 15);
    const vh::Point origin = dc.LPtoDP(vh::Point{0, 0});
    const vh::Point corner = dc.LPtoDP(vh::Point{logical, logical});
    // A length is the difference of two converted points, since a single one would include the
    // offset of the origin. At least 2 device pixels are kept, and converting back gives a size
    // that fits whole pixels.
    const int px = std::max(std::abs(corner.x - origin.x), 2);
    const int py = std::max(std::abs(corner.y - origin.y), 2);
    const vh::Point back0 = dc.DPtoLP(vh::Point{0, 0});
    const vh::Point back = dc.DPtoLP(vh::Point{px, py});
    return MarkSize{std::abs(back.x - back0.x), std::abs(back.y - back0.y)};
}

void DrawObjectMarkXor(vh::DeviceContext& dc, MarkSize h, int kind, int index) {
    // The callers pass an index from 0, while the tables look records up by a number from 1. A
    // lookup that finds nothing draws nothing.
    const int number = index + 1;
    switch (kind) {
        case kKindNode:
            if (const NodeRecord* node = g_nodes.Find(number)) NodeMark(dc, h, *node);
            break;
        case kKindElement:
            if (const ElementRecord* element = g_elements.Find(number)) ElementMark(dc, *element);
            break;
        case kKindSketchLine:
            // The mark stands at the middle of the line, although picking takes the nearer end as
            // the reference.
            if (const SketchLine* l = g_sketchLines.Find(number))
                HollowSquare(dc, ViewPoint((l->x1 + l->x2) / 2, (l->y1 + l->y2) / 2), h);
            break;
        case kKindTextLabel:
            if (const TextLabel* t = g_textLabels.Find(number)) HollowSquare(dc, ViewPoint(t->x, t->y), h);
            break;
        case kKindSketchCircle:
            if (const SketchCircle* c = g_sketchCircles.Find(number))
                HollowSquare(dc, ViewPoint(c->pointX, c->pointY), h);
            break;
        case kKindSketchArc:
            if (const SketchArc* a = g_sketchArcs.Find(number)) HollowSquare(dc, ViewPoint(a->x1, a->y1), h);
            break;
        case kKindPicture:
            // The upper left corner, as y2 is the greater y.
            if (IsPicture(index)) HollowSquare(dc, ViewPoint(g_pictures[index].x1, g_pictures[index].y2), h);
            break;
        case kKindFluxSection:
            if (const FluxSectionRecord* f = g_fluxSections.Find(number)) PolylineMarks(dc, h, *f);
            break;
        case kKindWaterTable:
            if (const WaterTableLineRecord* w = g_waterTableLines.Find(number)) PolylineMarks(dc, h, *w);
            break;
        case kKindAxes:
            DrawSelectedAxesFeedback(dc, h);
            break;
        case kKindPole:
            PoleMark(dc);
            break;
        default:
            break;
    }
}

void DrawSelectionMarksXor(vh::DeviceContext& dc, MarkSize h) {
    auto each = [&](int kind, const auto& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // The number is tested as well as the flag, so free slots are passed over.
            if (slots[i].number != 0 && slots[i].selected)
                DrawObjectMarkXor(dc, h, kind, static_cast<int>(i));
        }
    };
    each(kKindNode, g_nodes.Slots());
    each(kKindElement, g_elements.Slots());
    each(kKindSketchLine, g_sketchLines.Slots());
    each(kKindTextLabel, g_textLabels.Slots());
    each(kKindSketchCircle, g_sketchCircles.Slots());
    each(kKindSketchArc, g_sketchArcs.Slots());
    for (std::size_t i = 0; i < g_pictures.size(); ++i) {
        if (g_pictures[i].selection == 1) DrawObjectMarkXor(dc, h, kKindPicture, static_cast<int>(i));
    }
    each(kKindFluxSection, g_fluxSections.Slots());
    each(kKindWaterTable, g_waterTableLines.Slots());
    if (g_modifySelection.axesSelected) DrawSelectedAxesFeedback(dc, h);
    if (g_modifySelection.poleSelected && PoleExists()) PoleMark(dc);
}

void DrawSelectedAxesFeedback(vh::DeviceContext& dc, MarkSize h) {
    for (int n = 1; n <= g_graphObjects.count; ++n) {
        const GraphObject* object = FindGraphObject(n);
        if (!object || !object->visible || object->layer != kGraphLayerDrawing) continue;
        for (const GraphLine& line : object->lines) {
            // Marks one end only, the one with the smaller x or, for equal x, the smaller y,
            // whichever way round the line is stored: (4, 1) to (2, 5) is marked at (2, 5).
            const bool firstIsLower = line.x1 < line.x2 || (line.x1 == line.x2 && line.y1 <= line.y2);
            HollowSquare(dc, firstIsLower ? ViewPoint(line.x1, line.y1) : ViewPoint(line.x2, line.y2), h);
        }
        for (const GraphText& text : object->texts) HollowSquare(dc, ViewPoint(text.x, text.y), h);
    }
}

void DrawSelectionHandlesXor(vh::DeviceContext& dc) {
    if (!g_modifySelection.selectionExists) return;
    MarkStyle style(dc, R2_NOT, DrawingPen(0), SolidBlack());
    for (int handle = 0; handle < kSelectionHandleCount; ++handle) {
        vh::Point p;
        // The first handle without a position ends the loop, so those after it are not drawn
        // either.
        if (!GetSelectionHandlePosition(handle, &p)) return;
        p = dc.DPtoLP(dc.LPtoDP(p));  // on a whole device pixel, as every handle drawn before it
        dc.Rectangle(p.x - kHandleHalfSize, p.y + kHandleHalfSize, p.x + kHandleHalfSize,
                     p.y - kHandleHalfSize);
    }
}

void DrawSelectionFeedback(vh::DeviceContext& dc) {
    if (!g_modifySelection.selectionExists) return;
    DrawSelectionMarksXor(dc, SelectionMarkSize(dc));
    // The marks appear in other modes too, but the handles only in Modify Objects, and not while
    // the selection is being moved.
    if (g_currentMode == kModeModifyObjects && !g_modifySelection.movingSelection)
        DrawSelectionHandlesXor(dc);
}

void DrawSelectionFeedbackOnView() {
    OnView([](vh::DeviceContext& dc) { DrawSelectionFeedback(dc); });
}

void DrawSelectionHandles() {
    // Looks at neither the mode nor a running move, unlike DrawSelectionFeedback, so the caller
    // decides when the handles are inverted.
    OnView([](vh::DeviceContext& dc) { DrawSelectionHandlesXor(dc); });
}

void RedrawSelectionBox() {
    // Inverts the marks alone, without the handles and without asking selectionExists; the flags
    // of the objects decide. Calls belong in pairs around a change of those flags.
    OnView([](vh::DeviceContext& dc) { DrawSelectionMarksXor(dc, SelectionMarkSize(dc)); });
}

void DrawObjectSelectionXor(int kind, int index) {
    // Does not look at the object's selection flag, so it can run before or after the flag is
    // changed.
    OnView([&](vh::DeviceContext& dc) { DrawObjectMarkXor(dc, SelectionMarkSize(dc), kind, index); });
}

}  // namespace vh::definecore
