/*
 * Follows the drawing's axes from the settings to the drawn text: the axes are built as graph
 * objects, found again through the label cache by side, and drawn into a recording context. The
 * sketch tests go the other way, turning two corners into round ranges and division counts before
 * the axes are built. They all work on the global settings, so each test sets the range it needs
 * first. The last test sends the menu commands through a view flag table of its own.
 */
#include "framework/axes/drawing_axes.h"

#include <algorithm>
#include <cstdint>

#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/axes_dialogs.h"
#include "framework/axes/sketch_axes.h"
#include "framework/page/page_state.h"
#include "platform/gdi/recording_dc.h"
#include "sheet_dialog_support.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace {

using sheet_test::SheetTest;

// An object that does not exist gives an empty list, so a side that was not built shows up as a
// failed comparison and not as a null access.
std::vector<std::string> Texts(int number) {
    std::vector<std::string> out;
    if (const GraphObject* o = FindGraphObject(number))
        for (const GraphText& t : o->texts) out.push_back(t.text);
    return out;
}

// A number of -1 in the cache means that the object was not built; built ones have numbers above
// 0.
const AxisObjects& Side(int side) {  // 0 left, 1 right, 2 top, 3 bottom
    return g_axisLabelCache.sides[kGraphLayerDrawing][side];
}

// Sets the ranges and division counts only; titles and the flags for sides and numbers keep what
// they had.
void SetAxes(double xMin, double xMax, int xCount, double yMin, double yMax, int yCount) {
    AxisSettings& a = g_axisSettings;
    a.xMin = xMin;
    a.xMax = xMax;
    a.xIncrements = xCount;
    a.yMin = yMin;
    a.yMax = yMax;
    a.yIncrements = yCount;
}

TEST_F(SheetTest, TheDrawingsAxesFollowTheSettings) {
    SetAxes(0, 40, 4, 0, 30, 3);
    SetAxisTitles("Distance", "Elevation");
    BuildDrawingAxes();
    // Three divisions need four numbers, since both ends of the range are labelled.
    EXPECT_EQ(Texts(Side(0).numbers), (std::vector<std::string>{"0", "10", "20", "30"}));
    EXPECT_EQ(Texts(Side(0).title), std::vector<std::string>{"Elevation"});
    EXPECT_EQ(Texts(Side(3).numbers), (std::vector<std::string>{"0", "10", "20", "30", "40"}));
    EXPECT_EQ(Side(1).group, -1);  // right and top are off by default
    EXPECT_EQ(Side(2).group, -1);
    EXPECT_GT(view.invalidations, 0);
    // numbers 10 points high on paper: 3.53 mm, 0.7 m at 1:200; titles one and a half times that
    const GraphObject* numbers = FindGraphObject(Side(3).numbers);
    ASSERT_NE(numbers, nullptr);
    EXPECT_NEAR(numbers->texts[0].height, 0.70, 0.01);
    EXPECT_NEAR(FindGraphObject(Side(3).title)->texts[0].height, 1.05, 0.015);

    vh::RecordingDc dc;
    DrawDrawingAxes(dc, GraphBox{-100, 100, -100, 100}, 2, 1);
    std::vector<std::string> drawn;
    for (const vh::DrawCall& call : dc.Calls())
        if (call.op == vh::DrawOp::Text) drawn.push_back(call.text);
    EXPECT_EQ(drawn.size(), 11u);  // nine numbers and two titles
    // Eleven texts could also hold one title twice and miss another, so the left title is counted
    // by itself.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Elevation"), 1);
}

TEST_F(SheetTest, AxesWithoutNumbersOrDivisionsBuildLess) {
    struct Case {
        const char* name;
        int numbers, right, xCount;
        bool leftNumbers, right_built, bottom_built;
    } cases[] = {
        {"numbers off", 0, 0, 4, false, false, true},
        {"right axis on", 1, 1, 4, true, true, true},
        {"no x divisions", 1, 0, 0, true, false, false},
        {"more divisions than a sketch holds", 1, 0, kMaxSketchAxisIncrements + 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAxes(0, 40, c.xCount, 0, 30, 3);
        g_axisSettings.axisNumbers = c.numbers;
        g_axisSettings.rightAxis = c.right;
        BuildDrawingAxes();
        EXPECT_EQ(Side(0).numbers > 0, c.leftNumbers);
        // The y range is the same in each case, so the left axis is built whatever happens to the
        // numbers, the right side or the x divisions.
        EXPECT_GT(Side(0).ticks, 0);
        EXPECT_EQ(Side(1).group > 0, c.right_built);
        EXPECT_EQ(Side(3).group > 0, c.bottom_built);
    }
}

TEST_F(SheetTest, SketchedRectanglesGetRoundRanges) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        double xMin, xMax;
        int xCount;
        double yMin, yMax;
        int yCount;
    } cases[] = {
        {"lower left to upper right", 0.3, 0.2, 7.6, 5.1, 0, 8, 8, 0, 6, 6},
        {"upper right to lower left", 7.6, 5.1, 0.3, 0.2, 0, 8, 8, 0, 6, 6},
        // 0.5 m is 2.5 mm on paper: widened to 8 mm, then 2 to 5 divisions
        {"smaller than 0.8 cm", 1, 1, 1.5, 7, 1, 3, 4, 1, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two corners go in as they were drawn, in either order and with no divisions; the fit
        // puts them in order, widens them to round values and fills in the counts. For the first
        // case x runs from 0.3 to 7.6 and becomes 0 to 8 in steps of 1.
        SetAxes(c.x1, c.x2, 0, c.y1, c.y2, 0);
        FitSketchAxes();
        const AxisSettings& a = g_axisSettings;
        EXPECT_DOUBLE_EQ(a.xMin, c.xMin);
        // In the last case 8 mm on paper is 1.6 m at 1:200, so x runs from 1 to 2.6 and is rounded
        // out to 3, in four divisions of 0.5.
        EXPECT_NEAR(a.xMax, c.xMax, 1e-9);
        EXPECT_EQ(a.xIncrements, c.xCount);
        EXPECT_DOUBLE_EQ(a.yMin, c.yMin);
        EXPECT_NEAR(a.yMax, c.yMax, 1e-9);
        EXPECT_EQ(a.yIncrements, c.yCount);
        EXPECT_GT(Side(3).group, 0);
    }
}

