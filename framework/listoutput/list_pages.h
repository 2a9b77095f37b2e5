#pragma once
// Lines of text on printer pages: the line height of the printer's font, the lines a page holds, the
// tab stops, and the printing of lines page after page.
#include <string>
#include <vector>

#include "framework/printing/printer_dc.h"

namespace vh::framework {

struct ListPageLayout {
    int lineHeight = 1;
    int linesPerPage = 1;
    std::vector<int> tabStops;  // device pixels from the left margin
    vh::Point margin;           // of the text from the printable area's corner, device pixels
};

// Selects the printer's text font into the page.
void SelectListFont(vh::DeviceContext& dc);
// The layout of a page for a first line with the given number of tab characters (tabs stops at equal
// distances across the page). The text keeps half an inch from the paper's edges; a sheet whose
// printable area falls short of the edges already keeps part of it.
ListPageLayout MeasureListPage(vh::DeviceContext& dc, int tabCount, const vh::PrinterPage& sheet);
// The sheets the progress dialog counts for that many rows.
int ListPageCount(int rows, const ListPageLayout& layout);

// One printed line after another from the top of the page (the first at one line height), a new page
// when a line would not fit. The first page is already started. False when the printer failed or the
// user cancelled.
class ListPrinter {
  public:
    ListPrinter(vh::framework::PrinterDC& dc, const ListPageLayout& layout) : dc_(dc), layout_(layout) {}
    bool Print(const std::string& line);
    // Leaves an empty line.
    bool Skip();
    // Ends the last page.
    bool Finish();

  private:
    bool NextLine();
    vh::framework::PrinterDC& dc_;
    ListPageLayout layout_;
    int line_ = 0;
};

}  // namespace vh::framework
