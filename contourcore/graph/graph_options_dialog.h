#pragma once
// Set / Options... of the graph window: the titles, the look of the series and axes, and the font.
#include "platform/ui/messages.h"

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::contourcore {

constexpr int IDD_GRAPH_OPTIONS = 2034;

vh::LRESULT GraphOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Runs the dialog over the graph window; on OK the settings change and the graph is plotted anew. The
// dialog's result.
int RunGraphOptionsDialog(vh::Window& graphWindow);

}  // namespace vh::contourcore
