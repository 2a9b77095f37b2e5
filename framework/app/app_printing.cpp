/*
 * Connects the framework's printing to the program's windows and modes: it initializes set-up and
 * options, fills a PrintHost, and registers what happens once a print rectangle has been dragged.
 */
#include "framework/app/app_printing.h"

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/printing/drawing_print_dialog.h"
#include "framework/printing/print_host.h"
#include "framework/printing/print_options.h"
#include "framework/printing/printer_dc.h"

namespace vh::framework {

void InitDefinePrinting() {
    vh::framework::InitPrintSetup();
    vh::framework::InitPrintOptions();
    vh::framework::PrintHost host;
    // Both window pointers are copied as they are now, so the windows must exist before this runs.
    // The dialog slot changes later and is therefore reached through functions.
    host.frame = g_frameWindow;
    host.view = g_viewWindow;
    host.setToolDialog = [](vh::Window* dialog) { g_modelessDialog = dialog; };
    host.toolDialog = [] { return g_modelessDialog; };
    host.suspendViewPaint = [](bool printing) { g_printing = printing ? 1 : 0; };
    vh::framework::SetPrintHost(std::move(host));
    SetSelectionRectangleAction(kModePrintSelection, [] {
        // The corners are copied before the mode ends, so printing does not depend on what ending
        // it does to the drag globals.
        const float corners[4] = {g_dragStartWorld[0], g_dragStartWorld[1], g_dragEndWorld[0],
                                  g_dragEndWorld[1]};
        EndModeAndReleaseCapture();
        vh::framework::PrintSelectionArea(corners);
    });
}

}  // namespace vh::framework
