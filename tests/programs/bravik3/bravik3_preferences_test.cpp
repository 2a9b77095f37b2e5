// Bravik CONTOUR's View / Preferences on the headless interface: numbers shown only with the points or
// lines they number and every factor of safety only with the centres, the items the problem lacks
// offered unchecked and disabled, the four sizes rounded to a tenth of a point, and a blank size refused.
#include <gtest/gtest.h>

#include <string>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "slope/contour/shell/slope_contour_traits.h"
#include "tests/programs/bravik3/bravik3_session.h"

using namespace vh::contourcore;
using namespace vh::slope;

namespace {

class Bravik3Preferences : public Bravik3Session {
  protected:
    // The settings are the program's own across its starts: the tests after these start from the built-in
    // ones.
    void TearDown() override {
        Bravik3Session::TearDown();
        ResetResultSettings();
    }
    int Flag(int flag) const { return g_resultSettings.viewFlags[flag]; }
    // Runs View / Preferences with the script's steps in it, from the flags given.
    void RunPreferences(const std::string& steps, int points, int lines, int numbers, int centres, int all) {
        Start("command 131\n" + steps);
        g_resultSettings.viewFlags[kResultPoints] = points;
        g_resultSettings.viewFlags[kResultLines] = lines;
        g_resultSettings.viewFlags[kResultNumbers] = numbers;
        g_resultSettings.viewFlags[kResultCentres] = centres;
        g_resultSettings.viewFlags[kResultAllFactors] = all;
        RunAll();
    }
};

TEST_F(Bravik3Preferences, NumbersGoWithTheirPointsOrLinesAndEveryFactorWithTheCentres) {
    struct Case {
        const char* name;
        const char* steps;
        int points, lines, numbers, centres, all;
    } cases[] = {
        {"numbers checked alone show the points and lines", "check 632 1\n", 1, 1, 1, 1, 0},
        {"numbers stay while the lines show", "check 2053 1\ncheck 632 1\n", 0, 1, 1, 1, 0},
        {"hiding the points and lines hides the numbers", "check 2052 1\ncheck 632 1\ncheck 2052 0\n", 0, 0,
         0, 1, 0},
        {"hiding the lines while the points show keeps them",
         "check 2052 1\ncheck 2053 1\ncheck 632 1\ncheck 2053 0\n", 1, 0, 1, 1, 0},
        {"hiding the centres hides every factor", "check 2054 1\ncheck 442 0\n", 0, 0, 0, 0, 0},
        {"every factor shows the centres", "check 442 0\ncheck 2054 1\n", 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunPreferences(std::string(c.steps) + "click 1\n", 0, 0, 0, 1, 0);
        EXPECT_EQ(Flag(kResultPoints), c.points);
        EXPECT_EQ(Flag(kResultLines), c.lines);
        EXPECT_EQ(Flag(kResultNumbers), c.numbers);
        EXPECT_EQ(Flag(kResultCentres), c.centres);
        EXPECT_EQ(Flag(kResultAllFactors), c.all);
        EXPECT_EQ(g_resultProblem.document.modified, 1);
        vh::framework::FinishProgram();
        running_ = false;
    }
}

// Without a problem there are no anchors, loads, pressure lines, crack or mesh: their boxes are offered
// unchecked and disabled, and OK stores them off; the sizes are rounded to a tenth.
TEST_F(Bravik3Preferences, ItemsTheProblemLacksAreOfferedOffAndSizesAreRounded) {
    Start("command 131\nset 646 9.96\nselect 648 13\nset 2063 6.5\nclick 1\n");
    g_resultSettings.viewFlags[kResultAnchorLoads] = 1;
    g_resultSettings.viewFlags[kResultCrackLine] = 1;
    RunAll();
    EXPECT_EQ(Flag(kResultAnchorLoads), 0);
    EXPECT_EQ(Flag(kResultCrackLine), 0);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeNodeNumbers), 10.0f);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeContours), 16.0f);  // row 13 of the list
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeFluxes), 6.5f);
}

TEST_F(Bravik3Preferences, ABlankSizeIsRefusedAndCancelChangesNothing) {
    Start("command 131\nset 650  \nclick 1\nanswer ok\nclick 2\n");
    const float axes = ResultLabelSizeAt(kLabelSizeAxes);
    g_resultProblem.document.modified = 0;
    RunAll();
    EXPECT_NE(log_.str().find("Data value must be a valid floating point number."), std::string::npos)
        << log_.str();
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeAxes), axes);
    EXPECT_EQ(g_resultProblem.document.modified, 0);
}

}  // namespace
