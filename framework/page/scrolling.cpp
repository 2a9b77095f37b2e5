/*
 * Turns scroll-bar requests and keys into a new g_scrollPosition and brings the view into line
 * with it. HandleViewScrollKey passes a key on to one of the two ScrollView functions, which work
 * out a position, clamp it to the page and give it to ApplyScroll. Thumb requests are first
 * converted through g_scrollMapping, so its records must match the current page and client sizes
 * by then; FillScrollMappings sees to that for those not frozen.
 */
#include "framework/page/scrolling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

namespace vh::framework {

ScrollMapping g_scrollMapping[2];

namespace {

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

int Thumb(unsigned request) {
    return static_cast<int>((request >> 16) & 0xFFFF);
}

// Rounds the new position to whole device pixels, then moves the pixels already drawn or repaints.
void RedrawAfterScroll(vh::Point old) {
    // The global already holds the new position, which is why the old one is passed in. Both are
    // rounded through device pixels so that the shift is a whole number of pixels and moved
    // content lines up with newly painted content. The rounded position is stored even when there
    // is no view.
    PageView* view = CurrentPageView();
    auto dc = ViewConversionDc(true);
    vh::Point wanted{g_scrollPosition[0], g_scrollPosition[1]};
    vh::Point now = dc->DPtoLP(dc->LPtoDP(wanted));
    vh::Point before = dc->DPtoLP(dc->LPtoDP(old));
    g_scrollPosition[0] = now.x;
    g_scrollPosition[1] = now.y;
    vh::Point a = dc->LPtoDP(now);
    vh::Point b = dc->LPtoDP(before);
    if (!view) return;
    int moveX = std::abs(now.x - before.x);
    int moveY = std::abs(now.y - before.y);
    // Once less than about a line of the old picture would remain, everything is repainted: a
    // client 1500 wide does so from a move of 1400.
    if (moveX >= g_clientWidthLogical - kScrollLine || moveY >= g_clientHeightLogical - kScrollLine) {
        view->Invalidate(true);
    } else {
        view->ScrollClient(a.x - b.x, a.y - b.y);
    }
    view->Update();
}

void ApplyScroll(int axis, int value) {
    vh::Point old{g_scrollPosition[0], g_scrollPosition[1]};
    if (value == g_scrollPosition[axis]) return;
    PageView* view = CurrentPageView();
    // The view is told before the position changes and again after the redraw; an unchanged
    // position triggers neither call.
    if (view) view->BeforeScroll();
    g_scrollPosition[axis] = value;
    RedrawAfterScroll(old);
    if (view) view->AfterScroll();
}

void FillOne(ScrollMapping& r, int pageSize, int clientSize, bool vertical) {
    if (r.frozen) return;
    r.lowLogical = 0;
    r.lowPosition = 0;
    // A page of 2100 in a client of 1500 gives a range of 600, which the horizontal bar uses one
    // to one and the vertical bar spreads over 0 to 32767. A page that fits gives 0.
    r.highLogical = std::max(pageSize - clientSize, 0);
    if (vertical || r.highLogical > 0x7FFF)
        r.highPosition = 0x7FFF;
    else
        r.highPosition = static_cast<std::int16_t>(r.highLogical);
}

}  // namespace

void FillScrollMappings() {
    FillOne(g_scrollMapping[kHorizontalBar], g_pageSizeLogical[0], g_clientWidthLogical, false);
    FillOne(g_scrollMapping[kVerticalBar], g_pageSizeLogical[1], g_clientHeightLogical, true);
}

int ScrollPositionToLogical(const ScrollMapping& r, int position) {
    double p = static_cast<std::uint16_t>(position);
    if (r.highPosition == r.highLogical && r.lowPosition == r.lowLogical) return static_cast<int>(p);
    // a record whose positions do not span anything cannot be divided by
    if (r.highPosition == r.lowPosition) return r.lowLogical;
    // With 600 logical units over 32767 positions, position 16384 gives 300.009, truncated to 300.
    double f = (p - r.lowPosition) / (r.highPosition - r.lowPosition) *
                   (static_cast<double>(r.highLogical) - r.lowLogical) +
               r.lowLogical;
    return static_cast<int>(std::trunc(f));
}

std::int16_t ScrollLogicalToPosition(const ScrollMapping& r, int logical) {
    // Compared as unsigned, a negative distance counts as huge and also returns the highest
    // position.
    if (static_cast<std::uint32_t>(logical) > static_cast<std::uint32_t>(r.highLogical))
        return r.highPosition;
    if (r.highPosition == r.highLogical && r.lowPosition == r.lowLogical)
        return static_cast<std::int16_t>(logical);
    // Avoids dividing by zero when the page fits and the range is empty.
    if (r.highLogical == r.lowLogical) return 0;
    double f = (static_cast<double>(logical) - r.lowLogical) /
                   (static_cast<double>(r.highLogical) - r.lowLogical) * (r.highPosition - r.lowPosition) +
               r.lowPosition;
    return static_cast<std::int16_t>(std::trunc(f));
}

void ScrollViewVertically(unsigned request, int amount) {
    int h = g_clientHeightLogical;
    int bigH = g_pageSizeLogical[1];
    if (h >= bigH) return;
    // The position runs from h - 2 * bigH at the top to -bigH at the bottom: -2700 to -2100 for a
    // client of 1500 on a page of 2100. A thumb distance of 0 therefore becomes -2700, and 600
    // becomes -2100.
    int lo = h - 2 * bigH;
    int hi = -bigH;
    int y = g_scrollPosition[1];
    unsigned code = request & 0xFFFF;
    switch (code) {
        case SB_LINEUP:
            y -= kScrollLine;
            break;
        case SB_LINEDOWN:
            y += kScrollLine;
            break;
        case SB_PAGEUP:
            y -= h - kScrollLine;
            break;
        case SB_PAGEDOWN:
            y += h - kScrollLine;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            ScrollMapping& r = g_scrollMapping[kVerticalBar];
            r.trackedPosition = static_cast<std::int16_t>(Thumb(request));
            r.trackedLogical = ScrollPositionToLogical(r, Thumb(request));
            y = r.trackedLogical - 2 * bigH + h;
            break;
        }
        case SB_TOP:
            y = lo;
            break;
        case SB_BOTTOM:
            y = hi;
            break;
        case kScrollBySilently:
            // Bypasses ApplyScroll, so the view is not notified and the position is clamped but
            // not rounded to pixels.
            g_scrollPosition[1] = Clamp(y - amount, lo, hi);
            return;
        default:
            return;
    }
    ApplyScroll(1, Clamp(y, lo, hi));
}

