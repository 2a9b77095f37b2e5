/*
 * Keeps the one installed view and builds a new device context from its screen for each conversion
 * or measurement. Prepared contexts take their window origin from the client height and page
 * height globals, so RefreshClientSizeLogical has to run after the client area changes and before
 * prepared conversions.
 */
#include "framework/page/view_surface.h"

#include "framework/page/page_state.h"
#include "platform/gdi/font_service.h"
#include "platform/gdi/recording_dc.h"

namespace vh::framework {

namespace {

// Not owned. PageView's destructor does not clear it, so the installer must call
// SetPageView(nullptr) before the view goes away.
PageView* g_pageView = nullptr;

vh::DeviceInfo ViewScreen() {
    if (g_pageView) return g_pageView->Screen();
    return vh::DeviceInfo{0, 0, vh::kScreenDotsPerInch, vh::kScreenDotsPerInch};
}

}  // namespace

PageView::~PageView() = default;

void SetPageView(PageView* view) {
    g_pageView = view;
}
PageView* CurrentPageView() {
    return g_pageView;
}

void PrepareViewDc(vh::DeviceContext& dc) {
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetWindowOrg(0, g_clientHeightLogical - g_pageSizeLogical[1]);
}

std::unique_ptr<vh::DeviceContext> ViewConversionDc(bool prepared) {
    auto dc = std::make_unique<vh::RecordingDc>(ViewScreen());
    dc->SetMapMode(MM_LOMETRIC);
    if (prepared) PrepareViewDc(*dc);
    return dc;
}

std::unique_ptr<vh::DeviceContext> ViewMeasuringDc(bool prepared) {
    auto dc = vh::CreateMeasuringDc(ViewScreen());
    dc->SetMapMode(MM_LOMETRIC);
    if (prepared) PrepareViewDc(*dc);
    return dc;
}

vh::Point ViewDeviceToLogicalUnprepared(vh::Point device) {
    return ViewConversionDc(false)->DPtoLP(device);
}

void RefreshClientSizeLogical() {
    vh::Rect client = g_pageView ? g_pageView->ClientRect() : vh::Rect{};
    // Measured without a window origin, because the prepared origin is itself computed from the
    // height being set here.
    vh::Point corner = ViewDeviceToLogicalUnprepared(vh::Point{client.right, client.bottom});
    g_clientWidthLogical = corner.x;
    // The y axis runs up, so the bottom edge converts to a negative y: at 96 dots per inch, 96
    // pixels down give about -254 and a height of 254.
    g_clientHeightLogical = -corner.y;
}

vh::Rect ClientRectLogical() {
    vh::Rect client = g_pageView ? g_pageView->ClientRect() : vh::Rect{};
    return ViewConversionDc(true)->DPtoLP(client);
}

void MoveCursorToPagePoint(vh::Point page) {
    if (!g_pageView) return;
    g_pageView->MoveCursorTo(ViewConversionDc(true)->LPtoDP(page));
}

}  // namespace vh::framework
