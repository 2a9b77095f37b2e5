#pragma once
// The print dialog of a program's own template: the printer's controls below keep their ids in every
// such template, and the platform serves them (the printers there are, Properties through the
// backend's page set-up, print to file, copies, collate and the print-range choice) while every message
// goes to the request's hook first. The hook gets WM_INITDIALOG with the request in lParam, and
// WM_SETFOCUS whenever the chosen printer or its paper changed. A hook that answers non-zero for a
// command keeps the dialog from acting on it (an OK it refused leaves the dialog open).
#include "platform/ui/common_dialogs.h"

namespace vh {

constexpr int kPrintPrinterName = 1139;  // combo box of the printers
constexpr int kPrintProperties = 1025;   // the printer's paper and orientation
constexpr int kPrintToFile = 1040;
constexpr int kPrintCollate = 1041;
constexpr int kPrintCopies = 1154;
constexpr int kPrintRangeFirst = 1056;  // the print-range radio buttons, in order
constexpr int kPrintRangeLast = 1058;

// Runs the template's dialog modally; true after OK, with the request holding the answer.
bool RunTemplatePrintDialog(PrintDialogRequest& request);

}  // namespace vh
