#include "platform/chart/chart_output.h"

#include <cmath>

#include "platform/ui/clipboard.h"

namespace vh {
namespace {

void PaintOnWhite(const LineChart& chart, DeviceContext& dc, Size window) {
    const Rect area{0, 0, window.cx, window.cy};
    dc.FillRect(area, WhiteBrush());
    chart.Paint(dc, area);
}

}  // namespace

Rect PlaceGraphOnPage(Size graph, Size page) {
    if (graph.cx <= 0 || graph.cy <= 0 || page.cx <= 0 || page.cy <= 0) return Rect{};
    const double gw = graph.cx, gh = graph.cy, pw = page.cx, ph = page.cy;
    double width = pw, height = ph;
    if (gw / pw > gh / ph)
        height = std::lround(gh * pw / gw);  // wider than the page: the page's width
    else
        width = std::lround(gw * ph / gh);  // taller: the page's height
    const int left = static_cast<int>(std::lround((pw - width) * 0.5));
    const int top = static_cast<int>(std::lround((ph - height) * 0.5));
    return Rect{left, top, left + static_cast<int>(width), top + static_cast<int>(height)};
}

void PaintChartOnPage(const LineChart& chart, DeviceContext& dc, Size window, Size page) {
    const Rect placed = PlaceGraphOnPage(window, page);
    if (placed.Width() <= 0) return;
    // The graph is laid out in the window's pixels and scaled onto the page as a whole, so that texts,
    // marks and lines keep their size relative to the plot.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(window.cx, window.cy);
    dc.SetViewportExt(placed.Width(), placed.Height());
    dc.SetViewportOrg(placed.left, placed.top);
    PaintOnWhite(chart, dc, window);
}

bool PrintChart(const LineChart& chart, Size window, const PrintJobSettings& settings) {
    std::unique_ptr<PrintJob> job = ActivePrintService().StartDocument(settings);
    if (!job) return false;
    const DeviceInfo page = job->Page();
    const Size pageSize{page.widthPixels, page.heightPixels};
    DeviceContext* dc = PlaceGraphOnPage(window, pageSize).Width() > 0 ? job->StartPage() : nullptr;
    if (!dc) {
        job->Cancel();
        return false;
    }
    PaintChartOnPage(chart, *dc, window, pageSize);
    if (!job->EndPage()) {
        job->Cancel();
        return false;
    }
    return job->EndDocument();
}

bool CopyChart(const LineChart& chart, Size window) {
    return ActiveClipboard().PutPicture(window.cx, window.cy,
                                        [&](DeviceContext& dc) { PaintOnWhite(chart, dc, window); });
}

}  // namespace vh
