#pragma once
// Printing and copying the chart of a graph window: the SOLVE programs' convergence graphs and the
// CONTOUR programs' graph windows. Each program keeps its texts under its own string ids and shows its
// messages its own way.
#include <mutex>

#include "framework/dialogs/print_file_dialog.h"

namespace vh {
class LineChart;
class Window;
}  // namespace vh

namespace vh::framework {

struct GraphOutput {
    PrintFileTexts printFile;             // the Save dialog of a print to file
    int cannotWriteToPrinterMessage = 0;  // shown when the printer refused the chart
    void (*showMessage)(int stringId) = nullptr;
    std::mutex* dataMutex = nullptr;  // held while the chart is drawn: the chart's data changes under it
};

// Prints the chart on the printer the print dialog chooses (the one chosen last is offered again), as
// large as the page allows with the window's proportions; 1 when printed, 0 when cancelled or failed
// (the user was told).
int PrintGraph(vh::Window& window, const vh::LineChart& chart, const GraphOutput& output);
// Puts the chart as the window shows it on the clipboard, with a wait cursor and a beep.
void CopyGraph(vh::Window& window, const vh::LineChart& chart, const GraphOutput& output);

}  // namespace vh::framework
