#include "framework/listoutput/list_pages.h"

#include <algorithm>

#include "framework/printing/print_document.h"
#include "framework/printing/print_progress.h"

namespace vh::framework {
namespace {

// The text printers of the time wrote by default: a fixed-pitch face at 12 points.
constexpr int kListFontPoints = 12;
constexpr const char* kListFontFace = "Courier New";

}  // namespace

void SelectListFont(vh::DeviceContext& dc) {
    vh::LogFont font;
    font.height = -(kListFontPoints * dc.Device().dpiY / 72);
    font.faceName = kListFontFace;
    dc.SelectFont(font);
}

ListPageLayout MeasureListPage(vh::DeviceContext& dc, int tabCount) {
    SelectListFont(dc);
    const vh::TextMetrics metrics = dc.GetTextMetrics();
    ListPageLayout layout;
    layout.lineHeight = std::max(metrics.height + metrics.externalLeading, 1);
    layout.linesPerPage = std::max(dc.GetDeviceCaps(VERTRES) / layout.lineHeight - 1, 1);
    const int width = dc.GetDeviceCaps(HORZRES);
    for (int k = 1; k <= tabCount; ++k) layout.tabStops.push_back(k * (width / (tabCount + 1)));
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
    SelectListFont(*page);
    line_ = 1;
    return true;
}

bool ListPrinter::Print(const std::string& line) {
    if (!NextLine()) return false;
    if (!line.empty()) dc_.pageDc->TabbedTextOut(0, line_ * layout_.lineHeight, line, layout_.tabStops, 0);
    return true;
}

bool ListPrinter::Skip() {
    return NextLine();
}

bool ListPrinter::Finish() {
    return vh::framework::EndPrintPage(dc_);
}

}  // namespace vh::framework
