#pragma once
// The Print dialog of the drawing (template 1000): the printer's controls with the zoom (Custom, Default,
// Fit to Page), the live count of sheets and the area (All, Custom, Window) the hook keeps consistent,
// and the commands that open it: File/Print and the end of Print Selection.
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int kDrawingPrintDialog = 1000;
constexpr int kPrintZoomEdit = 330;
constexpr int kPrintPageCountText = 272;
constexpr int kPrintFitButton = 1007;
constexpr int kPrintDefaultButton = 1008;
constexpr int kPrintCustomZoomButton = 1009;
constexpr int kPrintAreaAllButton = 520;
constexpr int kPrintAreaWindowButton = 521;
constexpr int kPrintAreaCustomButton = 1006;
constexpr int kPrintLowerLeftX = 500;
constexpr int kPrintLowerLeftY = 501;
constexpr int kPrintUpperRightX = 504;
constexpr int kPrintUpperRightY = 505;
constexpr int kMsgRemeasurePrinter = 3130;
constexpr int kMsgNothingToPrint = 1760;

vh::LRESULT PrintDialogHook(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// The zoom at which the area of the edits fits one sheet (fit) or the view's zoom (default), as the
// whole percentage the zoom edit shows, and the sheets it takes. With display the edit and the count
// show them. Outputs stay as they were for an area of no width or height.
void ComputePrintZoomAndPages(vh::Window* dialog, bool fit, double* zoom, int* pages, bool display);
// The count of sheets for the typed zoom and area, "ERR" when there is none.
void UpdatePrintPageCount(vh::Window* dialog);
// The printable size of the chosen printer, the window's and the objects' extents. 0 when the printer
// cannot be asked (the dialog then cancels itself).
int MeasurePrintAreas(vh::Window* dialog);

// File/Print: "Nothing to print." without objects; else the Print dialog for all objects and, on OK, the
// job. 1 when a job was printed.
int PrintDrawingCommand();
// Print Selection's rectangle (g_dragStartWorld to g_dragEndWorld when one was drawn, else all
// objects): the Print dialog for that area and, on OK, the job. Nothing without objects.
int PrintSelectionArea(const float* corners);

}  // namespace vh::framework
