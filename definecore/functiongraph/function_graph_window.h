#pragma once
// The function editor's graph window: a square pop-up beside the editor that shows the function's points
// and curve on axes with grid lines and lets the user add, select and move points with the mouse and the
// keys. Its tool bar chooses between adding and selecting, copies the graph and prints it with the list.
#include "definecore/functiongraph/function_graph_host.h"
#include "platform/gdi/geometry.h"
#include "platform/ui/messages.h"

namespace vh {
class Window;
}

namespace vh::definecore {

// The graph's tool bar and its commands.
constexpr int kGraphToolBar = 7;
constexpr int kCmdGraphAddPoint = 250;
constexpr int kCmdGraphCopy = 252;
constexpr int kCmdGraphPrint = 254;
constexpr int kCmdGraphSelectPoint = 256;
// View... of the editor, greyed while the graph is open.
constexpr int kEditorViewButton = 432;

// Opens the graph over the editor, whose points the caller has just read from its list: 1, or 0 after
// "Functions must contain at least two data points." when there are fewer than two. The host stays in use
// until the window is destroyed.
int CreateGraphWindow(FunctionGraphHost& host);
// Closes the graph (fewer than two points left, or the editor closing).
void DestroyGraphWindow();
// The open graph window, or null.
vh::Window* GraphWindow();

// The editor changed its points or refitted its curve.
void RepaintGraphWindow();
// The editor's list selected other rows: the graph's markers follow.
void ShowGraphSelection();
// The captions, axis kinds or end markers changed: title, ranges and axes are made again from all points.
void SetGraphWindowTitle();

// Where the graph goes: a square in the wider room beside the editor, centred on the desktop's height.
vh::Rect GraphWindowPlacement(const vh::Rect& editor, const vh::Rect& desktop);

// The graph window's procedure.
vh::LRESULT GraphWindowProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::definecore
