/*
 * Prints a dialog's list, or a block of text, as a document of its own. Both entry points ask for
 * the printer through the shared g_printSetup, create the printer context, start the document,
 * send the lines through PrintLines and close with FinishPrintDocument, whose result they return.
 * The user's choice of list, graph or both comes back in g_printSetup.range. The owner shows the
 * wait cursor meanwhile, so each early return has to put the arrow back.
 */
#include <algorithm>

#include "framework/listoutput/list_output.h"
#include "framework/listoutput/list_pages.h"
#include "framework/printing/print_document.h"
#include "framework/printing/print_host.h"
#include "framework/printing/print_progress.h"
#include "framework/sketchtext/split_lines.h"
#include "platform/ui/dialog.h"

using namespace vh::framework;

namespace vh::framework {
namespace {

// The frame stays disabled while a print runs and returns to its earlier state afterwards.
class FrameDisabled {
  public:
    FrameDisabled() : frame_(ActivePrintHost().frame) {
        // The state is read before the frame is disabled; a frame that was already disabled, as
        // under a modal dialog, therefore stays disabled afterwards.
        if (frame_) wasEnabled_ = vh::IsWindowEnabled(frame_);
        if (frame_) vh::EnableWindow(frame_, false);
    }
    ~FrameDisabled() {
        if (frame_) vh::EnableWindow(frame_, wasEnabled_);
    }

  private:
    vh::Window* frame_;
    bool wasEnabled_ = true;
};

// The print dialog over the owner: with the graph's choices, or without any print range.
bool AskPrinter(vh::Window* owner, bool withGraph) {
    // The setup is shared by other prints, so the fields that shape this dialog are set afresh and
    // nothing chosen earlier shows through.
    g_printSetup.owner = owner;
    g_printSetup.setupOnly = false;
    g_printSetup.selection = false;
    g_printSetup.range = kPrintListAll;
    g_printSetup.rangeChoices = withGraph ? 3 : 0;
    g_printSetup.templateId = withGraph ? kPrintListWithGraphDialog : 0;
    g_printSetup.hook = nullptr;
    g_printSetup.customData = 0;
    g_printSetup.outputFile.clear();
    const bool chosen = vh::RunPrintDialog(g_printSetup);
    // Cleared whether or not a printer was chosen, so that the graph's template does not stay in
    // the shared setup.
    g_printSetup.templateId = 0;
    return chosen;
}

int CountTabs(const std::string& line) {
    return static_cast<int>(std::count(line.begin(), line.end(), '\t'));
}

// Prints the lines from the top of the first page on; the page count follows from the rows.
bool PrintLines(PrinterDC& dc, const std::vector<std::string>& lines, int tabCount, int rows,
                const std::string* header, const std::string* columnHeader) {
    // The page has to be started first: the layout is measured on its context, and the progress
    // count follows from the layout.
    vh::DeviceContext* page = StartPrintPage(dc);
    if (!page) return false;
    const ListPageLayout layout = MeasureListPage(*page, tabCount, dc.page);
    g_printPageCount = ListPageCount(rows, layout);
    RefreshPrintProgress();
    ListPrinter printer(dc, layout);
    // A null header prints nothing, while an empty one still takes up a line.
    if (header && !printer.Print(*header)) return false;
    if (columnHeader && !(printer.Skip() && printer.Print(*columnHeader))) return false;
    for (const std::string& line : lines)
        if (!printer.Print(line)) return false;
    return printer.Finish();
}

}  // namespace

int PrintListDialog(vh::Window* dialog, const GraphPagePrinter& printGraph,
                    const DialogListControls& controls) {
    vh::SetWindowCursor(dialog, IDC_WAIT);
    FrameDisabled frameDisabled;
    const bool withGraph = static_cast<bool>(printGraph);
    PrinterDC dc;
    // The steps run in this order and stop at the first that fails, so a cancelled dialog creates
    // no printer context and starts no document.
    if (!AskPrinter(dialog, withGraph) || !CreatePrinterDC(dc, g_printSetup) ||
        !StartPrintDocument(dc, g_printSetup, dialog, dialog)) {
        vh::SetWindowCursor(dialog, IDC_ARROW);
        return 0;
    }
    // All prints the list and then the graph, Graph skips the list, and Numerical Data skips the
    // graph. Without a graph printer the range is ignored.
    const int choice = withGraph ? g_printSetup.range : kPrintListAll;
    bool goOn = true;
    if (!withGraph || choice != kPrintListGraph) {
        const DialogListText list = ReadDialogList(dialog, controls);
        // The first row decides the tab stops for the whole list: two tabs in it put stops at one
        // and two thirds of the text's width.
        const int tabs = list.rows.empty() ? 0 : CountTabs(list.rows.front());
        goOn = PrintLines(dc, list.rows, tabs, static_cast<int>(list.rows.size()), &list.header,
                          list.columnHeader.empty() ? nullptr : &list.columnHeader);
    }
    if (goOn && withGraph && choice != kPrintListNumericalData) printGraph(dc);
    const int printed = FinishPrintDocument(dc);
    vh::SetWindowCursor(dialog, IDC_ARROW);
    return printed;
}

int PrintTextBlock(const std::string& text) {
    const PrintHost& host = ActivePrintHost();
    // The tool dialog owns the print when the host supplies one and it is open; otherwise the
    // frame does.
    vh::Window* owner = host.toolDialog && host.toolDialog() ? host.toolDialog() : host.frame;
    vh::SetWindowCursor(owner, IDC_WAIT);
    PrinterDC dc;
    if (!AskPrinter(owner, false) || !CreatePrinterDC(dc, g_printSetup)) {
        vh::SetWindowCursor(owner, IDC_ARROW);
        return 0;
    }
    const std::vector<std::string> lines = SplitTextLines(text);
    // Made only after the print dialog has closed, because the frame may be that dialog's owner.
    FrameDisabled frameDisabled;
    if (!StartPrintDocument(dc, g_printSetup, owner, owner)) {
        vh::SetWindowCursor(owner, IDC_ARROW);
        return 0;
    }
    // One tab stop, half across the page.
    PrintLines(dc, lines, 1, static_cast<int>(lines.size()), nullptr, nullptr);
    const int printed = FinishPrintDocument(dc);
    vh::SetWindowCursor(owner, IDC_ARROW);
    return printed;
}

}  // namespace vh::framework
