#pragma once
// Set / Options... of the graph window: the titles, the look of the series and axes, and the font.
#include "platform/ui/messages.h"

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::contourcore {

constexpr int IDD_GRAPH_OPTIONS = 2034;

// Bits of a graph window's options mask: the boxes its graph has no use for, shown unchecked and
// disabled, their settings left as they are.
constexpr int kGraphOptionSemiLog = 1;
constexpr int kGraphOptionGridLines = 2;
constexpr int kGraphOptionSymbols = 4;
constexpr int kGraphOptionColor = 8;
constexpr int kGraphOptionStyledLines = 16;
constexpr int kGraphOptionThickLines = 32;
constexpr int kGraphOptionLegend = 64;
constexpr int kGraphOptionRotate = 128;

vh::LRESULT GraphOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Runs the dialog over the graph window; on OK the settings change and the graph is plotted anew. The
// dialog's result.
int RunGraphOptionsDialog(vh::Window& graphWindow);

}  // namespace vh::contourcore
