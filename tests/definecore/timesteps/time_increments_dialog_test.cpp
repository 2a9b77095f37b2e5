/*
 * Drives the time increments dialog with scripts of clicks and field entries and checks what the
 * user sees and what is stored. The dialog starts from g_timeSteps and from the settings passed as
 * its parameter, and edits a list of rows of its own. Only OK carries the rows and settings back;
 * Cancel drops them. RunDialog copies the list and the state of some controls at the moment either
 * button is pressed, since the dialog is finished afterwards.
 */
#include "definecore/timesteps/time_increments_dialog.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/timesteps/time_step_rows.h"
#include "testsupport/wendal1_dialog_session.h"

using namespace vh::definecore;

namespace {

class TimeIncrements : public Wendal1DialogSession {
  protected:
    void SetUp() override {
        Wendal1DialogSession::SetUp();
        settings = TimeStepGeneration{};
        // Each record is increment, elapsed time and save flag; the elapsed times are the running
        // sums 1, 2, 4, 6, 10.
        g_timeSteps = {{1, 1, 0}, {1, 2, 1}, {2, 4, 0}, {2, 6, 1}, {4, 10, 1}};
    }

    // Runs the dialog; rows holds the list as it stood when OK or Cancel was pressed.
    int RunDialog(const std::string& script) {
        // Only the rows are emptied here; maxField and the two enabled flags keep the values of
        // the previous run until a button is pressed.
        rows.clear();
        return Run(
            IDD_TIME_INCREMENTS, TimeIncrementsDlgProc, script,
            [&](vh::Dialog& d, unsigned m, vh::WPARAM w) {
                // The low word of a WM_COMMAND parameter is the control's id. Earlier messages are
                // passed over, so the rows show the list after all edits of the script.
                if (m != WM_COMMAND || (vh::LOWORD(w) != IDOK && vh::LOWORD(w) != IDCANCEL)) return;
                const vh::Control* list = vh::GetDlgItem(&d, IDC_TS_LIST);
                for (int r = 0; r < list->Count(); ++r) rows.push_back(list->RowText(r));
                maxField = vh::GetDlgItemText(&d, IDC_TS_MAX_INCREMENT);
                maxEnabled = vh::GetDlgItem(&d, IDC_TS_MAX_INCREMENT)->IsEnabled();
                copyEnabled = vh::GetDlgItem(&d, IDC_TS_COPY)->IsEnabled();
            },
            reinterpret_cast<vh::LPARAM>(&settings));
    }

    std::string Rows() const {
        std::string text;
        for (const std::string& r : rows) text += r + "\n";
        return text;
    }

