#pragma once
// The printer a job prints on, taken from the print set-up the Print dialog keeps for the program's
// run, and the default printer's printable page.
#include <memory>
#include <string>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/print_service.h"

namespace vh::framework {

constexpr int kMsgNoActivePrinter = 1076;
constexpr int kMsgCannotWriteToPrinter = 1077;

// The program's print set-up: the printer, its paper and the other answers of the Print dialog stay
// chosen from one print to the next.
extern vh::PrintDialogRequest g_printSetup;
// The first problem reset of the program's run: no printer chosen yet, one copy.
void InitPrintSetup();

// A printer context: the settings of the job, the sheet it prints on and, once its document has started
// (print_document.h), the job with the page in progress.
struct PrinterDC {
    vh::PrintJobSettings settings;
    vh::PrinterPage page;
    std::unique_ptr<vh::PrintJob> job;
    vh::DeviceContext* pageDc = nullptr;
};

// The printer of the set-up, the default printer when it names none: 1, or 0 after message 1076 "No
// active printer found." (no printer at all, and no print to file) or 1077 "Cannot write to printer."
// (the printer cannot be asked for its sheet). Keeps the printer's name for the progress dialog.
int CreatePrinterDC(PrinterDC& out, vh::PrintDialogRequest& setup);

// The printable page of a printer (the default printer when the name is empty, with its own paper unless
// a set-up is given): width and height in inches for page units 5, else in millimetres. 0 after message
// 1076 when there is no printer or it cannot be asked.
int CreateDefaultPrinterDC(const std::string& deviceName, double* width, double* height, int pageUnits,
                           const vh::PrintDialogRequest* deviceMode = nullptr);

// The printer's name as the last printer context kept it.
const std::string& PrinterDeviceName();

}  // namespace vh::framework
