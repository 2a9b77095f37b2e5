/*
 * Keeps what one drawing of the mesh shares: symbol sizes, the pen and brush in use, and where
 * each node lies against the clip rectangle. The constructor fixes the sizes and the two-colour
 * choice for the whole pass. PlaceNodes must run before a node is looked up, because the inline
 * lookups in the class index the vectors it fills. Pens and brushes have to be selected through
 * the Use methods during a pass, or the remembered ones no longer match the context.
 */
#include "framework/view/drawing_pass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "platform/base/format.h"

namespace vh::framework {

SymbolSizes ComputeSymbolSizes(float zoom, const vh::DeviceContext& mapping, bool metafile) {
    SymbolSizes sizes;
    // Zoom 1 gives 7; zoom 0.5 gives 3.5, cut to 3 and raised to 5; zoom 3 gives 21, held at 15.
    const int s = std::clamp(static_cast<int>(std::trunc(7.0f * zoom)), 5, 15);
    sizes.symbol = s;
    sizes.edgePenWidth = s * 3 / 4;
    // For s = 7 this is 1.87, cut to 1; for s = 15 it is 4.00005, so the factor just reaches 4.
    sizes.concentrationPenWidth = static_cast<int>(std::trunc(s * 0.26667));
    if (metafile) {
        sizes.halfX = sizes.halfY = std::max(2, s / 2);
        sizes.edgePenWidth = std::max(sizes.edgePenWidth, 5);
    } else {
        // At least 2 pixels across leaves at least 1 for the half size, so a small symbol does not
        // vanish.
        const int pixelsX = std::max(2, LogicalToPixelsX(mapping, s));
        const int pixelsY = std::max(2, LogicalToPixelsY(mapping, s));
        sizes.halfX = PixelsToLogicalX(mapping, std::max(1, pixelsX / 2));
        sizes.halfY = PixelsToLogicalY(mapping, std::max(1, pixelsY / 2));
        if (LogicalToPixelsX(mapping, sizes.edgePenWidth) < 2)
            sizes.edgePenWidth = PixelsToLogicalX(mapping, 2);
    }
    sizes.edgeLinePixels = std::max(1, LogicalToPixelsX(mapping, sizes.edgePenWidth));
    return sizes;
}

int RoundedQuotient(int a, int b) {
    if (b == 0) return 0;
    const int q = a / b;
    // 7 / 2 gives quotient 3 and remainder 1; twice 1 reaches 2, so the result is 4.
    return 2 * (a % b) >= b ? q + 1 : q;
}

DrawingPass::DrawingPass(vh::DeviceContext& dc, const vh::DeviceContext& mapping, const vh::Rect& clip,
                         int viewForm, bool metafile)
    : dc_(dc),
      mapping_(mapping),
      clip_(clip),
      viewForm_(viewForm),
      metafile_(metafile),
      // a metafile is played on devices of every kind, so it keeps its colours
      twoColour_(!metafile && dc.GetDeviceCaps(NUMCOLORS) - 1 == 1),
      sizes_(ComputeSymbolSizes(g_zoom, mapping, metafile)) {}

void DrawingPass::UsePen(const vh::Pen& pen) {
    // Until the first selection pen_ is only a default value, which says nothing about the
    // context's pen.
    if (penKnown_ && pen == pen_) return;
    dc_.SelectPen(pen);
    pen_ = pen;
    penKnown_ = true;
}

void DrawingPass::UseBrush(const vh::Brush& brush) {
    if (brushKnown_ && brush == brush_) return;
    dc_.SelectBrush(brush);
    brush_ = brush;
    brushKnown_ = true;
}

void DrawingPass::UseSolid(vh::ColorRef outline, vh::ColorRef fill) {
    UsePen(vh::Pen{PS_SOLID, 1, outline});
    UseBrush(vh::Brush{BS_SOLID, fill, HS_HORIZONTAL, {}});
}

void DrawingPass::UseFont(const vh::LogFont& font) {
    // Compared with the context's own state, so a font selected outside this class is noticed too.
    if (dc_.State().font == font) return;
    dc_.SelectFont(font);
}

vh::LogFont DrawingPass::NumberFont(float pointSize) const {
    vh::LogFont font = g_textFont;
    const float inches = pointSize / 72.0f;
    font.height = PageLengthToLogical(kUnitsInches, inches, inches).cx;
    font.width = 0;
    font.escapement = 0;
    font.orientation = 0;
    return font;
}

bool DrawingPass::BoxMeetsClip(int minX, int minY, int maxX, int maxY) const {
    return maxX >= clip_.left && minX <= clip_.right && maxY >= clip_.top && minY <= clip_.bottom;
}

bool DrawingPass::InsideClip(vh::Point p) const {
    return p.x >= clip_.left && p.x <= clip_.right && p.y >= clip_.top && p.y <= clip_.bottom;
}

void DrawingPass::PlaceNodes(std::vector<vh::Point> positions, const std::vector<std::uint8_t>& used) {
    positions_ = std::move(positions);
    // Zero leaves a slot without kPlaced, so IsPlacedNode refuses unused slots.
    placement_.assign(positions_.size(), 0);
    if (positions_.empty()) return;

    // A node counts as visible while its symbol or its number can reach into the clip rectangle.
    UseFont(NumberFont(g_fontSizes[kNodeNumberFontSize]));
    // The extent depends on the selected font, so the number font has to be selected first.
    const vh::Size text = dc_.GetTextExtent(vh::Format("%d", static_cast<int>(positions_.size())));
    const int s = sizes_.symbol;
    const vh::Rect widened{clip_.left - s - text.cx, clip_.top - s - text.cy, clip_.right + s + text.cx,
                           clip_.bottom + s + text.cy};
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        if (i >= used.size() || !used[i]) continue;
        const vh::Point p = positions_[i];
        const bool marked =
            p.x >= widened.left && p.x <= widened.right && p.y >= widened.top && p.y <= widened.bottom;
        unsigned bits = marked ? kPlaced | kMarked : kPlaced;
        // The side bits use the clip rectangle itself, not the widened one: a node just outside
        // can be marked and still carry a side bit.
        if (p.x < clip_.left) bits |= kLeftOf;
        if (p.x > clip_.right) bits |= kRightOf;
        if (p.y < clip_.top) bits |= kBelowTop;
        if (p.y > clip_.bottom) bits |= kAboveBottom;
        placement_[i] = static_cast<std::uint8_t>(bits);
    }
}

}  // namespace vh::framework
