/*
 * Builds the surroundings in which the graph window runs without a screen: string table, dialog
 * resources, a scripted backend and an editor dialog as the owner. Input helpers dispatch messages
 * straight to the graph window and need it open. Drawing goes to a temporary recording context,
 * whose calls are copied to painted or drawnOutside depending on whether Paint is running.
 * FakeEditor answers the graph's requests from plain members that the tests set and read.
 */
#include "tests/definecore/functiongraph/graph_test_support.h"

#include <algorithm>

#include "definecore/functiongraph/function_graph_window.h"
#include "definecore/problem/framework_names.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/graph_objects.h"
#include "numerics/function_spline.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"

namespace graph_test {

namespace {

constexpr vh::StringEntry kEntries[] = {
    {1031, "Wendal DEFINE"},  // the print progress dialog's texts
    {1108, "Page "},
    {1109, " of "},
    {1160, " vs. "},
    {1259, "Functions must contain at least two data points."},
    {1761, "of '"},
    {1762, "' on the"},
    {1869, "Not enough memory available."},
    {kStrPressure, "Pressure"},
    {kStrConductivityLog, "Conductivity (log10)"},
};
constexpr vh::StringTable kTable = {"wendal1", kEntries, sizeof kEntries / sizeof kEntries[0]};

// The number 9000 has to equal kEditorTemplate, by which SetUp creates the dialog.
constexpr const char* kEditorDialog =
    "dialog 9000 \"KeyIn Functions\"\n"
    "  button 432 \"&View...\"\n"
    "  button 1 \"OK\" default\n"
    "end\n";

vh::LPARAM At(int x, int y) {
    return vh::MAKELPARAM(x, y);
}

}  // namespace

void FakeEditor::SelectPoints(const std::vector<int>& indices, bool syncList) {
    selection = indices;
    // An empty list is recorded as well, so clearing the selection can be told from not syncing at
    // all.
    if (syncList) listSelections.push_back(indices);
}

bool FakeEditor::ReplacePoints(std::vector<FunctionPoint> newPoints, std::vector<int> newSelection) {
    ++replacements;
    Use(std::move(newPoints));
    // Points and selection are both replaced before the repaint, so that no index is applied to a
    // list in another order.
    selection = std::move(newSelection);
    vh::definecore::RepaintGraphWindow();
    return true;
}

void FakeEditor::Use(std::vector<FunctionPoint> newPoints) {
    points = std::move(newPoints);
    // A single point is kept without a fit; the tests use that to see the graph refuse to open.
    if (points.size() >= 2)
        vh::numerics::Weighted_Spline(points.data(), static_cast<int>(points.size()), 1.5f);
}

void GraphTest::SetUp() {
    vh::SetActiveStringTable(&kTable);
    vh::StartUi();
    std::string error;
    ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/wendal1", error)) << error;
    // Works on a copy of the loaded resources, adds the editor dialog to it and then installs the
    // whole.
    vh::UiResources resources = vh::ActiveUiResources();
    ASSERT_TRUE(vh::ParseUiResources(kEditorDialog, "editor", resources, error)) << error;
    vh::SetUiResources(std::move(resources));
    // An empty script installs a backend with no answers, in place before the first window is
    // created.
    UseScript("");
    // The callback captures this fixture, so TearDown has to remove it before the fixture is gone.
    vh::SetOffscreenDCProvider([this](vh::Window& w, const std::function<void(vh::DeviceContext&)>& draw) {
        const vh::Rect c = w.ClientRect();
        // At 96 dots per inch, 384 pixels are four inches, or 101.6 mm: the 1016 page units that
        // the tests count with.
        vh::RecordingDc dc(vh::DeviceInfo{c.Width(), c.Height(), 96, 96});
        draw(dc);
        // Other windows, such as the editor, are drawn too but leave nothing in the lists.
        if (&w != vh::definecore::GraphWindow()) return;
        auto& into = painting ? painted : drawnOutside;
        into.insert(into.end(), dc.Calls().begin(), dc.Calls().end());
    });
    vh::definecore::ResetViewFonts();
    vh::framework::ResetGraphObjects();
    host.editor =
        vh::CreateDialogParam(kEditorTemplate, nullptr,
                              [](vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) -> vh::LRESULT { return 0; });
    ASSERT_NE(host.editor, nullptr);
    host.editor->Move(vh::Rect{100, 200, 500, 600});
    host.setup.xCaptionId = kStrPressure;
    host.setup.yCaptionId = kStrConductivityLog;
    host.Use({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}});
}

