#include "contourcore/graph/graph_options_dialog.h"

#include "platform/ui/dialog.h"

namespace vh::contourcore {

vh::LRESULT GraphOptionsDlgProc(vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) {
    return 0;
}

int RunGraphOptionsDialog(vh::Window& graphWindow) {
    return vh::DialogBoxParam(IDD_GRAPH_OPTIONS, &graphWindow, GraphOptionsDlgProc);
}

}  // namespace vh::contourcore
