// Bravik CONTOUR's graphs on the Qt backend on Qt's offscreen platform, over problems Bravik SOLVE has
// solved for the test: Draw Graph's graph of the critical surface's slices, Draw Slip Surfaces' lambda
// graph of a GLE result and Draw Probability's histogram and distribution of a probabilistic run, each
// opened as the user opens it and closed with Done, and the program's window sized by the user after
// each. With VH_DIALOG_PICTURES naming a folder, each dialog and its graph window are pictured there.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "contourcore/graph/graph_window.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "platform/chart/line_chart.h"
#include "slope/contour/shell/draw_probability_dialog.h"
#include "slope/contour/shell/draw_slice_graph_dialog.h"
#include "slope/contour/shell/draw_slip_surfaces_dialog.h"
#include "tests/programs/bravik3/bravik3_session.h"
#include "tests/programs/bravik3/bravik3_solved_variants.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"
#include "tests/programs/qtdialogs/qt_offscreen_start.h"

using namespace vh::test;
using namespace vh::slope;

namespace {

constexpr int kCmdOpen = 102;
constexpr int kCmdDrawGraph = 155;
constexpr int kCmdDrawSlipSurfaces = 154;
constexpr int kGraphButton = 787;
constexpr int kDistributionRadio = 2114;
constexpr int kProbabilityGraphButton = 2078;

class Bravik3GraphsOnQt : public Bravik3Solved {
  protected:
    static void SetUpTestSuite() {
        Bravik3Solved::SetUpTestSuite();
        solvedOk_ = solvedOk_ && SolveHomogeneousVariant(solved_, "gle", {AnalysisRow(4, false)});
        solvedOk_ = solvedOk_ && SolveHomogeneousVariant(solved_, "corps1", ProbabilisticRows(5, 60));
    }
    void TearDown() override {
        Bravik3Solved::TearDown();
        Traits().Problem() = SlopeResultProblem{};
    }

    void Open(const std::string& name) {
        PlayCases({Case("Open " + name)
                       .By({Command(kCmdOpen)})
                       .File(Data(name), "Open")
                       .Saying("Cannot read DEFINE BR2 file", 1)},
                  messages_, answer_);
    }

    // The tool's dialog and the graph it shows, looked at and pictured, then Done; the user then sizes
    // the program's window, which the closed windows must not hear of.
    void LookAtGraph(vh::Window* window, const std::string& name, const std::string& title) {
        ASSERT_NE(window, nullptr) << name;
        auto* dialog = static_cast<vh::Dialog*>(window);
        const Seen seen = Look(dialog);
        EXPECT_TRUE(seen.faults.empty()) << name << ": " << seen.faults.front();
        Picture(WidgetOf(dialog), "dialog-" + std::to_string(seen.templateId) + " " + name);
        vh::Window* graph = vh::contourcore::GraphWindow();
        ASSERT_NE(graph, nullptr) << name;
        QWidget* shown = WidgetOf(graph);
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_TRUE(shown->isVisible()) << name;
        EXPECT_EQ(shown->windowTitle().toStdString(), title);
        EXPECT_EQ(OffScreen(shown), "") << name;
        Picture(shown, "window graph " + name);
        Close(dialog, IDCANCEL);
        QApplication::processEvents();
        EXPECT_EQ(vh::contourcore::GraphWindow(), nullptr) << name;
        EXPECT_EQ(vh::framework::g_currentMode, vh::framework::kModeNone) << name;
        EXPECT_TRUE(Unresponsive().empty()) << name << ": " << Unresponsive();
        SizeFrame();
    }

    void SizeFrame() {
        QWidget* frame = WidgetOf(vh::framework::g_frameWindow);
        ASSERT_NE(frame, nullptr);
        frame->resize(frame->width() == 1024 ? 1000 : 1024, 768);
        QApplication::processEvents();
        frame->move(frame->x() + 1, frame->y());
        QApplication::processEvents();
    }

    std::vector<std::string> messages_;
    int answer_ = 0;
};

TEST_F(Bravik3GraphsOnQt, TheSliceLambdaAndProbabilityGraphsShowAndCloseWithTheirTools) {
    UseQtOffscreen("vh_bravik3_qt_tests");
    ASSERT_TRUE(vh::framework::StartProgram(Program(), ""));
    running_ = true;
    QApplication::processEvents();
    Open("gle");
    SizeFrame();

    // Draw Graph shows the graph of its first quantity at once.
    vh::InvokeCommand(vh::framework::g_frameWindow, kCmdDrawGraph);
    QApplication::processEvents();
    LookAtGraph(DrawSliceGraphDialog(), "slice graph", "Strength vs. Distance");

    vh::InvokeCommand(vh::framework::g_frameWindow, kCmdDrawSlipSurfaces);
    QApplication::processEvents();
    ASSERT_NE(DrawSlipSurfacesDialog(), nullptr);
    Do(Click(kGraphButton), static_cast<vh::Dialog*>(DrawSlipSurfacesDialog()));
    QApplication::processEvents();
    LookAtGraph(DrawSlipSurfacesDialog(), "lambda", "Factor of Safety vs. Lambda");

    Open("corps1");
    DrawProbabilityChoices() = ProbabilityChoices{};  // the histogram first
    vh::InvokeCommand(vh::framework::g_frameWindow, kCmdDrawProbability);
    QApplication::processEvents();
    ASSERT_NE(DrawProbabilityDialog(), nullptr);
    ASSERT_NE(vh::contourcore::GraphWindow(), nullptr);
    EXPECT_EQ(vh::contourcore::GraphChart().GraphTitle(), "Probability Density Function");
    Picture(WidgetOf(DrawProbabilityDialog()), "dialog-31410 probability histogram");
    Picture(WidgetOf(vh::contourcore::GraphWindow()), "window graph probability histogram");
    auto* probability = static_cast<vh::Dialog*>(DrawProbabilityDialog());
    Do(Click(kDistributionRadio), probability);
    Do(Click(kProbabilityGraphButton), probability);
    QApplication::processEvents();
    LookAtGraph(DrawProbabilityDialog(), "probability distribution", "Probabilistic Data");
}

}  // namespace
