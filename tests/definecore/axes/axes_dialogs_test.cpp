/*
 * Drives the axes dialog and the axis size dialog with scripts of typed fields and clicks. It
 * checks what the fields showed when a button was pressed and what then reached the shared axis
 * settings: OK stores and returns 1, Cancel returns 0 and leaves the settings alone. A script has
 * to be set before the dialog runs, and one that provokes a refusal needs a closing Cancel, since
 * the dialog stays open.
 */
#include "framework/axes/axes_dialogs.h"

#include "sheet_dialog_support.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace {

using sheet_test::RunWatching;
using sheet_test::SheetTest;

TEST_F(SheetTest, AxesDialogSetsTheFlagsAndTrimmedTitles) {
    SetAxisTitles("Old x", "Old y");
    UseScript("check 551 1\ncheck 554 0\nset 555   Distance (m)   \nset 556 " + std::string(90, 'y') +
              "\nclick 1\n");
    bool left = false;
    std::string xShown;
    EXPECT_EQ(
        RunWatching(IDD_AXES, AxesDlgProc, [&](vh::Dialog& d) { left = vh::IsDlgButtonChecked(&d, 550); }),
        1);
    EXPECT_TRUE(left);
    EXPECT_EQ(g_axisSettings.rightAxis, 1);
    EXPECT_EQ(g_axisSettings.axisNumbers, 0);
    // One of the three blanks in the script separates the field number from the text. The other
    // two belong to the title and stay, so only the blanks at its end are trimmed.
    EXPECT_EQ(g_axisSettings.xTitle, "  Distance (m)");
    EXPECT_EQ(g_axisSettings.yTitle, std::string(kAxisTitleMaxChars, 'y'));

    UseScript("check 552 1\nset 555 Gone\nclick 2\n");
    EXPECT_EQ(
        RunWatching(IDD_AXES, AxesDlgProc, [&](vh::Dialog& d) { xShown = vh::GetDlgItemText(&d, 555); }), 0);
    // The field did hold the new text when Cancel was pressed, so the unchanged title below is due
    // to Cancel and not to a script that missed the field.
    EXPECT_EQ(xShown, "Gone");
    EXPECT_EQ(g_axisSettings.topAxis, 0);
    EXPECT_EQ(g_axisSettings.xTitle, "  Distance (m)");
}

struct AxisSizeSeen {
    std::string xMin, xMax, xIncrement, xCount, yMax;
};

// The fields are copied before the dialog procedure handles the button, while the dialog is still
// there to ask. If OK is refused and Cancel follows, the second press overwrites the first copy.
int RunAxisSize(AxisSizeSeen& seen) {
    return RunWatching(IDD_AXIS_SIZE, AxisSizeDlgProc, [&](vh::Dialog& d) {
        seen = AxisSizeSeen{vh::GetDlgItemText(&d, IDC_AXIS_X_MIN), vh::GetDlgItemText(&d, IDC_AXIS_X_MAX),
                            vh::GetDlgItemText(&d, IDC_AXIS_X_INCREMENT),
                            vh::GetDlgItemText(&d, IDC_AXIS_X_COUNT), vh::GetDlgItemText(&d, IDC_AXIS_Y_MAX)};
    });
}

TEST_F(SheetTest, AxisSizeKeepsMaxAsMinPlusTheIncrements) {
    g_axisSettings.xMin = 0;
    g_axisSettings.xMax = 12.5;
    g_axisSettings.xIncrements = 5;
    UseScript("set 540 -5\nset 543 0\nclick 542\nclick 2\n");
    AxisSizeSeen seen;
    EXPECT_EQ(RunAxisSize(seen), 0);
    // The settings hold a count, not an increment, so the dialog works it out: 12.5 / 5 = 2.5.
    EXPECT_EQ(seen.xIncrement, "2.5");
    EXPECT_EQ(seen.xCount, "1");  // a count below 1 becomes 1 when the field is left
    // The maximum follows from the other fields: -5 + 1 x 2.5 = -2.5.
    EXPECT_EQ(seen.xMax, "-2.5");
    EXPECT_EQ(g_axisSettings.xMax, 12.5);  // Cancel keeps the settings

    UseScript("set 540 -5\nset 542 2.5\nset 543 8\nset 544 0\nset 546 10\nset 547 3\nclick 1\n");
    EXPECT_EQ(RunAxisSize(seen), 1);
    // No maximum was typed: -5 + 8 x 2.5 = 15 for x, and 0 + 3 x 10 = 30 for y.
    EXPECT_EQ(seen.xMax, "15");
    EXPECT_EQ(seen.yMax, "30");
    EXPECT_EQ(g_axisSettings.xMin, -5);
    EXPECT_EQ(g_axisSettings.xMax, 15);
    EXPECT_EQ(g_axisSettings.xIncrements, 8);
    EXPECT_EQ(g_axisSettings.yMax, 30);
    EXPECT_EQ(view.modifiedMarks, 1);
    EXPECT_GT(g_axisLabelCache.sides[kGraphLayerDrawing][3].group, 0);  // rebuilt
}

// Typing into a field and pressing Enter: OK is pressed while the field keeps the focus, so what was
// typed reaches the checks as it stands.
int RunAxisSizeWithEnter() {
    bool pressed = false;
    return vh::DialogBoxParam(IDD_AXIS_SIZE, nullptr,
                              [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
                                  const vh::LRESULT result = AxisSizeDlgProc(d, m, w, l);
                                  if (m == WM_COMMAND && vh::HIWORD(w) == EN_CHANGE && !pressed) {
                                      // Set before OK is sent, so that a change notice raised
                                      // during that press cannot send a second one.
                                      pressed = true;
                                      AxisSizeDlgProc(d, WM_COMMAND, IDOK, 0);
                                  }
                                  return result;
                              });
}

TEST_F(SheetTest, AxisSizeRefusesFieldsThatCannotMakeAnAxis) {
    struct Case {
        const char* name;
        const char* script;
        const char* message;
    } cases[] = {
        {"minimum", "set 540 x\n", "Data value must be a valid floating point number."},
        {"increment of zero", "set 546 0\n", "Data value must be a valid floating point number > 0."},
        {"no increments", "set 543 0\n", "Data value must be an integer > 0."},
        {"more increments than a sketch holds", "set 547 5000\n", "Data value must be an integer > 0."},
        {"a fraction of an increment", "set 547 2.5\n", "Data value must be an integer > 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_axisSettings = AxisSettings{};
        g_axisSettings.xMax = g_axisSettings.yMax = 10;
        // Valid settings to start from, so the one field the script changes is the sole reason for
        // a refusal; the 2 is also what must still stand afterwards.
        g_axisSettings.xIncrements = g_axisSettings.yIncrements = 2;
        UseScript(std::string(c.script) + "click 2\n");
        EXPECT_EQ(RunAxisSizeWithEnter(), 0);
        EXPECT_NE(Log().find(c.message), std::string::npos) << Log();
        EXPECT_EQ(g_axisSettings.xIncrements, 2);
        EXPECT_EQ(g_axisSettings.yIncrements, 2);
        EXPECT_EQ(view.modifiedMarks, 0);
    }

    // OK clicked with the mouse: the count left as typed is still refused
    UseScript("set 543 1001\nclick 1\nclick 2\n");
    AxisSizeSeen seen;
    EXPECT_EQ(RunAxisSize(seen), 0);
    // Too high a count stays in the field as typed, unlike one below 1, which is replaced by 1
    // when the field is left.
    EXPECT_EQ(seen.xCount, "1001");
    EXPECT_EQ(g_axisSettings.xIncrements, 2);
}

}  // namespace
