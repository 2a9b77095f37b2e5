// Printing and copying the convergence graph.
#include <algorithm>
#include <mutex>

#include "framework/dialogs/print_file_dialog.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/chart/chart_output.h"
#include "platform/ui/common_dialogs.h"
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/shell/convergence_graph.h"

using namespace vh::framework;
using namespace vh::seepage;

namespace wendal2 {
namespace {

constexpr int kMsgCannotWriteToPrinter = 1600;
constexpr int kStrPrinterFilter = 1601;
constexpr int kStrPrinterExtension = 1602;
constexpr int kStrPrintToFileTitle = 1603;

// Kept for the program's run, so the printer chosen last is offered again.
vh::PrintDialogRequest g_printSetup;

// Gives the chart the window's client size, so printing and copying start from the proportions
// seen on screen.
vh::Size ClientSize(const vh::Window& window) {
    const vh::Rect client = window.ClientRect();
    return vh::Size{client.Width(), client.Height()};
}

}  // namespace

// Returns 1 only when the chart was printed. A cancelled print dialog, an empty output path and a
// failed print job all give 0, and only the last shows a message.
int PrintGraph(vh::Window& window, const vh::LineChart& chart) {
    g_printSetup.owner = &window;
    g_printSetup.setupOnly = false;
    g_printSetup.selection = false;
    if (!vh::RunPrintDialog(g_printSetup)) return 0;

    vh::PrintJobSettings settings;
    settings.document = window.Text();
    settings.printer = g_printSetup.printer;
    // The count is forced into 1 to 999, so 0 becomes 1 and 1200 becomes 999.
    settings.copies = std::clamp(g_printSetup.copies, 1, 999);
    if (g_printSetup.toFile) {
        // A file the print dialog named already is not asked for again.
        settings.outputFile =
            !g_printSetup.outputFile.empty()
                ? g_printSetup.outputFile
                : AskPrintFilePath(
                      &window, PrintFileTexts{kStrPrinterFilter, kStrPrinterExtension, kStrPrintToFileTitle});
        // An empty path here means no file was named, so nothing is printed and no error is shown.
        if (settings.outputFile.empty()) return 0;
    }
    bool printed;
    {
        // The lock covers the drawing alone. It is released before the message box below, because
        // the graph window may paint while the box is open and its WM_PAINT takes the same mutex,
        // which is not recursive.
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        printed = vh::PrintChart(chart, ClientSize(window), settings);
    }
    if (!printed) {
        ShowSolverMessage(kMsgCannotWriteToPrinter);
        return 0;
    }
    return 1;
}

void CopyGraph(vh::Window& window, const vh::LineChart& chart) {
    vh::SetWindowCursor(&window, IDC_WAIT);
    {
        // The inner block ends the lock before the beep and before the cursor is put back.
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        vh::CopyChart(chart, ClientSize(window));
    }
    vh::MessageBeep();
    vh::SetWindowCursor(&window, IDC_ARROW);
}

}  // namespace wendal2
