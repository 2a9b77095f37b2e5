/*
 * Prints a chart or copies it to the clipboard, passing on the size of the window's client area.
 * Printing runs the print dialog, turns its answers into job settings, asks for a file path if one
 * is needed, and then draws. Both ways hold the caller's mutex while the chart is drawn, so
 * dataMutex must be set.
 */
#include "framework/graphoutput/graph_output.h"

#include <algorithm>

#include "platform/base/message_box.h"
#include "platform/chart/chart_output.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/window.h"

namespace vh::framework {
namespace {

// Kept for the program's run, so the printer chosen last is offered again.
vh::PrintDialogRequest g_printSetup;

vh::Size ClientSize(const vh::Window& window) {
    const vh::Rect client = window.ClientRect();
    return vh::Size{client.Width(), client.Height()};
}

}  // namespace

int PrintGraph(vh::Window& window, const vh::LineChart& chart, const GraphOutput& output) {
    g_printSetup.owner = &window;
    g_printSetup.setupOnly = false;
    g_printSetup.selection = false;
    if (!vh::RunPrintDialog(g_printSetup)) return 0;

    vh::PrintJobSettings settings;
    settings.document = window.Text();
    settings.printer = g_printSetup.printer;
    settings.copies = std::clamp(g_printSetup.copies, 1, 999);
    if (g_printSetup.toFile) {
        // A file the print dialog named already is not asked for again.
        settings.outputFile = !g_printSetup.outputFile.empty() ? g_printSetup.outputFile
                                                               : AskPrintFilePath(&window, output.printFile);
        // An empty path ends the print like a cancel, before anything is drawn and with no message
        // from here.
        if (settings.outputFile.empty()) return 0;
    }
    bool printed;
    {
        // Taken only after the dialogs are done and released before the message is shown, so
        // whoever changes the data does not wait on the user.
        std::lock_guard<std::mutex> lock(*output.dataMutex);
        printed = vh::PrintChart(chart, ClientSize(window), settings);
    }
    if (!printed) {
        output.showMessage(output.cannotWriteToPrinterMessage);
        return 0;
    }
    return 1;
}

void CopyGraph(vh::Window& window, const vh::LineChart& chart, const GraphOutput& output) {
    vh::SetWindowCursor(&window, IDC_WAIT);
    {
        std::lock_guard<std::mutex> lock(*output.dataMutex);
        vh::CopyChart(chart, ClientSize(window));
    }
    vh::MessageBeep();
    vh::SetWindowCursor(&window, IDC_ARROW);
}

}  // namespace vh::framework