void ScrollViewHorizontally(unsigned request, int amount) {
    int w = g_clientWidthLogical;
    int bigW = g_pageSizeLogical[0];
    if (w >= bigW) return;
    // Here the position falls from 0 at the left edge to w - bigW at the right, so the signs are
    // the reverse of the vertical ones.
    int lo = w - bigW;
    int hi = 0;
    int x = g_scrollPosition[0];
    unsigned code = request & 0xFFFF;
    switch (code) {
        case kScrollLineLeft:
            x += kScrollLine;
            break;
        case kScrollLineRight:
            x -= kScrollLine;
            break;
        case kScrollPageLeft:
            x += w - kScrollLine;
            break;
        case kScrollPageRight:
            x -= w - kScrollLine;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            ScrollMapping& r = g_scrollMapping[kHorizontalBar];
            r.trackedPosition = static_cast<std::int16_t>(Thumb(request));
            r.trackedLogical = ScrollPositionToLogical(r, Thumb(request));
            x = -r.trackedLogical;
            break;
        }
        case kScrollLeftEnd:
            x = hi;
            break;
        case kScrollRightEnd:
            x = lo;
            break;
        case kScrollBySilently:
            g_scrollPosition[0] = Clamp(x - amount, lo, hi);
            return;
        default:
            return;
    }
    ApplyScroll(0, Clamp(x, lo, hi));
}

bool HandleViewScrollKey(int virtualKey, bool ctrlDown) {
    struct KeyRequest {
        int key;
        bool vertical;  // without Ctrl
        bool ctrlSwitches;
        unsigned request;
    };
    static constexpr KeyRequest kKeys[] = {
        {33, true, true, SB_PAGEUP},          {34, true, true, SB_PAGEDOWN},
        {35, true, true, SB_BOTTOM},          {36, true, true, SB_TOP},
        {37, false, false, kScrollLineLeft},  {38, true, false, SB_LINEUP},
        {39, false, false, kScrollLineRight}, {40, true, false, SB_LINEDOWN},
    };
    for (const KeyRequest& k : kKeys) {
        if (k.key != virtualKey) continue;
        // Ctrl can keep the same request because both bars share the codes: SB_PAGEUP sent to the
        // horizontal function means page left. The arrow keys ignore Ctrl.
        bool vertical = k.ctrlSwitches && ctrlDown ? false : k.vertical;
        PageView* view = CurrentPageView();
        // The key still counts as handled when the view lacks that bar.
        if (view && !view->HasScrollBar(vertical)) return true;
        if (vertical)
            ScrollViewVertically(k.request, 0);
        else
            ScrollViewHorizontally(k.request, 0);
        return true;
    }
    return false;
}

}  // namespace vh::framework
