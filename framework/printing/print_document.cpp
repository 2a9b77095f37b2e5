#include "framework/printing/print_document.h"

#include "framework/core/messages.h"
#include "framework/core/program_texts.h"
#include "framework/dialogs/print_file_dialog.h"
#include "framework/printing/print_host.h"
#include "framework/printing/print_progress.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"

namespace vh::framework {
namespace {

constexpr int kStrPrinterFilter = 1763;
constexpr int kStrPrinterExtension = 1764;
constexpr int kStrPrintToFileTitle = 1770;
constexpr int kMaxDocumentNameCharacters = 31;

// Set when a page of the running document failed.
bool g_pageFailed = false;

}  // namespace

std::string PrintDocumentName() {
    return vh::TruncateToCharacters(vh::LoadResString(ActiveProgramTextIds().programName),
                                    kMaxDocumentNameCharacters);
}

std::string AskPrintToFilePath(vh::Window* owner) {
    return AskPrintFilePath(owner,
                            PrintFileTexts{kStrPrinterFilter, kStrPrinterExtension, kStrPrintToFileTitle});
}

int StartPrintDocument(PrinterDC& dc, const vh::PrintDialogRequest& setup, vh::Window* fileOwner,
                       vh::Window* progressOwner) {
    dc.settings.document = PrintDocumentName();
    g_printJob.printFilePath.clear();
    if (setup.toFile) {
        std::string path = setup.outputFile.empty() ? AskPrintToFilePath(fileOwner) : setup.outputFile;
        if (path.empty()) return 0;
        dc.settings.outputFile = path;
        g_printJob.printFilePath = path;
        if (ActivePrintHost().view) vh::UpdateWindow(ActivePrintHost().view);
    } else {
        dc.settings.outputFile.clear();
    }
    dc.job = vh::ActivePrintService().StartDocument(dc.settings);
    if (!dc.job) {
        ShowResourceMessage(MessageOwner(), kMsgCannotWriteToPrinter);
        return 0;
    }
    g_pageFailed = false;
    OpenPrintProgress(progressOwner);
    return 1;
}

vh::DeviceContext* StartPrintPage(PrinterDC& dc) {
    dc.pageDc = dc.job ? dc.job->StartPage() : nullptr;
    if (!dc.pageDc) g_pageFailed = true;
    return dc.pageDc;
}

bool EndPrintPage(PrinterDC& dc) {
    dc.pageDc = nullptr;
    if (!dc.job || !dc.job->EndPage()) g_pageFailed = true;
    const bool goOn = PrintAbortProc();
    return goOn && !g_pageFailed;
}

int FinishPrintDocument(PrinterDC& dc) {
    bool printed = false;
    if (dc.job) {
        if (g_printCancelled || g_pageFailed) {
            dc.job->Cancel();
        } else {
            printed = dc.job->EndDocument();
        }
    }
    ClosePrintProgress();
    const bool failed = !printed && !g_printCancelled;
    dc.job.reset();
    dc.pageDc = nullptr;
    if (failed) ShowResourceMessage(MessageOwner(), kMsgCannotWriteToPrinter);
    return printed ? 1 : 0;
}

}  // namespace vh::framework