void GraphTest::TearDown() {
    // The graph goes first, while its host, its owner window and the interface still exist.
    vh::definecore::DestroyGraphWindow();
    vh::SetOffscreenDCProvider(nullptr);
    vh::ShutdownUi();
    vh::SetActiveStringTable(nullptr);
}

void GraphTest::UseScript(const std::string& script) {
    std::vector<std::string> errors;
    std::istringstream in(script);
    auto headless = std::make_unique<vh::HeadlessBackend>(vh::ParseHeadlessScript(in, errors), log);
    ASSERT_TRUE(errors.empty());
    // The pointer is taken before ownership passes to InstallBackend; afterwards headless is
    // empty.
    backend = headless.get();
    vh::InstallBackend(std::move(headless));
    while (backend->RunNextStep()) {
    }
}

void GraphTest::Open(int side) {
    ASSERT_EQ(vh::definecore::CreateGraphWindow(host), 1);
    Resize(side);
}

void GraphTest::Resize(int side) {
    vh::Window* graph = vh::definecore::GraphWindow();
    ASSERT_NE(graph, nullptr);
    const vh::Rect r = graph->WindowRect();
    graph->Move(vh::Rect{r.left, r.top, r.left + side, r.top + side});
    // Lays the graph out at its new size before any click; the returned calls are not needed.
    Paint();
}

void GraphTest::Press(int x, int y) {
    vh::definecore::GraphWindow()->Dispatch(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
}

void GraphTest::Drag(int x, int y) {
    vh::definecore::GraphWindow()->Dispatch(WM_MOUSEMOVE, MK_LBUTTON, At(x, y));
}

void GraphTest::Release(int x, int y) {
    // The key flags are 0 because the button is already up when this message arrives.
    vh::definecore::GraphWindow()->Dispatch(WM_LBUTTONUP, 0, At(x, y));
}

void GraphTest::Click(int x, int y) {
    Press(x, y);
    Release(x, y);
}

void GraphTest::RightClick(int x, int y) {
    vh::definecore::GraphWindow()->Dispatch(WM_RBUTTONDOWN, MK_RBUTTON, At(x, y));
    vh::definecore::GraphWindow()->Dispatch(WM_RBUTTONUP, 0, At(x, y));
}

void GraphTest::Key(unsigned key, int repeat) {
    vh::definecore::GraphWindow()->Dispatch(WM_KEYDOWN, key, repeat);
}

std::vector<vh::DrawCall> GraphTest::Paint() {
    vh::Window* graph = vh::definecore::GraphWindow();
    // Cleared before the early return, so that a closed window yields an empty list and not the
    // previous paint.
    painted.clear();
    if (!graph) return painted;
    painting = true;
    // UpdateWindow paints only what has been invalidated, so without this nothing would be drawn.
    vh::InvalidateRect(graph);
    vh::UpdateWindow(graph);
    painting = false;
    return painted;
}

std::string GraphTest::Messages() const {
    std::istringstream in(log.str());
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("message: ", 0) == 0) out += line.substr(9) + "\n";
    return out;
}

std::vector<vh::DrawCall> LinesWithPen(const std::vector<vh::DrawCall>& calls, const vh::Pen& pen) {
    std::vector<vh::DrawCall> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [&](const vh::DrawCall& c) {
        // The pen's width is left out of the comparison.
        return c.op == vh::DrawOp::Line && c.state.pen.style == pen.style && c.state.pen.color == pen.color;
    });
    return out;
}

}  // namespace graph_test