    TimeStepGeneration settings;
    std::vector<std::string> rows;
    std::string maxField;
    bool maxEnabled = false;
    bool copyEnabled = false;
};

TEST_F(TimeIncrements, OpensWithTheStepsAndStoresGeneratedOnesOnOk) {
    EXPECT_EQ(RunDialog("click 2\n"), 0);
    EXPECT_EQ(Rows(),
              "    1\t1\t1\tNo\n    2\t1\t2\tYes\n    3\t2\t4\tNo\n    4\t2\t6\tYes\n    5\t4\t10\tYes\n");
    EXPECT_EQ(maxField, "none");
    EXPECT_FALSE(maxEnabled);

    // Five steps from time 0, first increment 1, factor 2 and a checked maximum of 5: the
    // increments are 1, 2, 4, then 5 instead of 8, then 5 again. Saving starts at step 2 and takes
    // every second step, so 2 and 4 are marked. Button 400 generates the rows, button 1 is OK.
    EXPECT_EQ(RunDialog("set 382 5\nset 380 0\nset 383 1\nset 384 2\ncheck 1062 1\nset 381 5\nset 388 2\n"
                        "set 389 2\nclick 400\nclick 1\n"),
              IDOK);
    EXPECT_EQ(Rows(),
              "    1\t1\t1\tNo\n    2\t2\t3\tYes\n    3\t4\t7\tNo\n    4\t5\t12\tYes\n    5\t5\t17\tNo\n");
    ASSERT_EQ(g_timeSteps.size(), 5u);
    EXPECT_FLOAT_EQ(g_timeSteps[4].elapsedTime, 17);
    EXPECT_EQ(g_timeSteps[3].save, 1);
    EXPECT_FLOAT_EQ(settings.maxIncrement, 5);
    EXPECT_FLOAT_EQ(settings.expansionFactor, 2);
    EXPECT_EQ(settings.startSavingAt, 2);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(TimeIncrements, TheMaximumShowsNoneWhileUncheckedAndNoneStoresNoMaximum) {
    settings.maxIncrement = 8;
    EXPECT_EQ(RunDialog("check 1062 0\nclick 1\n"), IDOK);
    EXPECT_EQ(maxField, "none");
    EXPECT_FALSE(maxEnabled);
    EXPECT_FLOAT_EQ(settings.maxIncrement, 0);

    // Clearing the box only hides the number: ticking it again brings back 8. The maximum becomes
    // 0 only when OK is pressed with the box clear, as in the run above.
    settings.maxIncrement = 8;
    EXPECT_EQ(RunDialog("check 1062 0\ncheck 1062 1\nclick 2\n"), 0);
    EXPECT_EQ(maxField, "8");
    EXPECT_TRUE(maxEnabled);
}

TEST_F(TimeIncrements, BadGenerationFieldsAreRefusedAndLeaveTheList) {
    struct Case {
        const char* name;
        const char* fields;
        const char* message;
    } cases[] = {
        {"negative start", "set 380 -1\n", "Data value must be a valid floating point number >= 0."},
        {"no increment", "set 383 0\n", "Data value must be a valid floating point number > 0."},
        {"no steps", "set 382 0\n", "Data value must be an integer > 0."},
        {"more steps than the list keeps in order", "set 382 100000\n", "Data value must be an integer > 0."},
        {"over a million steps", "set 382 1000001\n", "Data value must be an integer > 0."},
        {"a count beyond any integer", "set 382 99999999999\n", "Data value must be an integer > 0."},
        {"no factor", "set 384 0\n", "Data value must be a valid floating point number > 0."},
        {"saving from step 0", "set 388 0\n", "Data value must be an integer > 0."},
        {"saving multiples of 0", "set 389 0\n", "Data value must be an integer > 0."},
        {"a checked maximum of 0", "check 1062 1\nset 381 0\n",
         "Data value must be a valid floating point number > 0."},
    };
    // Each script ends with Cancel, so all cases start from the same five steps. A refused field
    // gives a single message and generates nothing. The limit on the step count comes from the
    // rows' sorting as text with numbers five columns wide: "100000" would come before "99999".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunDialog(std::string(c.fields) + "click 400\nclick 2\n"), 0);
        EXPECT_EQ(Messages(), std::string("Error: ") + c.message + "\n");
        EXPECT_EQ(rows.size(), 5u);
    }
}

TEST_F(TimeIncrements, TheMostStepsTheListKeepsInOrderAreGenerated) {
    // Factor 1 keeps the increments at 1, so the last elapsed time equals the step count and still
    // fits the five digits of a row.
    EXPECT_EQ(RunDialog("set 382 99999\nset 384 1\nclick 400\nclick 1\n"), IDOK);
    ASSERT_EQ(g_timeSteps.size(), 99999u);
    EXPECT_EQ(rows.back().substr(0, 6), "99999\t");
    EXPECT_FLOAT_EQ(g_timeSteps.back().elapsedTime, 99999);
}

TEST_F(TimeIncrements, InsertAndCopyRenumberTheStepsAfterThem) {
    struct Case {
        const char* name;
        const char* script;
        const char* rows;
    } cases[] = {
        {"insert step 3", "set 385 3\nset 386 0.5\nclick 244\n",
         "    1\t1\t1\tNo\n    2\t1\t2\tYes\n    3\t0.5\t2.5\tYes\n    4\t2\t4.5\tNo\n    5\t2\t6.5\tYes\n"
         "    6\t4\t10.5\tYes\n"},
        {"copy over step 2", "set 385 2\nset 386 3\nselect 390 1\nclick 241\n",
         "    1\t1\t1\tNo\n    2\t3\t4\tNo\n    3\t2\t6\tNo\n    4\t2\t8\tYes\n    5\t4\t12\tYes\n"},
        {"copy step 9 onto the end", "set 385 9\nset 386 0.123456\nclick 241\n",
         "    1\t1\t1\tNo\n    2\t1\t2\tYes\n    3\t2\t4\tNo\n    4\t2\t6\tYes\n    5\t4\t10\tYes\n"
         "    6\t0.12346\t10.123\tYes\n"},
        {"a selected step fills the fields", "select 240 4\nclick 241\n",
         "    1\t1\t1\tNo\n    2\t1\t2\tYes\n    3\t2\t4\tNo\n    4\t2\t6\tYes\n    5\t4\t10\tYes\n"},
    };
    // Inserting 0.5 as step 3 moves the later steps up by one number and 0.5 in time. Copying 3
    // over step 2, which had 1, moves the later times by 2. Step 9 lies past the end and becomes
    // step 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunDialog(std::string(c.script) + "click 1\n"), IDOK);
        EXPECT_FALSE(StepFailed()) << Log();
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(g_timeSteps.size(), rows.size());
        // OK has stored the edited steps, so the next case needs the original five again.
        g_timeSteps = {{1, 1, 0}, {1, 2, 1}, {2, 4, 0}, {2, 6, 1}, {4, 10, 1}};
    }
    // the copied increment reaches the table as the row shows it
    RunDialog("set 385 9\nset 386 0.123456\nclick 241\nclick 1\n");
    // The record is read back from the row's text, so digits beyond the fifth are lost: 0.123456
    // is stored as 0.12346.
    EXPECT_FLOAT_EQ(g_timeSteps[5].increment, 0.12346f);
}

