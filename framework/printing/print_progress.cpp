/*
 * Runs the progress dialog of a print job and carries its Cancel to the printing code. Opening
 * lends the tool-dialog slot to the dialog and disables the frame; closing undoes both, so the two
 * calls belong in pairs. In between, each advance goes as a command message through the dialog
 * procedure, and the abort procedure processes events so that a click on Cancel can reach the
 * shared job state.
 */
#include "framework/printing/print_progress.h"

#include "framework/core/data_file_path.h"
#include "framework/printing/print_host.h"
#include "framework/printing/printer_dc.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"
#include "platform/ui/backend.h"
#include "platform/ui/message_queue.h"

namespace vh::framework {

PrintJobState g_printJob;
// Aliases of the job's fields: a write through either name is seen through the other.
std::int32_t& g_printPageCount = g_printJob.pageCount;
std::int32_t& g_printCancelled = g_printJob.cancelled;

namespace {

constexpr int kSheetCounter = 272;
constexpr int kDocumentLine = 1052;
constexpr int kPrinterLine = 1053;
constexpr int kFileLine = 1054;
constexpr int kStrPage = 1108;
constexpr int kStrOf = 1109;
constexpr int kStrOfFile = 1761;
constexpr int kStrOnThe = 1762;
constexpr int kMaxPathCharacters = 260;

vh::Dialog* g_progress = nullptr;
// The tool dialog open when the job started (a list printed from it): the slot is its again afterwards.
// Kept by handle: a dialog closed meanwhile is not put back.
std::uint64_t g_toolDialogBefore = 0;
int g_sheet = 1;
bool g_frameWasEnabled = true;

void ShowSheetCounter(vh::Dialog& dialog) {
    // While the count is 0, sheet 1 is already past it and no text is set; with 3 sheets, a fourth
    // advance leaves the third sheet's text standing.
    if (g_sheet > g_printPageCount) return;
    vh::SetDlgItemText(&dialog, kSheetCounter,
                       vh::LoadResString(kStrPage) + std::to_string(g_sheet) + vh::LoadResString(kStrOf) +
                           std::to_string(g_printPageCount));
}

}  // namespace

vh::LRESULT AbortDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            CentreDialogOverView(&dialog);
            // A new dialog starts uncancelled at sheet 1, whatever the last job left behind.
            g_printCancelled = 0;
            g_sheet = 1;
            ShowSheetCounter(dialog);
            const std::string document =
                vh::LoadResString(kStrOfFile) + DataFileName() + vh::LoadResString(kStrOnThe);
            vh::SetDlgItemText(&dialog, kDocumentLine,
                               vh::TruncateToCharacters(document, kMaxPathCharacters));
            vh::SetDlgItemText(&dialog, kPrinterLine, PrinterDeviceName());
            vh::SetDlgItemText(&dialog, kFileLine, g_printJob.printFilePath);
            vh::SetFocus(vh::GetDlgItem(&dialog, IDCANCEL));
            // Zero keeps the focus just given to Cancel; a nonzero answer would let the dialog
            // manager choose the control.
            return 0;
        }
        case WM_COMMAND:
            if (vh::LOWORD(wParam) == kCmdNextSheet) {
                ++g_sheet;
                ShowSheetCounter(dialog);
            } else {
                // Any command but the sheet step cancels, the Escape key's among them.
                g_printCancelled = 1;
            }
            return 1;
        default:
            return 0;
    }
}

vh::Dialog* OpenPrintProgress(vh::Window* owner) {
    const PrintHost& host = ActivePrintHost();
    g_progress = vh::CreateDialogParam(kAbortDialogId, owner, AbortDlgProc);
    // Neither slot nor frame has been touched yet, so a failure leaves both as they were.
    if (!g_progress) return nullptr;
    vh::Window* toolDialog = host.toolDialog ? host.toolDialog() : nullptr;
    g_toolDialogBefore = toolDialog ? toolDialog->Handle() : 0;
    if (host.setToolDialog) host.setToolDialog(g_progress);
    // EnableWindow tells whether the window was disabled before, hence the negation.
    if (host.frame) g_frameWasEnabled = !vh::EnableWindow(host.frame, false);
    vh::EnableWindow(g_progress, true);
    return g_progress;
}

void AdvancePrintProgress() {
    if (g_progress) vh::SendMessage(g_progress, WM_COMMAND, kCmdNextSheet, 0);
}

void RefreshPrintProgress() {
    if (g_progress) ShowSheetCounter(*g_progress);
}

void ClosePrintProgress() {
    const PrintHost& host = ActivePrintHost();
    if (g_progress) vh::DestroyWindow(g_progress);
    g_progress = nullptr;
    // The tool dialog that printed keeps its slot, so that enabling the frame again enables it too.
    if (host.setToolDialog)
        host.setToolDialog(g_toolDialogBefore ? vh::FindWindowByHandle(g_toolDialogBefore) : nullptr);
    g_toolDialogBefore = 0;
    // A job under a modal dialog (the function editor's graph) leaves the frame disabled as it was.
    if (host.frame && g_frameWasEnabled) {
        vh::EnableWindow(host.frame, true);
        vh::SetFocus(host.frame);
    }
}

bool PrintAbortProc() {
    if (!g_printCancelled) vh::ActiveBackend().ProcessEvents();
    // Read again, since the events just processed may have set it.
    return !g_printCancelled;
}

}  // namespace vh::framework
