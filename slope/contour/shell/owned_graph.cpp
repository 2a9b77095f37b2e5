#include "slope/contour/shell/owned_graph.h"

#include <cstdint>
#include <utility>

#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::slope {
namespace {

void ShowButtonState(vh::Window* dialog, const GraphButton& button, bool graphShown) {
    if (button.shownCaption)
        vh::SetDlgItemText(dialog, button.id,
                           vh::LoadResString(graphShown ? button.shownCaption : button.closedCaption));
    else
        vh::EnableDlgItem(dialog, button.id, !graphShown);
}

}  // namespace

int OpenOwnedGraph(vh::Dialog& dialog, vh::contourcore::GraphWindowRequest request, GraphButton button) {
    // The dialog may be gone by the time its graph closes (it closes the graph as it goes).
    const std::uint64_t handle = dialog.Handle();
    request.closed = [handle, button] {
        if (vh::Window* owner = vh::FindWindowByHandle(handle)) ShowButtonState(owner, button, false);
    };
    const int shown = vh::contourcore::OpenGraphWindow(dialog, std::move(request));
    if (vh::contourcore::GraphWindow()) ShowButtonState(&dialog, button, true);
    return shown;
}

}  // namespace vh::slope
