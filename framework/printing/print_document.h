#pragma once
// A document on the printer: its start (the program's title as its name, the file of a print to file,
// the progress dialog), its pages, and its end. A job the user cancelled is abandoned, never completed;
// a page the printer refuses ends the job with "Cannot write to printer." and the print fails.
#include "framework/printing/printer_dc.h"

namespace vh::framework {

// The document's name: the program's title, at most 31 characters.
std::string PrintDocumentName();

// Asks for the file of a print to file ("Print To File", printer files); empty when cancelled.
std::string AskPrintToFilePath(vh::Window* owner);

// Starts the document of the printer context: a print to file without a file named yet asks for one
// (cancel: 0, nothing shown); the job's start failing shows message 1077 and gives 0. Then the progress
// dialog opens, owned by progressOwner. 1 when the document runs.
int StartPrintDocument(PrinterDC& dc, const vh::PrintDialogRequest& setup, vh::Window* fileOwner,
                       vh::Window* progressOwner);

// The page's device context, null when the printer refuses it.
vh::DeviceContext* StartPrintPage(PrinterDC& dc);
// Ends the page and lets the program answer (the abort procedure). False when the printer refused the
// page or the user cancelled the job.
bool EndPrintPage(PrinterDC& dc);

// Ends the document: abandoned when cancelled or when a page failed, else completed. Closes the
// progress dialog. 1 when the document was printed; 0 when cancelled, and 0 after message 1077 when the
// printer failed.
int FinishPrintDocument(PrinterDC& dc);

}  // namespace vh::framework
