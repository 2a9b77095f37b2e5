#include "seepage/define/function_editor_graph.h"

#include "definecore/listoutput/list_output.h"
#include "platform/ui/dialog.h"

namespace vh::seepage {

bool FunctionGraphOpen() {
    return false;
}

// The graph window is not in the program yet: View... is greyed instead.
void OpenFunctionGraph(vh::Window* editor) {
    vh::EnableDlgItem(editor, 432, false);
}

void CloseFunctionGraph() {}

std::string FunctionGraphTitle() {
    return std::string();
}

void RetitleFunctionGraph() {}

void PrintFunctionPoints(vh::Window* editor) {
    definecore::PrintListDialog(editor);
}

}  // namespace vh::seepage
