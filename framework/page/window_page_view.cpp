/*
 * Forwards the page machinery's requests to a window; with a null window the requests do nothing
 * and the client area is empty. Scroll bars are the exception, as they are decided from the page
 * state globals alone.
 */
#include "framework/page/window_page_view.h"

#include "framework/page/page_state.h"
#include "platform/ui/window.h"

namespace vh::framework {

vh::Rect WindowPageView::ClientRect() {
    return view_ ? view_->ClientRect() : vh::Rect{};
}

vh::DeviceInfo WindowPageView::Screen() {
    vh::Rect client = ClientRect();
    // The device size reported is that of the client area, not of the whole display.
    return vh::DeviceInfo{client.Width(), client.Height(), vh::kScreenDotsPerInch, vh::kScreenDotsPerInch};
}

void WindowPageView::WithDc(const std::function<void(vh::DeviceContext&)>& draw) {
    if (view_) vh::WithWindowDC(view_, draw);
}

void WindowPageView::MoveCursorTo(vh::Point client) {
    if (view_) vh::SetCursorPos(view_, client);
}

void WindowPageView::Invalidate(bool) {
    // A null rectangle marks the whole client area; the erase argument has no effect here.
    if (view_) vh::InvalidateRect(view_, nullptr);
}

void WindowPageView::InvalidateArea(const vh::Rect& device) {
    if (view_) vh::InvalidateRect(view_, &device);
}

void WindowPageView::Update() {
    if (view_) vh::UpdateWindow(view_);
}

void WindowPageView::ScrollClient(int dx, int dy) {
    if (view_) vh::ScrollWindow(view_, dx, dy);
}

bool WindowPageView::HasScrollBar(bool vertical) {
    // Needs the logical client size to be current. A page exactly as large as the client area gets
    // no bar.
    return vertical ? g_pageSizeLogical[1] > g_clientHeightLogical
                    : g_pageSizeLogical[0] > g_clientWidthLogical;
}

}  // namespace vh::framework
