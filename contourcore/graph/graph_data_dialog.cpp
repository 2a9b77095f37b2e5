#include "contourcore/graph/graph_data_dialog.h"

#include "contourcore/graph/graph_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::contourcore {

vh::LRESULT GraphDataDlgProc(vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) {
    return 0;
}

int ShowGraphDataDialog(vh::Window* owner) {
    vh::Window* graph = GraphWindow();
    if (graph) vh::EnableWindow(graph, false);
    const int result = vh::DialogBoxParam(IDD_GRAPH_DATA, owner, GraphDataDlgProc);
    if ((graph = GraphWindow())) vh::EnableWindow(graph, true);
    return result;
}

}  // namespace vh::contourcore
