#pragma once
// The state of the print job that runs and its progress dialog "Printing Drawing..." (template 1038):
// the sheet counter, the Cancel button, and the abort procedure that keeps the program answering between
// sheets.
#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int kAbortDialogId = 1038;
constexpr int kCmdNextSheet = 342;

struct PrintJobState {
    std::int32_t pageCount = 0;  // sheets of the job, for the counter
    std::int32_t cancelled = 0;  // set by the progress dialog's Cancel
    std::string printFilePath;   // the file a print to file writes, empty for the printer
};
extern PrintJobState g_printJob;
extern std::int32_t& g_printPageCount;
extern std::int32_t& g_printCancelled;

// The progress dialog's procedure.
vh::LRESULT AbortDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Opens the progress dialog owned by the window as the program's one tool dialog; the frame is disabled
// while it is open. Null when it cannot be made.
vh::Dialog* OpenPrintProgress(vh::Window* owner);
// The next sheet is on its way: the counter moves on.
void AdvancePrintProgress();
// Shows the counter again (the job's sheet count became known after the dialog opened).
void RefreshPrintProgress();
// Enables the frame again as it was (focusing it), destroys the dialog and gives up the tool-dialog slot.
void ClosePrintProgress();

// Runs what waits for the program (the Cancel button among it) while the job is not cancelled; false
// once it is.
bool PrintAbortProc();

}  // namespace vh::framework
