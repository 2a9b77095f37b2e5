// Strova CONTOUR in the test's process over the column's results, picking in its view: while a rubber line
// of an edge path waits for its end, the drawing view holds the mouse, whether the line was started by a
// click or by Ctrl held after the path; it lets the mouse go when the line ends, is dropped or the mode
// ends. A Mohr circle's pick is marked until the next click.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "contourcore/problem/result_problem.h"
#include "framework/app/app_windows.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/backend.h"
#include "platform/ui/window.h"
#include "stress/contour/mohr_circle_tool.h"
#include "stress/contour/stress_edge_graph.h"
#include "tests/programs/strova3/strova3_session.h"

namespace {

class Strova3PathLine : public Strova3Session {
  protected:
    void SetUp() override {
        Strova3Session::SetUp();
        kept_ = std::filesystem::current_path();
        for (const auto& entry : std::filesystem::directory_iterator(VH_FIXTURES "/stress/contour"))
            std::filesystem::copy_file(entry.path(), folder_ + "/" + entry.path().filename().string());
        // The view painted, as on a screen, so that its nodes have their places on the page to be picked.
        vh::SetOffscreenDCProvider([](vh::Window& w, const std::function<void(vh::DeviceContext&)>& draw) {
            const vh::Rect c = w.ClientRect();
            vh::RecordingDc dc(vh::DeviceInfo{c.Width(), c.Height(), 96, 96});
            draw(dc);
        });
    }
    void TearDown() override {
        // File / Open makes the data file's folder the current one.
        std::filesystem::current_path(kept_);
        vh::SetOffscreenDCProvider(nullptr);
        Strova3Session::TearDown();
    }

    // The step taken, then whether the view holds the mouse.
    bool ViewHoldsTheMouseAfter(const char* step) {
        EXPECT_TRUE(Step()) << step << log_.str();
        return vh::GetCapture() != nullptr && vh::GetCapture() == vh::framework::g_viewWindow;
    }

    std::filesystem::path kept_;
};

TEST_F(Strova3PathLine, TheViewHoldsTheMouseWhileALineWaitsForItsEnd) {
    // A line started at the column's top right corner and dropped by a click away from every corner. Then
    // the left side from the top: a line from (0, 4) ended at (0, 2); Ctrl held over (0, 1) draws the line
    // on from (0, 2), let go it is gone; held again and clicked at (0, 0), the path goes on there; held
    // once more, and Esc.
    Start("command 102\nfile " + folder_ +
          "/column.stv\nanswer ok\ncommand 155\nclick 794\n"
          "mouse press 1 4\nmouse release 1 4\nmouse press 0.5 2.5\nmouse release 0.5 2.5\n"
          "mouse press 0 4\nmouse release 0 4\nmouse move 0 3\nmouse press 0 2\nmouse release 0 2\n"
          "mouse move 0 1 ctrl\nmouse move 0 1\nmouse move 0 0.5 ctrl\nmouse press 0 0 ctrl\n"
          "mouse release 0 0 ctrl\nmouse move 0 1 ctrl\nkey escape\n");
    // What a press does with the mouse while it is held is the press's own business: asked after the release.
    constexpr int kUnasked = -1;
    const struct {
        const char* step;
        int held;
    } steps[] = {{"open", 0},
                 {"graph", 0},
                 {"edge", 0},
                 {"press (1, 4)", kUnasked},
                 {"release (1, 4)", 1},
                 {"press away", kUnasked},
                 {"release away", 0},
                 {"press (0, 4)", kUnasked},
                 {"release (0, 4)", 1},
                 {"move (0, 3)", 1},
                 {"press (0, 2)", kUnasked},
                 {"release (0, 2)", 0},
                 {"ctrl move (0, 1)", 1},
                 {"move (0, 1)", 0},
                 {"ctrl move (0, 0.5)", 1},
                 {"ctrl press (0, 0)", kUnasked},
                 {"ctrl release (0, 0)", 0},
                 {"ctrl move (0, 1) again", 1},
                 {"escape", 0}};
    for (const auto& s : steps) {
        const bool held = ViewHoldsTheMouseAfter(s.step);
        if (s.held != kUnasked) {
            EXPECT_EQ(held, s.held != 0) << s.step;
        }
    }
    // The Ctrl click took the path down the whole side.
    EXPECT_EQ(vh::stress::StressEdgeGraph().nodes.size(), 5u) << log_.str();
}

// Mohr circles at nodes only: the node half way down the left side is marked; a click away from every node
// takes the mark off and picks nothing, the window keeping the node's diagram.
TEST_F(Strova3PathLine, AMohrClickAwayFromTheNodesTakesTheLastMarkOff) {
    Start("command 102\nfile " + folder_ +
          "/column.stv\nanswer ok\ncommand 154\n"
          "mouse press 0 2\nmouse release 0 2\nmouse press 0.5 2.5\nmouse release 0.5 2.5\n");
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(Step()) << log_.str();
    vh::stress::SetMohrSettings(vh::stress::kMohrNodeOnly, vh::stress::kMohrTotalStress);
    const auto marked = [] {
        int count = 0;
        for (const vh::contourcore::ResultNode& n : vh::contourcore::g_resultProblem.nodes)
            count += n.graphMark;
        return count;
    };
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(Step()) << log_.str();
    EXPECT_EQ(marked(), 1);
    ASSERT_NE(vh::stress::MohrCircleWindow(), nullptr);
    const double shown = vh::stress::ShownMohrState().sy;
    EXPECT_NE(shown, 0.0);
    for (int k = 0; k < 2; ++k) Step();
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(vh::stress::ShownMohrState().sy, shown) << "the window keeps its diagram";
}

}  // namespace
