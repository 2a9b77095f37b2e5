// The entries of the Time Increments dialog and the step records they become: the result file of each
// step, the entry a shown step is found under, and texts that name no step.
#include "contourcore/timeincrements/time_increment_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/string_table.h"

extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;

namespace {

class TimeIncrementList : public ::testing::Test {
  protected:
    void SetUp() override { vh::SetActiveStringTable(&g_wendal3StringTable); }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }
};

TEST_F(TimeIncrementList, EachEntryBecomesTheRecordOfItsStepAndResultFile) {
    struct Case {
        std::string entry;
        std::string dataPath;
        bool named;
        int step;
        std::string path;
        float time = 0;
    };
    const Case cases[] = {
        {InitialStateEntry(), "/w/dam.wnd", true, kStepInitialState, "/w/dam.hin"},
        {SteadyStateEntry(), "/w/dam.wnd", true, kStepSteadyState, "/w/dam.h00"},
        {StepEntry(7, 7.0f), "/w/dam.wnd", true, 7, "/w/dam.h07", 7.0f},
        {StepEntry(12, 1.5e4f), "/w/dam.wnd", true, 12, "/w/dam.h12", 1.5e4f},
        {StepEntry(100, 1.0f), "/w/dam.wnd", true, 100, "/w/dam.h100", 1.0f},
        {StepEntry(3, 3.0f), "/w/run.1/dam", true, 3, "/w/run.1/dam.h03", 3.0f},  // a '.' in a folder
        {"    4\tnan", "/w/dam.wnd", true, 4, "/w/dam.h04", 0.0f},
        {"    5", "/w/dam.wnd", true, 5, "/w/dam.h05", 0.0f},
        {"  abc\t1.0", "/w/dam.wnd", false, 0, ""},
        {"   -3\t1.0", "/w/dam.wnd", false, 0, ""},
        {"", "/w/dam.wnd", false, 0, ""},
    };
    for (const Case& c : cases) {
        StepFileRecord record;
        ASSERT_EQ(StepRecordForEntry(c.entry, c.dataPath, ".h", record), c.named) << c.entry;
        if (!c.named) continue;
        EXPECT_EQ(record.stepNumber, c.step) << c.entry;
        EXPECT_EQ(record.resultPath, c.path) << c.entry;
        // A step's time as its entry shows it, so that steps not yet read are told apart by time.
        EXPECT_EQ(record.elapsedTime, c.time) << c.entry;
    }
    EXPECT_EQ(StepEntry(12, 1.5e4f), "   12\t1.5000e+004");
    EXPECT_EQ(SteadyStateEntry(), "    0\tSteady-State");
}

TEST_F(TimeIncrementList, AShownStepIsFoundByItsNumberOrAsTheInitialStateByItsFileName) {
    const std::vector<std::string> entries = {InitialStateEntry(), StepEntry(2, 2.0f), StepEntry(12, 12.0f)};
    struct Case {
        StepFileRecord record;
        int row;
    };
    const Case cases[] = {
        {{"/w/dam.hin", 0, kStepInitialState}, 0},
        {{"/w/DAM.HIN", 0, kStepInitialState}, 0},
        {{"/w/dam.h12", 12, 12}, 2},
        {{"/w/dam.h02", 2, 2}, 1},
        {{"/w/dam.h05", 5, 5}, -1},
        {{"/w.in/dam", 0, 2}, 1},  // no extension: by its number
    };
    for (const Case& c : cases) EXPECT_EQ(FindEntryOfStep(entries, c.record), c.row) << c.record.resultPath;
}

}  // namespace
