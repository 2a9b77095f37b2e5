// Flow paths in Wendal CONTOUR over a confined channel that Wendal SOLVE has just solved, on the headless
// interface: traced by a click, kept in the drawing file and traced again when the problem opens, deleted
// by a click and by a dragged rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/flowpaths/flow_path_trace.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "tests/programs/wendal3/wendal3_solved_session.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

namespace fs = std::filesystem;

// The channel: three unit squares from x = 0 to 3, heads 12 and 6 on the ends, conductivity 1, no flow
// through the top and bottom. Darcy's law gives a horizontal velocity of 1 x (12 - 6) / 3 = 2 everywhere,
// so a particle crosses the channel in 3 / 2 time units.
constexpr double kChannelLength = 3;
constexpr double kChannelSpeed = 2;

class Wendal3FlowPaths : public Wendal3SolvedSession<Wendal3FlowPaths> {
  public:
    static void SetUpTestSuite() {
        SolveOnce("/tmp/wendal3-channel-XXXXXX", {VH_FIXTURES "/wendal2/channel.wnd"}, {"channel"},
                  "the channel");
    }

  protected:
    std::string Data() const { return work_ + "/channel.wnd"; }

    // Runs the script's steps until it has none left.
    void Play(const std::string& script) {
        Start(script);
        RunAll();
    }

    // The step lines of the open and of a click on the view at (x, y).
    std::string OpenLines() const { return "command 102\nfile " + Data() + "\n"; }
    static std::string ClickLines(double x, double y) {
        std::ostringstream s;
        s << "mouse move " << x << ' ' << y << "\nmouse press " << x << ' ' << y << "\nmouse release " << x
          << ' ' << y << "\n";
        return s.str();
    }

    std::vector<std::string> FlowMessages() const {
        std::vector<std::string> lines;
        std::istringstream in(log_.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("message:", 0) == 0 && line.find("flow path") != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    static std::vector<FlowPathRecord>& Paths() { return FieldOf(g_resultProblem).flowPaths; }
};

// A click traces the path through the channel: straight along the flow from the inflow end to the
// outflow end, crossed in length over speed, with no message (both ends are open boundaries). Saved,
// its start point comes back with the drawing and is traced again when the problem opens.
TEST_F(Wendal3FlowPaths, ClickTracesTheHorizontalPathAndTheOpenTracesItAgain) {
    Play(OpenLines() + "command 156\n" + ClickLines(0.6, 0.4));
    EXPECT_EQ(g_currentMode, kModeFlowPaths);
    EXPECT_TRUE(FlowMessages().empty()) << log_.str();
    ASSERT_EQ(Paths().size(), 1u);
    const FlowPathRecord traced = Paths()[0];
    EXPECT_EQ(traced.number, 1);
    ASSERT_GE(traced.points.size(), 4u);
    for (std::size_t k = 0; k + 1 < traced.points.size(); k += 2)
        EXPECT_NEAR(traced.points[k + 1], traced.startY, 1e-4);
    EXPECT_NEAR(traced.points.front(), 0, 1e-4);
    EXPECT_NEAR(traced.points[traced.points.size() - 2], kChannelLength, 1e-4);

    const FlowTrace trace = TraceFlowPoints(
        MakeFlowField(g_resultProblem, Traits().FlowPathValueSlots(), false), traced.startX, traced.startY);
    ASSERT_EQ(trace.outcome, FlowTraceOutcome::Traced);
    EXPECT_FALSE(trace.stopped);
    EXPECT_NEAR(trace.points.back().time - trace.points.front().time, kChannelLength / kChannelSpeed, 1e-3);
    EXPECT_NEAR(trace.points.front().time, -traced.startX / kChannelSpeed, 1e-3);

    RouteFrameCommand(kCmdResultSave);
    ASSERT_TRUE(fs::exists(work_ + "/channel.wn3"));
    Paths().clear();
    RouteFrameCommand(kCmdFirstRecentFile);
    backend_->Settle();
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0].number, 1);
    EXPECT_EQ(Paths()[0].points, traced.points);
    EXPECT_EQ(Paths()[0].segmentShown, traced.segmentShown);
    EXPECT_EQ(g_resultProblem.document.modified, 0);
}

// A click on a traced path deletes it and leaves its record free; a dragged rectangle deletes the paths
// lying wholly inside it and leaves one that reaches beyond it.
TEST_F(Wendal3FlowPaths, ClickOnAPathDeletesIt) {
    Play(OpenLines() + "command 156\n" + ClickLines(1.3, 0.3) + ClickLines(1.3, 0.7) + ClickLines(2.2, 0.3));
    ASSERT_EQ(Paths().size(), 2u);
    EXPECT_EQ(Paths()[0].number, 0);
    EXPECT_TRUE(Paths()[0].points.empty());
    EXPECT_EQ(Paths()[1].number, 2);
    EXPECT_NEAR(Paths()[1].startY, 0.7, 0.05);
}

TEST_F(Wendal3FlowPaths, DraggedRectangleDeletesThePathsInsideIt) {
    Play(OpenLines() + "command 156\n" + ClickLines(1.3, 0.3) + ClickLines(1.3, 0.7) +
         "mouse press -0.2 0.5\nmouse move 3.2 0.9\nmouse release 3.2 0.9\n");
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0].number, 1);
    EXPECT_NEAR(Paths()[0].startY, 0.3, 0.05);
    EXPECT_EQ(g_currentMode, kModeFlowPaths);
}

}  // namespace
