/*
 * Connects the graph window to the open function editor. A single host object answers the window's
 * questions from the shared editor state and passes its edits back, either as changes to that
 * state or as commands sent to the editor. Opening also puts two callbacks into the state, through
 * which the editor's side can refresh the window; closing takes them out again.
 */
#include "definecore/functiongraph/editor_graph.h"

#include <vector>

#include "definecore/functiongraph/function_graph_host.h"
#include "definecore/functiongraph/function_graph_window.h"
#include "definecore/functions/function_editor_state.h"
#include "definecore/functions/function_point_list.h"
#include "definecore/problem/framework_names.h"
#include "framework/listoutput/list_output.h"
#include "framework/printing/function_graph_page.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace vh::definecore {

namespace {

constexpr int kCmdDelete = 242;
// Must equal the print command id in the shared editor routing, or the graph's Print does nothing.
constexpr int kCmdPrintList = 610;

// What the graph window sees of the open editor: its working points and selection, and its commands.
class EditorGraphHost : public FunctionGraphHost {
  public:
    vh::Window* EditorWindow() override { return FunctionEditor().editor; }
    FunctionGraphSetup Setup() override {
        const FunctionEditorState& e = FunctionEditor();
        return FunctionGraphSetup{e.xAxisKind, e.yAxisKind,  e.startMarker,
                                  e.endMarker, e.xCaptionId, e.yCaptionId};
    }
    const std::vector<numerics::FunctionPoint>& Points() override { return FunctionEditor().points; }
    const std::vector<numerics::FunctionPoint>& SmoothedPoints() override {
        return FunctionEditor().smoothed;
    }
    const std::vector<int>& Selection() override { return FunctionEditor().selection; }
    // With syncList false only the state changes, as when the window is being destroyed and the
    // list should keep its own selection.
    void SelectPoints(const std::vector<int>& indices, bool syncList) override {
        FunctionEditor().selection = indices;
        if (syncList) ShowSelectionInList();
    }
    bool ReplacePoints(std::vector<numerics::FunctionPoint> points, std::vector<int> selection) override {
        return ReplaceFunctionPoints(std::move(points), std::move(selection));
    }
    void ClampPoint(float& x, float& y) override {
        const FunctionEditorState& e = FunctionEditor();
        if (!e.checkPoint) return;
        // The check works on doubles, so the floats are widened, limited without a message and
        // narrowed again. A kind without a check leaves the point unchanged.
        double dx = x, dy = y;
        e.checkPoint(dx, dy, false);
        x = static_cast<float>(dx);
        y = static_cast<float>(dy);
    }
    void DeleteSelectedPoints() override {
        // Going through the editor's command keeps its question about closing the graph, so the
        // window may be gone when this returns.
        if (vh::Window* editor = EditorWindow()) vh::SendMessage(editor, WM_COMMAND, kCmdDelete, 0);
    }
    void PrintPointsAndGraph() override {
        if (vh::Window* editor = EditorWindow()) vh::SendMessage(editor, WM_COMMAND, kCmdPrintList, 0);
    }
};

// Holds no data of its own, so one instance serves every editor; the window keeps a pointer to it
// and relies on its static lifetime.
EditorGraphHost g_host;

}  // namespace

bool FunctionGraphOpen() {
    return GraphWindow() != nullptr;
}

void OpenFunctionGraph(vh::Window* editor) {
    if (FunctionGraphOpen() || !editor) return;
    FunctionEditorState& e = FunctionEditor();
    // The callbacks are installed only once the window exists; a refused or failed creation adds
    // none.
    if (CreateGraphWindow(g_host) != 1) return;
    e.repaintGraph = RepaintGraphWindow;
    e.showGraphSelection = ShowGraphSelection;
}

void CloseFunctionGraph() {
    FunctionEditorState& e = FunctionEditor();
    // Cleared before the window is destroyed, so that state changes made during its teardown do
    // not call back into it.
    e.repaintGraph = nullptr;
    e.showGraphSelection = nullptr;
    if (FunctionGraphOpen()) DestroyGraphWindow();
}

std::string FunctionGraphTitle() {
    const vh::Window* graph = GraphWindow();
    return graph ? graph->Text() : std::string();
}

void RetitleFunctionGraph() {
    if (FunctionGraphOpen()) SetGraphWindowTitle();
}

void PrintFunctionPoints(vh::Window* editor) {
    if (!FunctionGraphOpen()) {
        PrintListDialog(editor);
        return;
    }
    // The page callback is passed only while the graph is open, because the window installs the
    // drawing source on creation and withdraws it on destruction.
    PrintListDialog(editor,
                    [](vh::framework::PrinterDC& dc) { return vh::framework::PrintFunctionGraphPage(&dc); });
}

}  // namespace vh::definecore
