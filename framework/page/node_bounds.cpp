/*
 * Works out the device rectangles that node symbols and their numbers cover. Sizes are built in
 * logical units on a prepared context, then converted to device units, where the rectangles are
 * united. Both public functions go through the same measuring helper, so single and grouped nodes
 * get the same margins.
 */
#include "framework/page/node_bounds.h"

#include <algorithm>
#include <cmath>

#include "framework/page/view_surface.h"
#include "platform/base/format.h"

namespace vh::framework {

namespace {

TextBlockMeasure g_measure;

// Runs measure on a prepared context of the view: the screen's own when the view has one.
void OnMeasuringDc(const std::function<void(vh::DeviceContext&)>& measure) {
    // Set inside the callback, so the fallback context is used both when there is no view and when
    // WithDc does not run the callback.
    bool done = false;
    if (PageView* view = CurrentPageView()) {
        view->WithDc([&](vh::DeviceContext& dc) {
            PrepareViewDc(dc);
            measure(dc);
            done = true;
        });
    }
    if (!done) measure(*ViewConversionDc(true));
}

vh::Rect LabelRectOn(vh::DeviceContext& dc, vh::Point page, int number, const NodeLabelStyle& style) {
    // The symbol's half size follows the zoom within limits: zoom 1 gives 7, zoom 3 is cut from 21
    // to 15, and zoom 0.5 is raised from 3 to 5.
    int d = std::clamp(static_cast<int>(std::trunc(g_zoom * 7.0f)), 5, 15);
    vh::Size extent;
    int overhang = 0;
    if (style.numbersShown) {
        vh::LogFont font = style.font;
        float inches = style.numberPointSize / 72;
        font.height = PageLengthToLogical(kUnitsInches, inches, inches).cx;
        // The font must be selected before measuring, since the extent depends on it.
        dc.SelectFont(font);
        std::string text = vh::Format("%d", number);
        if (g_measure)
            overhang = g_measure(dc, text, &extent);
        else
            extent = dc.GetTextExtent(text);
    }
    // Logical y grows upwards here, so top is the larger value. Without a number, d = 7 at (100,
    // 100) gives 83 to 117 on both axes.
    vh::Rect logical{page.x - std::max(overhang, 0) - d - 10, page.y + std::max(extent.cy, 0) + d + 10,
                     page.x + std::max(extent.cx - overhang, 0) + d + 10, page.y - d - 10};
    return dc.LPtoDP(logical);
}

vh::Rect United(const vh::Rect& a, const vh::Rect& b) {
    return vh::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

}  // namespace

void SetTextBlockMeasure(TextBlockMeasure measure) {
    g_measure = std::move(measure);
}

vh::Rect NodeLabelRectAt(vh::Point page, int number, const NodeLabelStyle& style) {
    vh::Rect rect;
    OnMeasuringDc([&](vh::DeviceContext& dc) { rect = LabelRectOn(dc, page, number, style); });
    return rect;
}

vh::Rect NodesLabelBounds(const std::vector<vh::Point>& pages, const std::vector<int>& numbers,
                          const NodeLabelStyle& style) {
    if (pages.empty()) return vh::Rect{};
    int minX = pages[0].x, maxX = pages[0].x, minY = pages[0].y, maxY = pages[0].y;
    for (vh::Point p : pages) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (minY == maxY) minY -= 10;
    if (minX == maxX) maxX += 10;
    vh::Rect bounds;
    // one context for all the labels: a selection may hold thousands of nodes
    OnMeasuringDc([&](vh::DeviceContext& dc) {
        bounds = dc.LPtoDP(vh::Rect{minX, maxY, maxX, minY});
        // Stops at the shorter list, so a position without a number adds no label rectangle.
        for (std::size_t i = 0; i < pages.size() && i < numbers.size(); ++i)
            bounds = United(bounds, LabelRectOn(dc, pages[i], numbers[i], style));
    });
    return bounds;
}

}  // namespace vh::framework
