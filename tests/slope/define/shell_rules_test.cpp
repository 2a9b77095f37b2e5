// The slope program's bar rules and view toggles: which buttons an option setting has no use for, the
// separator left after Default Mode, and the coupling of the numbers with points and lines.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/app/bar_hiding.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/shell/slope_bar_rules.h"
#include "slope/define/shell/slope_commands.h"
#include "slope/define/shell/slope_help_contexts.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

namespace vh::slope {
namespace {

// Each row starts from a fresh problem, changes the few options it names and compares both hidden
// sets whole, so a button hidden without need fails the row just as a missing one does.
TEST(SlopeBarRules, ButtonsFollowTheProblemsOptions) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they work
        // only on the problem handed to them.
        void (*set)(SlopeProblem&);
        std::set<int> modeBar;
        std::set<int> viewBar;
    };
    // What the mode bar hides for an untouched problem. The other rows write their sets out in
    // full, so a change to the defaults has to be carried into each of them.
    const std::set<int> gridDefaults = {148, 149, 176, 40025, 40026, 40027, 40031};
    const Case cases[] = {
        {"a new problem", [](SlopeProblem&) {}, gridDefaults, {275, 282, 283}},
        {"points and lines",
         [](SlopeProblem& p) {
             // One point and one line are enough to take 148 and 149 out of the hidden set; the
             // view bar stays as for a new problem.
             p.points.Append({});
             p.lines.Append({});
         },
         {176, 40025, 40026, 40027, 40031},
         {275, 282, 283}},
        {"specified surfaces with an axis",
         [](SlopeProblem& p) {
             p.settings.slipOption = SlipSurfaceOption::FullySpecified;
             // The axis point brings 176 back: it is missing from this row's set but present in
             // the next one, which hides 173 and 174 as well but has no axis.
             p.axisPoint = 1;
         },
         {148, 149, 173, 174, 40025, 40026, 40027, 40031},
         {275, 282, 283}},
        {"blocks without an axis",
         [](SlopeProblem& p) { p.settings.slipOption = SlipSurfaceOption::BlockSpecified; },
         {148, 149, 173, 174, 176, 40025, 40026, 40027, 40031},
         {275, 282, 283}},
        {"seepage heads from an imported mesh",
         [](SlopeProblem& p) {
             p.settings.poreOption = PorePressureOption::SeepageHeads;
             // With the mesh present, 40025 and 275 are no longer hidden; the stress-pressure row
             // below has no mesh and hides both.
             p.meshPresent = true;
         },
         {148, 149, 176, 177, 40026, 40027, 40031},
         {273, 282, 283}},
        {"stress pressures without a mesh",
         [](SlopeProblem& p) { p.settings.poreOption = PorePressureOption::StressPressures; },
         {148, 149, 176, 177, 40025, 40026, 40027, 40031},
         {273, 275, 282, 283}},
        {"no pore pressure and the stress method",
         [](SlopeProblem& p) {
             p.settings.poreOption = PorePressureOption::None;
             // Compared with the row above, this pair of settings also hides 40003, 40029 and
             // 40030.
             p.settings.method = AnalysisMethod::FiniteElementStress;
         },
         {148, 149, 176, 177, 40003, 40025, 40026, 40027, 40029, 40030, 40031},
         {273, 275, 282, 283}},
        {"a tension-crack line",
         [](SlopeProblem& p) { p.tensionCrack.option = TensionCrackOption::Line; },
         {148, 149, 176, 40025, 40026, 40027},
         {275}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeProblem problem;
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        c.set(problem);
        EXPECT_EQ(HiddenModeBarButtons(problem), c.modeBar);
        EXPECT_EQ(HiddenViewBarButtons(problem), c.viewBar);
    }
}

// Without points and lines the separator after them goes, so one separator follows Default Mode.
TEST(SlopeBarRules, ANewProblemsModeBarKeepsOneSeparatorAfterDefaultMode) {
    SlopeProblem problem;
    ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
    // The set must hold 4 alone, so a second separator reported as redundant fails too.
    EXPECT_EQ(vh::framework::RedundantSeparators(SlopeModeBarButtons(), HiddenModeBarButtons(problem)),
              (std::set<std::size_t>{4}));
}

TEST(SlopeViewToggles, NumbersGoWithTheLastOfPointsAndLines) {
    struct Case {
        const char* name;
        int points, lines, numbers;
        // The command id to send: 269 flips the points, 270 the lines, 272 the numbers. The fields
        // ending in 2 are the flags expected afterwards.
        int toggle;
        int points2, lines2, numbers2;
    };
    // Numbers need points or lines to stand on. From 0, 1, 1 command 270 clears the lines, nothing
    // is left, and the numbers drop to 0. From 0, 0, 0 command 272 switches all three on, but from
    // 0, 1, 0 the points stay off. Switching lines on does not bring the numbers back.
    const Case cases[] = {
        {"points off while lines show", 1, 1, 1, 269, 0, 1, 1},
        {"points off while lines are off", 1, 0, 1, 269, 0, 0, 0},
        {"lines off while points are off", 0, 1, 1, 270, 0, 0, 0},
        {"lines on", 0, 0, 0, 270, 0, 1, 0},
        {"numbers on with nothing shown", 0, 0, 0, 272, 1, 1, 1},
        {"numbers on with lines shown", 0, 1, 0, 272, 0, 1, 1},
        {"numbers off", 1, 1, 1, 272, 1, 1, 0},
    };
    // ToggleSlopeView takes only an id and works on these same shared flags, so writing through
    // the pointer sets up its starting state.
    std::int32_t* flags = SlopeViewFlags();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flags[kViewPoints] = c.points;
        flags[kViewSoilLines] = c.lines;
        flags[kViewNumbers] = c.numbers;
        ASSERT_TRUE(ToggleSlopeView(c.toggle));
        EXPECT_EQ(flags[kViewPoints], c.points2);
        EXPECT_EQ(flags[kViewSoilLines], c.lines2);
        EXPECT_EQ(flags[kViewNumbers], c.numbers2);
    }
    flags[kViewMesh] = 1;
    ASSERT_TRUE(ToggleSlopeView(275));
    EXPECT_EQ(flags[kViewMesh], 0);
    // An id that is no view toggle is reported by false.
    EXPECT_FALSE(ToggleSlopeView(279));
    // The flags are numbered from 1 and outlive the test, so they are all switched on again for
    // whatever runs next.
    for (int f = 1; f <= kSlopeViewFlagCount; ++f) flags[f] = 1;
}

// The dialogs that complete a drawn slip definition have topics of their own, by the help id each asks
// for; a dialog without one falls back to the default topic.
TEST(SlopeHelpContexts, DialogsFindTheirTopics) {
    // 3077 is translated to another number, the next four are their own topics, and 3184 shows the
    // fallback, 40000.
    const struct {
        int helpId, context;
    } cases[] = {{3077, 11704}, {3185, 3185}, {3190, 3190}, {3191, 3191}, {3192, 3192}, {3184, 40000}};
    for (const auto& c : cases) EXPECT_EQ(SlopeDialogHelpContext(c.helpId), c.context) << c.helpId;
}

}  // namespace
}  // namespace vh::slope
