/*
 * Runs scripts against the real grid dialog procedure and compares both what the fields show and
 * what the dialog leaves in the grid globals. Each test sets those globals first, then the script,
 * and only then opens the dialog, which reads its starting values from them. RunAndWatch wraps the
 * procedure to copy the fields while the dialog still exists.
 */
#include "framework/zoomdialogs/grid_dialog.h"

#include "dialog_test_support.h"

using namespace vh::framework;

namespace {

using zoomdialogs_test::DialogTest;

struct GridSeen {
    std::string x, y, units, caption, paperX, paperY;
    int display = -1, snap = -1;
};

// The fields are copied before GridDlgProc sees the button, since handling it may close the
// dialog. Each press of OK or Cancel overwrites the copy, so after a refused OK followed by
// Cancel, seen holds the state at Cancel.
int RunAndWatch(GridSeen& seen) {
    return vh::DialogBoxParam(IDD_GRID, nullptr, [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
        if (m == WM_COMMAND && (vh::LOWORD(w) == IDOK || vh::LOWORD(w) == IDCANCEL)) {
            seen = GridSeen{
                vh::GetDlgItemText(&d, IDC_GRID_X),           vh::GetDlgItemText(&d, IDC_GRID_Y),
                vh::GetDlgItemText(&d, IDC_GRID_UNITS),       vh::GetDlgItemText(&d, IDC_GRID_PAPER_CAPTION),
                vh::GetDlgItemText(&d, IDC_GRID_PAPER_X),     vh::GetDlgItemText(&d, IDC_GRID_PAPER_Y),
                vh::IsDlgButtonChecked(&d, IDC_GRID_DISPLAY), vh::IsDlgButtonChecked(&d, IDC_GRID_SNAP)};
        }
        return GridDlgProc(d, m, w, l);
    });
}

TEST_F(DialogTest, GridDialogShowsSpacingInUnitsAndOnPaper) {
    g_verticalScale = 100;  // 1:200 across, 1:100 up
    g_gridSpacing[0] = 1;
    g_gridSpacing[1] = 123;  // not shown: y follows from x
    UseScript("click 2\n");
    GridSeen seen;
    EXPECT_EQ(RunAndWatch(seen), 0);
    EXPECT_EQ(seen.x, "1");
    // The spacings keep the same size on paper, so y is x times the ratio of the scales: 1 * 100 /
    // 200 = 0.5.
    EXPECT_EQ(seen.y, "0.5");
    EXPECT_EQ(seen.units, "meters");
    EXPECT_EQ(seen.caption, "Actual Grid Spacing (inches)");
    EXPECT_EQ(seen.paperX, "0.19685");  // 1 m at 1:200 is 0.5 cm on paper
    EXPECT_EQ(seen.paperY, "0.19685");  // 0.5 m at 1:100 as well

    g_pageUnits = kPageUnitsMillimetres;
    g_engineeringUnits = kUnitsFeet;
    g_zoom = 2;
    UpdatePageMapping();
    UseScript("click 2\n");
    RunAndWatch(seen);
    EXPECT_EQ(seen.units, "feet");
    EXPECT_EQ(seen.caption, "Actual Grid Spacing (mm)");
    // One foot is 304.8 mm; divided by 200 that is 1.524 mm, and the zoom of 2 doubles it to
    // 3.048.
    EXPECT_EQ(seen.paperX, "3.048");  // 1 ft at 1:200, zoom 2
}

// Control 255 is the y field. The typed 10 gives x = 10 * 200 / 100 = 20, and OK stores both
// spacings.
TEST_F(DialogTest, GridDialogTypedYGivesXThroughTheScales) {
    g_verticalScale = 100;
    UseScript("set 255 10\nclick 1\n");
    GridSeen seen;
    EXPECT_EQ(RunAndWatch(seen), IDOK);
    EXPECT_EQ(seen.x, "20");
    EXPECT_FLOAT_EQ(g_gridSpacing[0], 20);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 10);
    EXPECT_EQ(view.modifiedMarks, 1);
    EXPECT_GT(view.invalidations, 0);
}

// Snapping requires a visible grid, so checking snap (341) turns the grid on and unchecking the
// grid (340) turns snap off. Showing the grid does not turn snapping on.
TEST_F(DialogTest, GridDialogKeepsSnapOnlyWithAVisibleGrid) {
    struct Case {
        const char* name;
        int shown, snap;
        const char* script;
        int shownAfter, snapAfter;
    } cases[] = {
        {"checking snap shows the grid", 0, 0, "check 341 1\nclick 1\n", 1, 1},
        {"hiding the grid stops snapping", 1, 1, "check 340 0\nclick 1\n", 0, 0},
        {"showing the grid alone", 0, 0, "check 340 1\nclick 1\n", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_gridShown = c.shown;
        g_gridSnap = c.snap;
        UseScript(c.script);
        GridSeen seen;
        EXPECT_EQ(RunAndWatch(seen), IDOK);
        EXPECT_EQ(g_gridShown, c.shownAfter);
        EXPECT_EQ(g_gridSnap, c.snapAfter);
    }
}

TEST_F(DialogTest, GridDialogRefusesSpacingsThatWouldDivideByZero) {
    for (const char* typed : {"0", "-1", "x", ""}) {
        SCOPED_TRACE(typed);
        g_gridSpacing[0] = 2;
        g_gridSpacing[1] = 2;
        // OK is refused and leaves the dialog open, so the script needs a second click to cancel
        // it. The result 0 instead of IDOK shows that it was Cancel that closed it.
        UseScript(std::string("set 254 ") + typed + "\nclick 1\nclick 2\n");
        GridSeen seen;
        EXPECT_EQ(RunAndWatch(seen), 0);
        EXPECT_NE(Log().find("Data value must be a valid floating point number > 0."), std::string::npos)
            << Log();
        EXPECT_FLOAT_EQ(g_gridSpacing[0], 2);
        EXPECT_EQ(view.modifiedMarks, 0);
    }
}

}  // namespace
