// The dialogs that complete a drawn grid, block or radius, played by headless scripts: F1 in each opens
// the topic of what is being drawn, though both blocks share one template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/dialog_help.h"
#include "slope/define/drawmodes/drawing_state.h"
#include "slope/define/drawmodes/increments_dialog.h"
#include "slope/define/drawmodes/radius_dialog.h"
#include "tests/slope/define/keyed_dialog_session.h"

namespace {

using vh::slope::SlopeDrawingState;

// Plays each dialog that completes a drawn shape, asks it for help and compares the topic number
// it reports. SetUp gives the problem four points, uses them for the grid, both blocks and the
// radius, and installs a handler that collects topics. The test empties that list and resets a new
// drawing state before each dialog.
class DrawDialogs : public KeyedDialogSession {
  protected:
    void SetUp() override {
        KeyedDialogSession::SetUp();
        AddPoints({{0, 10}, {0, 0}, {10, 0}, {10, 10}});
        // Point numbers count from 1 in the order added, so 1 is (0, 10) and 3 is (10, 0).
        problem.grid.corners.upperLeft = problem.leftBlock.upperLeft = problem.rightBlock.upperLeft = 1;
        problem.grid.corners.lowerLeft = problem.leftBlock.lowerLeft = problem.rightBlock.lowerLeft = 2;
        problem.grid.corners.lowerRight = problem.leftBlock.lowerRight = problem.rightBlock.lowerRight = 3;
        problem.radius = {1, 4, 2, 3, 0, 1, 4};
        vh::SetDialogHelpHandler([this](int helpId) { topics.push_back(helpId); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be removed before the fixture is
        // destroyed.
        vh::SetDialogHelpHandler(nullptr);
        KeyedDialogSession::TearDown();
    }
    std::vector<int> topics;
};

TEST_F(DrawDialogs, HelpOpensTheTopicOfWhatIsBeingDrawn) {
    const struct {
        const char* name;
        int mode;  // the drawing mode; 103 the radius
        int topic;
    } cases[] = {
        {"grid", 102, 3192},
        {"left block", 112, 3190},
        {"right block", 113, 3191},
        {"radius", 103, 3185},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        topics.clear();
        SlopeDrawingState state;
        ResetDrawingState(state, problem);
        UseScript("help\nclick Cancel\n");
        // The other modes share one dialog function, where only the mode passed separates left
        // block from right.
        if (c.mode == 103)
            vh::slope::RunRadiusDialog(nullptr, problem, state);
        else
            vh::slope::RunIncrementsDialog(nullptr, problem, state, c.mode);
        EXPECT_FALSE(StepFailed()) << log_.str();
        EXPECT_EQ(topics, std::vector<int>{c.topic});
    }
}

}  // namespace
