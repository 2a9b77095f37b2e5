#pragma once
// The function editor's graph printed as one page centred on the paper: on the document of a list
// print, or as a job of its own with the standard Print dialog.
#include <functional>

#include "framework/printing/printer_dc.h"

namespace vh::framework {

// What the graph window lends the page while it is open.
struct FunctionGraphSource {
    vh::Window* window = nullptr;  // the graph window; none: nothing to print
    vh::Size size;                 // its client area in page units (0.1 mm)
    // Draws the graph on a context set to 0.1 mm with the graph's upper-left corner at the origin.
    std::function<void(vh::DeviceContext& dc, vh::Size size)> draw;
    // Shows or hides the graph's selected-point marker; returns whether it was shown.
    std::function<bool(bool shown)> showSelectedMarker;
};
// The graph window installs itself when it opens and clears the source (a default one) when it closes.
void SetFunctionGraphSource(FunctionGraphSource source);

// 1 after printing the graph's page, 0 when nothing was printed (no graph window, the Print dialog
// cancelled, the printer failed or the user cancelled). With a printer context the page joins its
// document; without one the page is a job of its own.
int PrintFunctionGraphPage(PrinterDC* dc);

}  // namespace vh::framework
