#include "platform/ui/print_dialog.h"

#include <algorithm>

#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/print_service.h"

namespace vh {
namespace {

constexpr int kMaxCopies = 999;

void FillPrinters(Dialog& dialog, PrintDialogRequest& request) {
    Control* list = dialog.Item(kPrintPrinterName);
    if (!list) return;
    list->ResetContent();
    for (const std::string& name : ActivePrintService().Printers()) list->AddString(name);
    if (request.printer.empty()) request.printer = ActivePrintService().DefaultPrinter();
    list->SetCurSel(list->FindStringExact(request.printer));
}

void ShowRequest(Dialog& dialog, PrintDialogRequest& request) {
    FillPrinters(dialog, request);
    CheckDlgButton(&dialog, kPrintToFile, request.toFile ? 1 : 0);
    CheckDlgButton(&dialog, kPrintCollate, request.collate ? 1 : 0);
    SetDlgItemInt(&dialog, kPrintCopies, std::clamp(request.copies, 1, kMaxCopies));
    const int last = std::min(kPrintRangeLast, kPrintRangeFirst + std::max(request.rangeChoices, 1) - 1);
    CheckRadioButton(&dialog, kPrintRangeFirst, kPrintRangeLast,
                     kPrintRangeFirst + std::clamp(request.range, 0, last - kPrintRangeFirst));
}

// The printer's properties: the backend's page set-up for the chosen printer.
bool AskPrinterProperties(Dialog& dialog, PrintDialogRequest& request) {
    PrintDialogRequest setup = request;
    setup.owner = &dialog;
    setup.setupOnly = true;
    setup.templateId = 0;
    setup.hook = nullptr;
    if (!ActiveBackend().PrintDialog(setup)) return false;
    request.printer = setup.printer;
    request.paperWidthMm = setup.paperWidthMm;
    request.paperHeightMm = setup.paperHeightMm;
    request.orientation = setup.orientation;
    return true;
}

void TakeAnswer(Dialog& dialog, PrintDialogRequest& request) {
    if (Control* list = dialog.Item(kPrintPrinterName); list && list->CurSel() >= 0)
        request.printer = list->RowText(list->CurSel());
    request.toFile = IsDlgButtonChecked(&dialog, kPrintToFile) != 0;
    if (!request.toFile) request.outputFile.clear();
    request.collate = IsDlgButtonChecked(&dialog, kPrintCollate) != 0;
    if (dialog.Item(kPrintCopies)) {
        bool ok = false;
        const int copies = GetDlgItemInt(&dialog, kPrintCopies, &ok);
        request.copies = ok ? std::clamp(copies, 1, kMaxCopies) : 1;
    }
    for (int id = kPrintRangeFirst; id <= kPrintRangeLast; ++id)
        if (IsDlgButtonChecked(&dialog, id)) request.range = id - kPrintRangeFirst;
    request.selection = request.range == 1;
}

LRESULT CallHook(PrintDialogRequest& request, Dialog& dialog, unsigned message, WPARAM w, LPARAM l) {
    return request.hook ? request.hook(dialog, message, w, l) : 0;
}

LRESULT ServePrinterControls(PrintDialogRequest& request, Dialog& dialog, unsigned message, WPARAM w,
                             LPARAM l) {
    if (message == WM_INITDIALOG) {
        ShowRequest(dialog, request);
        CallHook(request, dialog, message, w, reinterpret_cast<LPARAM>(&request));
        return 1;
    }
    if (message != WM_COMMAND) return CallHook(request, dialog, message, w, l);
    const int id = LOWORD(w);
    const int code = HIWORD(w);
    if (id == kPrintPrinterName && code == CBN_SELCHANGE) {
        TakeAnswer(dialog, request);
        CallHook(request, dialog, WM_SETFOCUS, 0, 0);
        return 1;
    }
    if (id == kPrintProperties && code == BN_CLICKED) {
        TakeAnswer(dialog, request);
        if (AskPrinterProperties(dialog, request)) FillPrinters(dialog, request);
        CallHook(request, dialog, WM_SETFOCUS, 0, 0);
        return 1;
    }
    if (CallHook(request, dialog, message, w, l)) return 1;
    if (id == IDOK) {
        TakeAnswer(dialog, request);
        EndDialog(&dialog, IDOK);
        return 1;
    }
    if (id == IDCANCEL) {
        EndDialog(&dialog, IDCANCEL);
        return 1;
    }
    return 0;
}

}  // namespace

bool RunTemplatePrintDialog(PrintDialogRequest& request) {
    const int result = DialogBoxParam(request.templateId, request.owner,
                                      [&request](Dialog& dialog, unsigned message, WPARAM w, LPARAM l) {
                                          return ServePrinterControls(request, dialog, message, w, l);
                                      });
    return result == IDOK;
}

}  // namespace vh
