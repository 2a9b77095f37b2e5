/*
 * Lays lines of text out on a printed page and prints them one below the other. MeasureListPage
 * derives the margins, line height and tab stops from the page's own device context, and a
 * ListPrinter keeps a copy of that layout. Print and Skip both go through NextLine, which counts
 * the lines and turns the page once the count passes linesPerPage. Finish must follow the last
 * line, since NextLine ends a page only when another line needs room.
 */
#include "framework/listoutput/list_pages.h"

#include <algorithm>

#include "framework/printing/print_document.h"
#include "framework/printing/print_progress.h"

namespace vh::framework {
namespace {

// The text printers of the time wrote by default: a fixed-pitch face at 12 points.
constexpr int kListFontPoints = 12;
constexpr const char* kListFontFace = "Courier New";
// The text's margin from the paper's edge: half an inch.
constexpr int kListMarginDivisor = 2;

}  // namespace

void SelectListFont(vh::DeviceContext& dc) {
    vh::LogFont font;
    // A negative height asks for the character height without the internal leading; at 600 dpi it
    // is -(12 * 600 / 72) = -100.
    font.height = -(kListFontPoints * dc.Device().dpiY / 72);
    font.faceName = kListFontFace;
    dc.SelectFont(font);
}

ListPageLayout MeasureListPage(vh::DeviceContext& dc, int tabCount, const vh::PrinterPage& sheet) {
    SelectListFont(dc);
    const vh::TextMetrics metrics = dc.GetTextMetrics();
    ListPageLayout layout;
    layout.lineHeight = std::max(metrics.height + metrics.externalLeading, 1);
    const int width = dc.GetDeviceCaps(HORZRES), height = dc.GetDeviceCaps(VERTRES);
    // What the printer cannot reach lies evenly round its printable area; a PDF file reaches the edges.
    const int unprintableX = std::max(sheet.paper.cx - width, 0) / 2;
    const int unprintableY = std::max(sheet.paper.cy - height, 0) / 2;
    // Only what the printer does not already keep free is added: at 600 dpi with 100 unreachable
    // pixels on a side, 300 - 100 = 200. The upper limit leaves at least half the width for text.
    layout.margin.x = std::clamp(dc.Device().dpiX / kListMarginDivisor - unprintableX, 0, width / 4);
    layout.margin.y = std::clamp(dc.Device().dpiY / kListMarginDivisor - unprintableY, 0, height / 4);
    // One line is taken off because the first line starts a line height below the margin.
    layout.linesPerPage = std::max((height - 2 * layout.margin.y) / layout.lineHeight - 1, 1);
    const int across = width - 2 * layout.margin.x;
    for (int k = 1; k <= tabCount; ++k) layout.tabStops.push_back(k * (across / (tabCount + 1)));
    return layout;
}

int ListPageCount(int rows, const ListPageLayout& layout) {
    return (rows + 1) / layout.linesPerPage + 1;
}

bool ListPrinter::NextLine() {
    if (++line_ <= layout_.linesPerPage) return true;
    if (!vh::framework::EndPrintPage(dc_)) return false;
    vh::framework::AdvancePrintProgress();
    vh::DeviceContext* page = vh::framework::StartPrintPage(dc_);
    if (!page) return false;
    // The font was selected for the first page only, so the context of the new page gets it here.
    SelectListFont(*page);
    line_ = 1;
    return true;
}

bool ListPrinter::Print(const std::string& line) {
    if (!NextLine()) return false;
    // An empty line has used up its place in NextLine and needs no drawing.
    if (!line.empty())
        dc_.pageDc->TabbedTextOut(layout_.margin.x, layout_.margin.y + line_ * layout_.lineHeight, line,
                                  layout_.tabStops, layout_.margin.x);
    return true;
}

bool ListPrinter::Skip() {
    return NextLine();
}

bool ListPrinter::Finish() {
    return vh::framework::EndPrintPage(dc_);
}

}  // namespace vh::framework
