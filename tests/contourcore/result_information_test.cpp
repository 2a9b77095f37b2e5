// The step text of the View Information title, from the first selected step.
#include "contourcore/information/result_information.h"

#include <gtest/gtest.h>

#include <string>

#include "contourcore/problem/result_problem.h"
#include "platform/base/string_table.h"

// Checks the text that AppendStepToTitle adds to a title, which it takes from the global
// g_resultProblem and words through the active string table.
extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;

namespace {

TEST(ResultInformationTitle, TheStepTextFollowsTheFirstSelectedStep) {
    vh::SetActiveStringTable(&g_wendal3StringTable);
    struct Case {
        int step;
        const char* title;
    } cases[] = {
        {kStepInitialState, "Node 3, Step     (init)"},
        {kStepSteadyState, "Node 3, Steady-State"},
        {7, "Node 3, Step 7"},
        {120, "Node 3, Step 120"},
        {-2, "Node 3"},  // no step of the suite's numbering
    };
    for (const Case& c : cases) {
        // The second step, 8, must not show: with 7 in front the title ends in "Step 7".
        g_resultProblem.steps = {{"dam.h07", 0.0f, c.step}, {"dam.h08", 0.0f, 8}};
        std::string title = "Node 3";
        AppendStepToTitle(title);
        EXPECT_EQ(title, c.title) << c.step;
    }
    // Without steps there is no first entry to read, so the title must stay unchanged.
    g_resultProblem.steps.clear();
    std::string title = "Node 3";
    AppendStepToTitle(title);
    EXPECT_EQ(title, "Node 3");
    vh::SetActiveStringTable(nullptr);
}

}  // namespace
