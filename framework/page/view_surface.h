#pragma once
// What the page machinery needs of the drawing view: its client area, its screen, the cursor, repaints
// and scrolling. The view installs itself with SetPageView; without one, conversions use a 96 dots per
// inch screen with an empty client area and nothing is repainted.
#include <functional>
#include <memory>

#include "platform/gdi/device_context.h"

namespace vh::framework {

class PageView {
  public:
    virtual ~PageView();
    virtual vh::Rect ClientRect() = 0;  // device pixels, left and top 0
    virtual vh::DeviceInfo Screen() = 0;
    // Runs draw with a fresh device context on the view, for feedback drawn outside a paint; does
    // nothing when the view has no surface to draw on.
    virtual void WithDc(const std::function<void(vh::DeviceContext&)>& draw) = 0;
    // Best effort: does nothing where the display forbids it.
    virtual void MoveCursorTo(vh::Point client) = 0;
    virtual void Invalidate(bool erase) = 0;
    // Only the area (device pixels) waits for its paint; a view that cannot tell repaints everything.
    virtual void InvalidateArea(const vh::Rect&) { Invalidate(true); }
    virtual void Update() = 0;
    // Moves the client area's pixels by (dx, dy), erasing and invalidating the uncovered strip.
    virtual void ScrollClient(int dx, int dy) = 0;
    virtual bool HasScrollBar(bool vertical) = 0;
    // Around a scroll: the Modify Objects frame is erased before and drawn again after.
    virtual void BeforeScroll() {}
    virtual void AfterScroll() {}
    // A drawing setting changed by a dialog: the problem is to be saved.
    virtual void MarkModified() {}
};

void SetPageView(PageView* view);
PageView* CurrentPageView();

// The view's context as every user of logical coordinates prepares it: 0.1 mm units with y up and the
// window origin (0, client height - page height).
void PrepareViewDc(vh::DeviceContext& dc);

// A device context with the view's screen for conversions only, prepared or plain 0.1 mm.
std::unique_ptr<vh::DeviceContext> ViewConversionDc(bool prepared);

// The same measuring text with the screen's fonts (the display's font service): text layout measured
// on it is the same on the screen, in print and in a metafile.
std::unique_ptr<vh::DeviceContext> ViewMeasuringDc(bool prepared);

// A device point converted on a plain 0.1 mm context of the view (no window origin).
vh::Point ViewDeviceToLogicalUnprepared(vh::Point device);

// g_clientWidthLogical and g_clientHeightLogical from the view's client rectangle.
void RefreshClientSizeLogical();

// The client rectangle in view logical units (prepared context).
vh::Rect ClientRectLogical();

// Moves the cursor onto a view-form page point (through a prepared context).
void MoveCursorToPagePoint(vh::Point page);

}  // namespace vh::framework
