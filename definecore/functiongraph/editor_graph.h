#pragma once
// The graph window of the open function editor: it shows and edits the editor's working points.
#include <string>

namespace vh {
class Window;
}

namespace vh::definecore {

bool FunctionGraphOpen();
// Opens the graph beside the editor for the points read from its list ("Functions must contain at least
// two data points." with fewer).
void OpenFunctionGraph(vh::Window* editor);
void CloseFunctionGraph();
// The open graph's title, empty while none is open.
std::string FunctionGraphTitle();
// The axis titles, kinds or end markers changed.
void RetitleFunctionGraph();
// Prints the point list of the editor, with the graph while it is open.
void PrintFunctionPoints(vh::Window* editor);

}  // namespace vh::definecore
