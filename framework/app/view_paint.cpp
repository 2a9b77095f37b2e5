/*
 * Paints the drawing view: page placement, scroll bars, page outline, the product's drawing and
 * the grid dots, in that order. PaintDrawingView leads through the steps. DrawPageBorder turns the
 * dirty rectangle into logical units in place and settles g_scrollPosition, and the grid relies on
 * both. Logical units are tenths of a millimetre with y growing upwards, so the page reaches from
 * g_scrollPosition[1] at its lower edge to that value plus its height at the upper one.
 */
#include "framework/app/view_paint.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/app/view_scroll_bars.h"
#include "framework/document/problem_table.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/page/scrolling.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"
#include "framework/product/product_traits.h"
#include "platform/ui/window.h"

namespace vh::framework {

ViewScrollBar g_viewScrollBars[2];

namespace {

constexpr int kShadow = 20;
constexpr double kSmallestGridSpacingCm = 0.2;

void ShowViewCursor(int cursor) {
    if (g_viewWindow) vh::SetWindowCursor(g_viewWindow, cursor);
}

// Rebuilds the band from the selection's world corners so that EraseBand can collapse it onto its
// anchor. Clearing the flag makes this happen once per selection.
void EraseCompletedSelection() {
    if (!g_selectionRectDone) return;
    g_rubberBand.anchor = WorldToPage(g_dragStartWorld[0], g_dragStartWorld[1], 1);
    g_rubberBand.previous = WorldToPage(g_dragEndWorld[0], g_dragEndWorld[1], 1);
    EraseBand(5, kBandRectangle);
    g_selectionRectDone = 0;
}

void RefreshScrollBars() {
    // The thumb's positions map to page distances through these records: they follow the page and
    // the window before the bars are set from them.
    FillScrollMappings();
    const int pw = g_pageSizeLogical[0], ph = g_pageSizeLogical[1];
    const int cw = g_clientWidthLogical, ch = g_clientHeightLogical;
    if (!g_scrollMapping[kVerticalBar].frozen) {
        ViewScrollBar& bar = g_viewScrollBars[kVerticalBar];
        const int range = std::max(ph - ch, 0);
        bar.maximum = 32767;
        bar.arrowsEnabled = range != 0;
        // The thumb's distance counts down from the top of the page. With a page height of 3000
        // and a client height of 2000, a scroll position of -4000 shows the top and gives 6000 -
        // 2000 - 4000 = 0; -3000 shows the bottom and gives 1000, the whole range.
        bar.position = range == 0 ? 0
                                  : ScrollLogicalToPosition(g_scrollMapping[kVerticalBar],
                                                            std::max(2 * ph - ch + g_scrollPosition[1], 0));
        ShowViewScrollBar(kVerticalBar);
    }
    if (!g_scrollMapping[kHorizontalBar].frozen) {
        ViewScrollBar& bar = g_viewScrollBars[kHorizontalBar];
        const int range = std::max(pw - cw, 0);
        bar.maximum = range <= 32767 ? range : 32767;
        bar.arrowsEnabled = bar.maximum != 0;
        // A page that fits still gets a nonzero maximum; the disabled arrows and position 0 mark
        // that there is nothing to scroll.
        if (bar.maximum == 0) bar.maximum = 32767;
        bar.position = bar.arrowsEnabled
                           ? ScrollLogicalToPosition(g_scrollMapping[kHorizontalBar], -g_scrollPosition[0])
                           : 0;
        ShowViewScrollBar(kHorizontalBar);
    }
}

// Places the page in the window along both axes; true per axis where it is centred.
void PlacePage(const vh::Rect& paint, bool& centredX, bool& centredY) {
    const int pw = g_pageSizeLogical[0], ph = g_pageSizeLogical[1];
    const int cw = g_clientWidthLogical, ch = g_clientHeightLogical;
    int& sx = g_scrollPosition[0];
    int& sy = g_scrollPosition[1];
    const int before[2] = {sx, sy};
    centredX = pw < cw;
    if (centredX) {
        sx = cw / 2 - pw / 2;
    } else {
        if (paint.right > sx + pw) sx = cw - pw;
        if (paint.left < sx) sx = 0;
    }
    centredY = ph < ch;
    if (centredY) {
        // The window's lower edge lies at -ph in these coordinates. For ph 1000 and ch 2000 the
        // page starts at 500 - 1000 = -500, which leaves 500 free below it and above it.
        sy = (ch - ph) / 2 - ph;
    } else {
        // Pulls the page back when the painted area reaches past its upper edge: ch - 2 * ph makes
        // the upper edges of page and window meet. The next line does the same for the lower edges
        // with -ph.
        if (paint.bottom > sy + ph) sy = ch - 2 * ph;
        if (paint.top < sy) sy = -ph;
    }
    // The references have already overwritten the old place, hence the copies taken at the start.
    NoteScrollPlacedByView(0, before[0]);
    NoteScrollPlacedByView(1, before[1]);
}

void DrawOutline(vh::DeviceContext& dc, bool centredX, bool centredY) {
    const int pw = g_pageSizeLogical[0], ph = g_pageSizeLogical[1];
    const int sx = g_scrollPosition[0], sy = g_scrollPosition[1];
    const int top = sy + ph, right = sx + pw;
    if (centredY) {
        dc.MoveTo(sx, top);
        dc.LineTo(right, top);
        dc.MoveTo(sx, sy);
        dc.LineTo(right, sy);
        // The shadow lies below and to the right of the page: y grows upwards, so subtracting
        // kShadow moves down. Edges are drawn only along an axis where the page is smaller than
        // the window.
        dc.Rectangle(sx + kShadow, sy, right + kShadow, sy - kShadow);
    }
    if (centredX) {
        dc.MoveTo(sx, sy);
        dc.LineTo(sx, top);
        dc.MoveTo(right, sy);
        dc.LineTo(right, top);
        dc.Rectangle(right, top - kShadow, right + kShadow, sy - kShadow);
    }
}

// The grid lines' positions along one axis within [low, high] of the page (logical, from the page's
// edge), as the view's coordinates (page edge at `shift`).
std::vector<int> GridPositions(double spacing, double offset, int low, int high, int shift, int pageSize) {
    // Widening the range by one unit keeps a line that lies exactly on its border. Spacing 50,
    // offset 0 and a range of 0 to 200 with shift 0 give 50, 100, 150 and 200: the line on the
    // page's own edge is skipped. With offset 20 the first line is at 20.
    int first = static_cast<int>(std::trunc((std::max(low - shift - 1, 0) - offset) / spacing));
    if (offset == 0) first += 1;
    const int last = static_cast<int>(std::trunc((std::min(high - shift + 1, pageSize) - offset) / spacing));
    std::vector<int> out;
    // An empty range must not get here, since a negative count would become a huge size_t.
    if (last >= first) out.reserve(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
        out.push_back(static_cast<int>(std::trunc(i * spacing + offset)) + shift);
    return out;
}

double NonNegativeRemainder(double value, double spacing) {
    if (spacing <= 0) return 0;
    // fmod keeps the sign of the value: -30 with spacing 50 leaves -30, which becomes 20.
    double r = std::fmod(value, spacing);
    return r < 0 ? r + spacing : r;
}

}  // namespace

int DrawPageBorder(vh::DeviceContext& dc, vh::Rect& paint) {
    EraseCompletedSelection();
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetBkMode(TRANSPARENT);
    RefreshClientSizeLogical();
    PrepareViewDc(dc);

    const vh::Rect device = paint;
    paint = dc.DPtoLP(device);
    // With y upwards the converted top is the larger number. PlacePage and DrawGridDots need top
    // as the low end.
    if (paint.top > paint.bottom) std::swap(paint.top, paint.bottom);
    if (paint.left > paint.right) std::swap(paint.left, paint.right);
    const vh::Rect client = CurrentPageView() ? CurrentPageView()->ClientRect() : vh::Rect{};
    if (device.Width() <= 0 || device.Height() <= 0) {
        ShowViewCursor(g_viewCursor);
        return 0;
    }
    if (device == client) ShowViewCursor(IDC_WAIT);

    dc.SelectPen(DrawingPen(0));
    dc.SelectBrush(vh::BlackBrush());

    bool centredX = false, centredY = false;
    PlacePage(paint, centredX, centredY);
    // Only now, after a resize has moved the page into or out of the middle, do the bars learn where
    // it is drawn; set from the place before, a thumb at one end would show the page at the other.
    RefreshScrollBars();
    DrawOutline(dc, centredX, centredY);
    return 1;
}

void DrawGridDots(vh::DeviceContext& dc, const vh::Rect& paint) {
    if (g_gridShown || g_gridSnap) {
        // Also done for snapping with the grid hidden. A horizontal spacing of 10 with scales of 2
        // vertical and 4 horizontal gives 5.
        if (g_horizontalScale != 0) g_gridSpacing[1] = g_gridSpacing[0] * g_verticalScale / g_horizontalScale;
    }
    if (!g_gridShown) return;
    double sx = g_gridSpacing[0], sy = g_gridSpacing[1];
    double ox = NonNegativeRemainder(g_worldOffset[0], sx);
    double oy = NonNegativeRemainder(g_worldOffset[1], sy);
    WorldLengthToPaperCmZoomed(&sx, &sy);
    WorldLengthToPaperCmZoomed(&ox, &oy);
    // Written as negated comparisons so that a NaN is turned away too, before it reaches the
    // divisions and integer casts.
    if (!(sx >= kSmallestGridSpacingCm) || !(sy > 0)) return;
    // Centimetres to tenths of a millimetre, so the smallest spacing of 0.2 cm becomes 20 units.
    sx *= 100, sy *= 100, ox *= 100, oy *= 100;
    try {
        const std::vector<int> columns =
            GridPositions(sx, ox, paint.left, paint.right, g_scrollPosition[0], g_pageSizeLogical[0]);
        const std::vector<int> rows =
            GridPositions(sy, oy, paint.top, paint.bottom, g_scrollPosition[1], g_pageSizeLogical[1]);
        for (int y : rows) {
            for (int x : columns) dc.SetPixel(x, y, vh::Rgb(0, 0, 0));
        }
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
    }
    ShowViewCursor(g_viewCursor);
    g_backgroundErased = 0;
}

void PaintDrawingView(vh::DeviceContext& dc, const vh::Rect& dirty) {
    if (!g_viewWindow || g_printing) return;
    // A copy, because DrawPageBorder rewrites the rectangle into logical units for the steps after
    // it.
    vh::Rect paint = dirty;
    if (!DrawPageBorder(dc, paint)) return;
    ActiveProductTraits().DrawProblem(dc, paint, 1);
    DrawGridDots(dc, paint);
    g_pickRadius = kDefaultPickRadius;
}

}  // namespace vh::framework
