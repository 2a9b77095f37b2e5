#pragma once
// The graph window's module state: the window, the editor it serves, the axis ranges and the editing
// state of the mouse and keys. One graph is open at a time, over the one open function editor.
#include <vector>

#include "definecore/functiongraph/function_graph_host.h"
#include "platform/gdi/geometry.h"

namespace vh {
class Window;
}

namespace vh::definecore {

constexpr int kGraphIdle = 0;       // no window
constexpr int kGraphAdding = 1;     // a click adds a point
constexpr int kGraphSelecting = 2;  // a click selects, a drag moves the selection
constexpr int kGraphRectangle = 3;  // dragging a selection rectangle; ends in selecting

struct GraphAxisRange {
    float min = 0;  // the range the points are mapped with
    float max = 0;
    // The same ends as the rounding made them, for the axis numbers: a float's last bits would show as
    // decimals ("100.000" for 0.1 in thousandths).
    double exactMin = 0;
    double exactMax = 0;
    double increment = 0;
    int count = 0;  // increments between min and max; 0: no axis could be made
};

struct FunctionGraphState {
    vh::Window* window = nullptr;
    FunctionGraphHost* host = nullptr;
    FunctionGraphSetup setup;
    // The client area in page units (0.1 mm), y up from its bottom-left corner.
    int width = 0;
    int height = 0;
    GraphAxisRange x;
    GraphAxisRange y;
    // The size and the ranges the axes' objects were built for.
    int axesWidth = -1;
    int axesHeight = -1;
    int editing = kGraphIdle;
    bool dragging = false;
    vh::Point anchor;    // page units
    vh::Point previous;  // where the feedback is drawn
    bool feedbackShown = false;
    vh::Rect selectionBox;  // page units: the selection's frame while several points are dragged
    // Page positions of the selection markers on screen, so that they are erased where they were drawn.
    std::vector<vh::Point> markers;
    bool selectionHidden = false;  // while the graph is printed
    bool printing = false;         // the tool bar is greyed meanwhile
};

extern FunctionGraphState g_functionGraph;

// Forgets the window, the editor and everything drawn.
void ResetFunctionGraphState();

}  // namespace vh::definecore
