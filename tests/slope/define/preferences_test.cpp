// Bravik DEFINE's Preferences played headless: the boxes the problem's options leave unused, the sizes
// rounded to a tenth of a point, and the numbers that go with the points and lines.
#include "framework/defaults/view_fonts.h"
#include "keyed_dialog_session.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/preferences/slope_preferences_dialog.h"
#include "slope/files/slope_view_flags.h"

namespace {

using vh::slope::SlopeViewFlags;

class SlopePreferences : public KeyedDialogSession {
  protected:
    int Run(const std::string& script) {
        UseScript(script);
        return vh::slope::RunSlopePreferencesDialog(nullptr, problem);
    }
};

// With no pore pressures and a crack given by its angle, those boxes are off and their flags are cleared.
TEST_F(SlopePreferences, BoxesTheOptionsLeaveUnusedClearTheirFlags) {
    problem.settings.poreOption = vh::slope::PorePressureOption::None;
    problem.tensionCrack.option = vh::slope::TensionCrackOption::Angle;
    for (int flag : {vh::slope::kViewPorePressures, vh::slope::kViewCrackLines, vh::slope::kViewCrackShading})
        SlopeViewFlags()[flag] = 1;
    EXPECT_EQ(Run("check 245 1\nclick OK\n"), 0) << "a disabled box cannot be checked";
    EXPECT_TRUE(StepFailed());
    EXPECT_EQ(Run("click OK\n"), 1);
    EXPECT_EQ(SlopeViewFlags()[vh::slope::kViewPorePressures], 0);
    EXPECT_EQ(SlopeViewFlags()[vh::slope::kViewCrackLines], 0);
    EXPECT_EQ(SlopeViewFlags()[vh::slope::kViewCrackShading], 0);
}

TEST_F(SlopePreferences, SizesAreKeptToATenthAndMustBeAboveZero) {
    EXPECT_EQ(Run("set 282 0\nclick OK\nclick Cancel\n"), 0);
    EXPECT_NE(Messages().find("Data value must be a valid floating point number."), std::string::npos);
    EXPECT_EQ(Run("set 282 7.26\nset 284 13\nclick OK\n"), 1);
    EXPECT_FLOAT_EQ(vh::framework::g_fontSizes[vh::framework::kNodeNumberFontSize], 7.3f);
    EXPECT_FLOAT_EQ(vh::framework::g_fontSizes[vh::framework::kAxisFontSize], 13);
}

// Numbers checked while neither points nor lines are shows both; clearing both clears the numbers.
TEST_F(SlopePreferences, NumbersGoWithThePointsAndLines) {
    EXPECT_EQ(Run("check 240 0\ncheck 242 0\ncheck 273 1\nclick OK\n"), 1);
    EXPECT_EQ(SlopeViewFlags()[vh::slope::kViewPoints], 1);
    EXPECT_EQ(SlopeViewFlags()[vh::slope::kViewSoilLines], 1);
    EXPECT_EQ(SlopeViewFlags()[vh::slope::kViewNumbers], 1);
    EXPECT_EQ(Run("check 240 0\ncheck 242 0\nclick OK\n"), 1);
    EXPECT_EQ(SlopeViewFlags()[vh::slope::kViewNumbers], 0);
}

}  // namespace
