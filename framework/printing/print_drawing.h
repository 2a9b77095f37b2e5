#pragma once
// The drawing printed at the print zoom over as many sheets as its area needs.
#include "framework/printing/printer_dc.h"

namespace vh::framework {

// Prints g_printArea at g_printZoom on the printer of the set-up. 1 when the job was printed; 0 when
// nothing was printed (no printer, an area of no width or height, the print-to-file dialog cancelled),
// the user cancelled it, or the printer failed (message 1077).
int PrintDrawing(vh::PrintDialogRequest& setup);

// The sheets of the area at the print zoom (already the view's zoom), sheet height negative. False when
// the printer failed or the user cancelled.
bool PrintDrawingPages(PrinterDC& dc, int sheetWidth, int sheetHeight);

// The sheet of the printer in logical units (0.1 mm): the smaller of the paper and the printable area,
// the height negative.
vh::Size PrintSheetSize(const vh::PrinterPage& page);

}  // namespace vh::framework
