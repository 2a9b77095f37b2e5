/*
 * Checks the scale dialog, which links the scale, the page size and origin, and the extents of the
 * drawing in engineering units. RunScale opens it under the current script and copies its fields
 * as text. The link is tested both ways: a scale gives extents, and typed extents give a scale and
 * an origin. A cancelled run leaves the state as it was, so a test can open the dialog again from
 * the same start.
 */
#include "definecore/pagedialogs/scale_dialog.h"

#include "framework/page/page_state.h"
#include "tests/definecore/axes/sheet_dialog_support.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace {

using sheet_test::RunWatching;
using sheet_test::SheetTest;

struct ScaleSeen {
    std::string h, v, xMin, xMax, yMin, yMax, unitWeight;
};

int RunScale(ScaleSeen& seen) {
    return RunWatching(IDD_SCALE, ScaleDlgProc, [&](vh::Dialog& d) {
        seen = ScaleSeen{
            vh::GetDlgItemText(&d, IDC_SCALE_HORIZONTAL), vh::GetDlgItemText(&d, IDC_SCALE_VERTICAL),
            vh::GetDlgItemText(&d, IDC_SCALE_X_MIN),      vh::GetDlgItemText(&d, IDC_SCALE_X_MAX),
            vh::GetDlgItemText(&d, IDC_SCALE_Y_MIN),      vh::GetDlgItemText(&d, IDC_SCALE_Y_MAX),
            vh::GetDlgItemText(&d, IDC_SCALE_UNIT_WEIGHT)};
    });
}

// At 1:200 an inch covers 200 x 0.0254 = 5.08 m. The origin at 0.75 inch gives -3.81, and the
// width of 10.5 inches covers 53.34 m, so the maximum is 49.53. At 1:100 the width covers 26.67 m,
// and with the minimum kept the maximum becomes 22.86.
TEST_F(SheetTest, ScaleShowsTheExtentsThePageCovers) {
    UseScript("click 2\n");
    ScaleSeen seen;
    EXPECT_EQ(RunScale(seen), 0);
    EXPECT_EQ(seen.xMin, "-3.81");
    EXPECT_EQ(seen.xMax, "49.53");
    EXPECT_EQ(seen.yMin, "-3.81");
    EXPECT_EQ(seen.yMax, "36.83");

    // a new scale keeps the minima and moves the maxima
    UseScript("set 257 100\nclick 258\nclick 2\n");
    EXPECT_EQ(RunScale(seen), 0);
    EXPECT_EQ(seen.xMin, "-3.81");
    EXPECT_EQ(seen.xMax, "22.86");
}

// The scale is the typed span over the page width in the same unit: 100 m over 10.5 x 0.0254 =
// 0.2667 m gives 374.953. With -10 to 90, zero lies a tenth of the way across, so the origin is
// 10.5 / 10 = 1.05 inches.
TEST_F(SheetTest, TypedExtentsGiveTheScaleAndOrigin) {
    struct Case {
        const char* name;
        int pageUnits;
        double width;
        const char* script;
        float scale;
        double originX;
    } cases[] = {
        {"metres on an inch page", kPageUnitsInches, 10.5, "set 264 0\nset 265 100\nclick 1\n", 374.953f, 0},
        {"millimetres on an inch page", kPageUnitsInches, 10, "click 260\nset 264 0\nset 265 1000\nclick 1\n",
         3.93701f, 0},
        {"metres shifted", kPageUnitsInches, 10.5, "set 264 -10\nset 265 90\nclick 1\n", 374.953f, 1.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPage();
        g_pageUnits = c.pageUnits;
        g_pageSize[0] = c.width;
        // Units and width were set directly, so the mapping derived from them has to be worked out
        // again before the dialog opens.
        UpdatePageMapping();
        UseScript(c.script);
        ScaleSeen seen;
        EXPECT_EQ(RunScale(seen), IDOK);
        EXPECT_FLOAT_EQ(g_horizontalScale, c.scale);
        EXPECT_NEAR(g_pageOrigin[0], c.originX, 1e-5);
        // reopened, the dialog shows the extents that were typed
        UseScript("click 2\n");
        ScaleSeen again;
        RunScale(again);
        EXPECT_EQ(again.h, seen.h);
        EXPECT_EQ(again.xMin, seen.xMin);
        EXPECT_EQ(again.xMax, seen.xMax);
    }
}

// 0.75 x 200 = 150 inches, which is 12.5 feet.
TEST_F(SheetTest, UnitButtonsBringTheirUnitWeightOfWater) {
    UseScript("click 261\nclick 1\n");
    ScaleSeen seen;
    EXPECT_EQ(RunScale(seen), IDOK);
    EXPECT_EQ(seen.unitWeight, "62.4");
    EXPECT_EQ(seen.xMin, "-12.5");  // 0.75 inch at 1:200 in feet
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
}

// The refusal keeps the dialog open, and the vertical scale stays at 200 after the cancel.
TEST_F(SheetTest, ScaleRefusesScalesThatAreNotAboveZero) {
    UseScript("set 258 0\nclick 1\nclick 2\n");
    ScaleSeen seen;
    EXPECT_EQ(RunScale(seen), 0);
    EXPECT_NE(Log().find("Data value must be a valid floating point number > 0."), std::string::npos)
        << Log();
    EXPECT_EQ(g_verticalScale, 200);
}

TEST_F(SheetTest, ANewScaleRebuildsTheAxes) {
    g_axisSettings.xMax = 40;
    g_axisSettings.xIncrements = 4;
    g_axisSettings.yMax = 30;
    g_axisSettings.yIncrements = 3;
    UseScript("set 257 400\nclick 1\n");
    ScaleSeen seen;
    EXPECT_EQ(RunScale(seen), IDOK);
    EXPECT_GT(g_axisLabelCache.sides[kGraphLayerDrawing][3].group, 0);
}

}  // namespace
