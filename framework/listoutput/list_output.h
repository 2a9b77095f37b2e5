#pragma once
// Copy and Print... of what a dialog shows: its list (control 240, else 3100) under its title (272), an
// optional description (440) and optional column captions (430, 431), and the printing of a prepared
// text of several lines. The information, Project ID and function-editor dialogs use them; a dialog that
// numbers these controls otherwise names its own.
#include <functional>
#include <string>
#include <vector>

#include "framework/printing/printer_dc.h"

namespace vh {
class Window;
}

namespace vh::framework {

// The choices of the print dialog that offers a graph beside the list.
constexpr int kPrintListAll = 0;
constexpr int kPrintListGraph = 1;
constexpr int kPrintListNumericalData = 2;
constexpr int kPrintListWithGraphDialog = 31409;

// The controls the list routines read: the list (else the alternative list), the title, the description
// and the first and second column captions; 0 for one the dialog does not have.
struct DialogListControls {
    int list = 240;
    int alternativeList = 3100;
    int title = 272;
    int description = 440;
    int firstCaption = 430;
    int secondCaption = 431;
};

// What a dialog's list routines take from it.
struct DialogListText {
    std::string header;        // the title, or "title : description"; empty without a title
    std::string columnHeader;  // "Pt. #<tab>caption<tab>caption", empty when it does not apply
    std::vector<std::string> rows;
};
DialogListText ReadDialogList(vh::Window* dialog, const DialogListControls& controls = {});

// The clipboard text of the dialog's list: the header line, a blank line and the column header when it
// applies, every row; CR LF after each line. 1, or 0 after "Not enough memory available.".
int CopyListToClipboard(vh::Window* dialog, const DialogListControls& controls = {});

// Prints the graph on the document of the list (its own page); 1 when printed.
using GraphPagePrinter = std::function<int(vh::framework::PrinterDC& dc)>;

// Prints the dialog's list after the print dialog, with the graph too when a graph printer is given and
// the user chose All or Graph. 1 when a document was printed, 0 otherwise (cancelled, or the printer
// failed: message 1077).
int PrintListDialog(vh::Window* dialog, const GraphPagePrinter& printGraph = nullptr,
                    const DialogListControls& controls = {});

// Prints the lines of the text (line breaks of any kind) after the print dialog. 1 when printed.
int PrintTextBlock(const std::string& text);

}  // namespace vh::framework
