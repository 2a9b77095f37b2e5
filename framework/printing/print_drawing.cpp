#include "framework/printing/print_drawing.h"

#include <algorithm>
#include <cmath>

#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/printing/print_document.h"
#include "framework/printing/print_host.h"
#include "framework/printing/print_options.h"
#include "framework/printing/print_progress.h"
#include "framework/printing/print_tiling.h"
#include "framework/product/product_traits.h"
#include "platform/ui/window.h"

namespace vh::framework {
namespace {

int PixelsToLogical(int pixels, int dpi) {
    return dpi > 0 ? static_cast<int>(std::lround(pixels * 254.0 / dpi)) : 0;
}

// The zoom of the page machinery, switched for the time of a job and put back with the scroll position.
class PrintZoom {
  public:
    explicit PrintZoom(float zoom) : zoom_(g_zoom), scroll_{g_scrollPosition[0], g_scrollPosition[1]} {
        g_zoom = zoom;
        UpdatePageMapping();
    }
    ~PrintZoom() {
        g_zoom = zoom_;
        UpdatePageMapping();
        g_scrollPosition[0] = scroll_[0];
        g_scrollPosition[1] = scroll_[1];
    }

  private:
    float zoom_;
    int scroll_[2];
};

void DrawSheet(vh::DeviceContext& dc, const PrintSheet& sheet) {
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetBkMode(TRANSPARENT);
    dc.SetWindowOrg(sheet.origin.x, sheet.origin.y);
    vh::Rect device = dc.LPtoDP(sheet.clip);
    if (device.top > device.bottom) std::swap(device.top, device.bottom);
    if (device.left > device.right) std::swap(device.left, device.right);
    dc.SelectClipRect(&device);
    ActiveProductTraits().DrawProblem(dc, sheet.clip, 0);
    dc.SelectClipRect(nullptr);
}

}  // namespace

vh::Size PrintSheetSize(const vh::PrinterPage& page) {
    const vh::DeviceInfo& d = page.printable;
    const int width =
        std::min(PixelsToLogical(page.paper.cx, d.dpiX), PixelsToLogical(d.widthPixels, d.dpiX));
    const int height =
        std::min(PixelsToLogical(page.paper.cy, d.dpiY), PixelsToLogical(d.heightPixels, d.dpiY));
    return vh::Size{width, -height};
}

bool PrintDrawingPages(PrinterDC& dc, int sheetWidth, int sheetHeight) {
    const vh::Point p1 = WorldToPage(g_printArea[0], g_printArea[1], 0);
    const vh::Point p2 = WorldToPage(g_printArea[2], g_printArea[3], 0);
    const std::vector<PrintSheet> sheets = TilePrintArea(p1, p2, sheetWidth, sheetHeight);
    for (const PrintSheet& sheet : sheets) {
        vh::DeviceContext* page = StartPrintPage(dc);
        if (!page) return false;
        DrawSheet(*page, sheet);
        if (!EndPrintPage(dc)) return false;
        AdvancePrintProgress();
        if (sheet.endsRow && g_printCancelled) return false;
    }
    return true;
}

int PrintDrawing(vh::PrintDialogRequest& setup) {
    g_printCancelled = 0;
    PrinterDC dc;
    if (!CreatePrinterDC(dc, setup)) return 0;
    const vh::Size sheet = PrintSheetSize(dc.page);
    if (sheet.cx <= 0 || sheet.cy >= 0) {
        ShowResourceMessage(MessageOwner(), kMsgCannotWriteToPrinter);
        return 0;
    }
    {
        const PrintZoom atPrintZoom(g_printZoom);
        const vh::Point p1 = WorldToPage(g_printArea[0], g_printArea[1], 0);
        const vh::Point p2 = WorldToPage(g_printArea[2], g_printArea[3], 0);
        if (p1.x == p2.x || p1.y == p2.y) {
            g_printPageCount = 0;
            return 0;
        }
        g_printPageCount = CountPrintSheets(p2.x - p1.x, p2.y - p1.y, sheet.cx, sheet.cy);
    }
    const PrintHost& host = ActivePrintHost();
    if (!StartPrintDocument(dc, setup, setup.owner, host.frame)) return 0;
    {
        const PrintZoom atPrintZoom(g_printZoom);
        if (host.suspendViewPaint) host.suspendViewPaint(true);
        PrintDrawingPages(dc, sheet.cx, sheet.cy);
        if (host.suspendViewPaint) host.suspendViewPaint(false);
    }
    const int printed = FinishPrintDocument(dc);
    if (host.view) vh::InvalidateRect(host.view);
    return printed;
}

}  // namespace vh::framework