TEST_F(SheetTest, ARectangleOfNoWidthBuildsNoAxisAlongIt) {
    SetAxes(5, 5, 3, 0, 10, 0);
    FitSketchAxes();
    // The count of 3 set above is cleared, and without divisions the bottom axis is not built; y
    // is fitted by itself, 0 to 10 in ten steps.
    EXPECT_EQ(g_axisSettings.xIncrements, 0);
    EXPECT_EQ(g_axisSettings.xMin, 5);
    EXPECT_EQ(g_axisSettings.yIncrements, 10);
    EXPECT_EQ(Side(3).group, -1);
    EXPECT_GT(Side(0).group, 0);
}

TEST_F(SheetTest, TheSecondCornerOnTheFirstStartsAgain) {
    // Step 1 waits for the first corner and step 2 for the second.
    g_sketchAxes.step = 1;
    vh::Point page;
    EXPECT_EQ(SketchAxesPoint(2, 3, &page), 1);
    EXPECT_EQ(page, WorldToPage(2, 3, 1));
    EXPECT_EQ(g_sketchAxes.step, 2);
    EXPECT_EQ(SketchAxesPoint(2, 3, &page), 0);
    EXPECT_EQ(g_sketchAxes.step, 1);
    // Starting again has changed no settings, so the problem is not marked as modified until a
    // second corner is accepted.
    EXPECT_EQ(view.modifiedMarks, 0);

    EXPECT_EQ(SketchAxesPoint(2, 3, &page), 1);
    EXPECT_EQ(SketchAxesPoint(2, 12.4, &page), 1);  // level with the first corner: widened by a page unit
    const vh::Point level = WorldToPage(2, 12.4f, 1);
    EXPECT_EQ(page, (vh::Point{level.x + 1, level.y}));
    EXPECT_EQ(view.modifiedMarks, 1);
    EXPECT_GT(g_axisSettings.xMax, g_axisSettings.xMin);
    EXPECT_EQ(g_axisSettings.yMin, 3);
    // The lower end 3 is round already and stays, while 12.4 is rounded up to the next whole step.
    EXPECT_NEAR(g_axisSettings.yMax, 13, 1e-9);
}

TEST_F(SheetTest, TheAxesCommandsShowTheAxesFlagOfTheRunningProgram) {
    // A program whose axes are not the DEFINE programs' seventh flag.
    constexpr int kCount = 17;
    constexpr int kAxesFlag = 16;
    struct Case {
        const char* name;
        int command;
        const char* script;  // OK in each dialog the command opens
        int mode;
    } cases[] = {
        {"Set Axes", kCmdSetAxes, "click 1\nclick 1\n", kModeNone},
        {"Sketch Axes", kCmdSketchAxes, "click 1\n", kModeSketchAxes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAxes(0, 10, 2, 0, 10, 2);  // settings the Axis Size dialog accepts
        // View flags are numbered from 1, so the array has an extra element at index 0.
        std::int32_t flags[kCount + 1] = {};
        SetViewFlagTable(ViewFlagTable(flags, kCount, {kAxesFlag, 0}));
        UseScript(c.script);
        EXPECT_TRUE(RouteAxesCommand(c.command));
        EXPECT_EQ(g_currentMode, c.mode);
        EXPECT_EQ(flags[kAxesFlag], 1);
        // Exactly one flag is set, so no other flag, such as the DEFINE programs' seventh, was
        // switched on along with it.
        EXPECT_EQ(std::count(std::begin(flags), std::end(flags), 1), 1);
        // Sketch Axes leaves its mode running, which would carry over into whatever runs next.
        EndModeAndReleaseCapture();
    }
    // The table writes into an array local to the loop, so it must not stay installed for later
    // tests.
    SetViewFlagTable(ViewFlagTable());
}

}  // namespace
