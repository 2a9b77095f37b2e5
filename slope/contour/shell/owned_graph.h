#pragma once
// The graph window of a tool dialog and the dialog's Graph button: held back while the graph shows (a
// replot follows the dialog's own lists), or renamed when it replots the graph in place, and offered as
// before once the window goes, however it goes.
#include "contourcore/graph/graph_window.h"

namespace vh {
class Dialog;
}

namespace vh::slope {

// The button's caption while the graph shows and after it; without captions the button is disabled
// while the graph shows.
struct GraphButton {
    int id = 0;
    int shownCaption = 0;
    int closedCaption = 0;
};

// Opens the graph window for the dialog, or plots the open one anew: as OpenGraphWindow.
int OpenOwnedGraph(vh::Dialog& dialog, vh::contourcore::GraphWindowRequest request, GraphButton button);

}  // namespace vh::slope