TEST_F(TimeIncrements, SeveralSelectedStepsCannotBeCopiedButCanBeDeleted) {
    EXPECT_EQ(RunDialog("select 240 1\nselect 240 3\nclick 2\n"), 0);
    EXPECT_FALSE(copyEnabled);

    // List rows count from 0, so these are steps 2 and 4. The increments 1, 2 and 4 remain and
    // their times are summed anew to 1, 3 and 7. With the selection gone, copying is possible
    // again.
    EXPECT_EQ(RunDialog("select 240 1\nselect 240 3\nclick 242\nclick 1\n"), IDOK);
    EXPECT_TRUE(copyEnabled);
    EXPECT_EQ(Rows(), "    1\t1\t1\tNo\n    2\t2\t3\tNo\n    3\t4\t7\tYes\n");
    ASSERT_EQ(g_timeSteps.size(), 3u);
    EXPECT_FLOAT_EQ(g_timeSteps[2].elapsedTime, 7);
}

// Deleting works on the list only: Cancel leaves the table as it was.
TEST_F(TimeIncrements, CancelAfterDeletingKeepsTheTable) {
    settings.stepCount = 4;
    // Both the deleted row and the count of 9 are dropped by Cancel.
    EXPECT_EQ(RunDialog("select 240 0\nclick 242\nset 382 9\nclick 2\n"), 0);
    EXPECT_EQ(rows.size(), 4u);
    ASSERT_EQ(g_timeSteps.size(), 5u);
    EXPECT_FLOAT_EQ(g_timeSteps[0].elapsedTime, 1);
    EXPECT_EQ(settings.stepCount, 4);
    EXPECT_EQ(g_modified, 0);
}

}  // namespace
