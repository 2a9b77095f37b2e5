#pragma once
// The Graph Data dialog: the numbers of the last graph build as a table, copied to the clipboard or saved
// as delimited text.
#include "platform/ui/messages.h"

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::contourcore {

constexpr int IDD_GRAPH_DATA = 2033;

// Runs the modal dialog over g_graphData; the graph window (when open) is disabled meanwhile. The
// dialog's result (IDCANCEL when closed with Done).
int ShowGraphDataDialog(vh::Window* owner);

vh::LRESULT GraphDataDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::contourcore
