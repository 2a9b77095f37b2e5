/*
 * Turns the print set-up into job settings and asks the print service for the page they give. One
 * path fills a printer context for a job and remembers the printer's name; the other just measures
 * the printable page and remembers nothing. Both show the message for a failure themselves before
 * returning 0.
 */
#include "framework/printing/printer_dc.h"

#include <cmath>

#include "framework/core/messages.h"
#include "framework/page/page_state.h"

namespace vh::framework {

vh::PrintDialogRequest g_printSetup;

namespace {

std::string g_printerDeviceName;

vh::PrintJobSettings SettingsOf(const vh::PrintDialogRequest& setup) {
    vh::PrintJobSettings settings;
    settings.printer = setup.printer;
    settings.copies = setup.copies;
    settings.collate = setup.collate;
    settings.orientation = setup.orientation;
    settings.paperWidthMm = setup.paperWidthMm;
    settings.paperHeightMm = setup.paperHeightMm;
    return settings;
}

}  // namespace

void InitPrintSetup() {
    g_printSetup = vh::PrintDialogRequest{};
    g_printSetup.setupOnly = false;
}

int CreatePrinterDC(PrinterDC& out, vh::PrintDialogRequest& setup) {
    vh::PrintService& service = vh::ActivePrintService();
    // The default printer's name is written back to the set-up, so later calls with it stay on
    // that printer.
    if (setup.printer.empty()) setup.printer = service.DefaultPrinter();
    // Without any printer the PDF writer still serves a print to file.
    if (setup.printer.empty() && !setup.toFile) {
        ShowResourceMessage(MessageOwner(), kMsgNoActivePrinter);
        return 0;
    }
    if (setup.printer == vh::kPdfFilePrinter) setup.toFile = true;
    // Resetting the context drops any job and page it held, even when the measuring below then
    // fails.
    out = PrinterDC{};
    out.settings = SettingsOf(setup);
    if (setup.toFile) out.settings.outputFile = setup.outputFile;
    if (!service.MeasurePage(out.settings, out.page)) {
        ShowResourceMessage(MessageOwner(), kMsgCannotWriteToPrinter);
        return 0;
    }
    // Set after the page was measured, so a failed call leaves the earlier name.
    g_printerDeviceName = setup.printer;
    return 1;
}

int CreateDefaultPrinterDC(const std::string& deviceName, double* width, double* height, int pageUnits,
                           const vh::PrintDialogRequest* deviceMode) {
    vh::PrintService& service = vh::ActivePrintService();
    vh::PrintJobSettings settings;
    if (deviceMode) settings = SettingsOf(*deviceMode);
    // The set-up's own printer is replaced here: an empty device name means the default printer,
    // even when the set-up names another.
    settings.printer = deviceName.empty() ? service.DefaultPrinter() : deviceName;
    vh::PrinterPage page;
    if ((settings.printer.empty() && !(deviceMode && deviceMode->toFile)) ||
        !service.MeasurePage(settings, page)) {
        ShowResourceMessage(MessageOwner(), kMsgNoActivePrinter);
        return 0;
    }
    const vh::DeviceInfo& device = page.printable;
    // Pixels to 0.1 mm, as the printer's context in its metric mapping gives them.
    const double w = device.dpiX > 0 ? std::lround(device.widthPixels * 254.0 / device.dpiX) : 0;
    const double h = device.dpiY > 0 ? std::lround(device.heightPixels * 254.0 / device.dpiY) : 0;
    // 4960 pixels at 600 dpi round to 2100 tenths of a millimetre, which become 210 mm or about
    // 8.27 inches.
    const double factor = pageUnits == kPageUnitsInches ? 0.003937007874015748 : 0.1;
    *width = w * factor;
    *height = h * factor;
    return 1;
}

const std::string& PrinterDeviceName() {
    return g_printerDeviceName;
}

}  // namespace vh::framework
