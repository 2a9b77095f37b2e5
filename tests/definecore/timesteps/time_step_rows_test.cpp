/*
 * Checks the text rows behind the time step list: generating them, formatting and parsing,
 * renumbering, and turning them back into records. The rows live in a real list control, and its
 * text sorting is what keeps the steps in order. Each row holds number, increment, elapsed time
 * and save flag, so the tests mostly read results by parsing the rows again.
 */
#include "definecore/timesteps/time_step_rows.h"

#include <gtest/gtest.h>

#include "platform/ui/control.h"

using namespace vh::definecore;

namespace {

const SaveFlagTexts kFlags{"Yes", "No"};

// The sorted style matters: AddString then places a row by its text, not at the end.
vh::Control MakeList() {
    return vh::Control(vh::WindowKind::ListBox, 240, vh::kStyleSorted | vh::kStyleMulti | vh::kStyleTabStops);
}

std::vector<TimeStepRow> Rows(const vh::Control& list) {
    std::vector<TimeStepRow> rows;
    for (int r = 0; r < list.Count(); ++r) {
        TimeStepRow row;
        EXPECT_TRUE(ParseTimeStepRow(list.RowText(r), row)) << list.RowText(r);
        rows.push_back(row);
    }
    return rows;
}

TEST(TimeStepRows, GenerationFollowsStartIncrementFactorMaximumAndSaveRule) {
    struct Case {
        const char* name;
        TimeStepGeneration settings;
        float maximum;
        std::vector<float> increments;
        std::vector<float> elapsed;
        std::vector<int> saved;
    } cases[] = {
        {"doubling up to a maximum, every second step from 2",
         {0, 1, 0, 2, 5, 2, 2},
         5,
         {1, 2, 4, 5, 5},
         {1, 3, 7, 12, 17},
         {2, 4}},
        {"from 3 every fifth",
         {0, 1, 0, 1, 13, 3, 5},
         0,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         {3, 8, 13}},
        {"a later start, no maximum",
         {100, 10, 0, 1.5, 3, 1, 1},
         0,
         {10, 15, 22.5},
         {110, 125, 147.5},
         {1, 2, 3}},
        {"saving from beyond the last step", {0, 2, 0, 1, 2, 5, 1}, 0, {2, 2}, {2, 4}, {}},
    };
    // The maximum is a separate argument, and 0 means none. Saving counts on from its first step,
    // so from 3 every fifth gives 3, 8, 13 and not 5, 10. The times add the increments to the
    // start: 100 + 10 = 110, then 125, then 147.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vh::Control list = MakeList();
        // Generation must clear the list first; this row would not parse as a step.
        list.AddString("old row");
        GenerateTimeStepRows(list, c.settings, c.maximum, kFlags);
        const std::vector<TimeStepRow> rows = Rows(list);
        ASSERT_EQ(rows.size(), c.increments.size());
        std::vector<int> saved;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].number, static_cast<int>(k) + 1);
            EXPECT_FLOAT_EQ(rows[k].increment, c.increments[k]) << k;
            EXPECT_FLOAT_EQ(rows[k].elapsedTime, c.elapsed[k]) << k;
            if (rows[k].flag == "Yes") saved.push_back(rows[k].number);
        }
        EXPECT_EQ(saved, c.saved);
    }
}

TEST(TimeStepRows, RowsStayInStepOrderAndCarryFiveSignificantDigits) {
    EXPECT_EQ(FormatTimeStepRow({7, 0.123456f, 1234567.0f, "Yes"}), "    7\t0.12346\t1.2346e+006\tYes");
    vh::Control list = MakeList();
    // Numbers are padded with blanks to five columns, and a blank sorts before a digit, so 9 comes
    // before 10 in text order too.
    for (int n : {99998, 9, 99999, 10, 1}) list.AddString(FormatTimeStepRow({n, 1, 1, "No"}));
    std::vector<int> order;
    for (const TimeStepRow& row : Rows(list)) order.push_back(row.number);
    EXPECT_EQ(order, (std::vector<int>{1, 9, 10, 99998, 99999}));

    const std::vector<TimeStepRecord> steps = TimeStepsFromRows(list, {}, kFlags);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].save, 0);
}

TEST(TimeStepRows, RenumberingCountsOnFromTheRowBefore) {
    vh::Control list = MakeList();
    FillTimeStepRows(list, {{1, 1, 1}, {2, 3, 0}, {4, 7, 1}}, kFlags);
    // InsertString puts the row at the given index without sorting. Its elapsed time of 0 is a
    // filler that renumbering replaces with 1 + 0.5 = 1.5.
    list.InsertString(1, FormatTimeStepRow({2, 0.5f, 0, "No"}));
    RenumberTimeStepRows(list, 1, 0);
    std::vector<std::pair<int, float>> seen;
    for (const TimeStepRow& row : Rows(list)) seen.emplace_back(row.number, row.elapsedTime);
    EXPECT_EQ(seen, (std::vector<std::pair<int, float>>{{1, 1}, {2, 1.5f}, {3, 3.5f}, {4, 7.5f}}));

    // The increments 1, 0.5, 2 and 4 added to 10 give 17.5 for the last row.
    RenumberTimeStepRows(list, 0, 10);  // from the first row: step 1 at the starting time
    EXPECT_EQ(list.RowText(3), "    4\t4\t17.5\tYes");
    RenumberTimeStepRows(list, 4, 0);  // past the end: nothing
    RenumberTimeStepRows(list, -1, 0);
    EXPECT_EQ(list.RowText(3), "    4\t4\t17.5\tYes");
}

TEST(TimeStepRows, ARowWithAnUnknownFlagKeepsTheFlagItsRecordHad) {
    vh::Control list = MakeList();
    list.AddString(FormatTimeStepRow({1, 1, 1, "Maybe"}));
    list.AddString(FormatTimeStepRow({2, 1, 2, "Maybe"}));
    // Row 1 takes its flag from the old first record but its increment from the row. Row 2 has no
    // old record, so it is not saved.
    const std::vector<TimeStepRecord> steps = TimeStepsFromRows(list, {{5, 5, 1}}, kFlags);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].save, 1);
    EXPECT_FLOAT_EQ(steps[0].increment, 1);
    EXPECT_EQ(steps[1].save, 0);
}

}  // namespace
