// The slope CONTOUR program's reset settings and the user's defaults kept in its profile.
#include "slope/contour/display_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/settings_store.h"

namespace vh::slope {
namespace {

class SlopeDefaultsTest : public testing::Test {
  protected:
    // ASSERT_NE in SetUp stops the set-up there and gtest then skips the test body, so a failed
    // mkdtemp does not let a test run on against the user's own profile folder.
    void SetUp() override {
        std::string pattern = testing::TempDir() + "slope_defaults_XXXXXX";
        // mkdtemp overwrites the six X's in the string's own buffer, so pattern holds the folder's
        // real name only after this call and folder_ is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The variable is set before the profile is named, so the profile is looked up under the
        // new folder and a test starts with no stored values.
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        vh::SetProfileApplication("Slope Contour Defaults Test");
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(folder_);
    }
    std::string folder_;
};

TEST_F(SlopeDefaultsTest, AResetKeepsTheTensionSwitchesAndNoStoredValueChangesIt) {
    SlopeDisplaySettings s;
    // The two tension places get opposite values, so a reset that wrote either 0 or 1 to both
    // would show. The points place is the control: it goes in as 1 and must come back as 0.
    s.view[kViewTensionLine] = 0;
    s.view[kViewTensionShading] = 1;
    s.view[kViewPoints] = 1;
    ResetSlopeDisplaySettings(s);
    EXPECT_EQ(s.view[kViewTensionLine], 0);
    EXPECT_EQ(s.view[kViewTensionShading], 1);
    EXPECT_EQ(s.view[kViewPoints], 0);
    EXPECT_EQ(s.view[kViewMethod], 2);
    EXPECT_EQ(s.view[kViewContours], 1);
    const SlopeDisplaySettings reset = s;
    // Nothing has been written to this test's folder, so the read finds no value to take and must
    // leave the reset settings as they are.
    ReadSlopeDefaultSettings(s);
    EXPECT_EQ(s.view, reset.view);
    EXPECT_EQ(s.labelSizes, reset.labelSizes);
    EXPECT_EQ(s.customColours[15], SlopeDisplaySettings::kGrey);
}

TEST_F(SlopeDefaultsTest, WrittenDefaultsReadBackAndDamagedValuesChangeOnlyWhatScans) {
    SlopeDisplaySettings s;
    ResetSlopeDisplaySettings(s);
    // The three parts differ from colour to colour, so swapped parts or shifted places would show:
    // place 0 gets 0, 255, 0 and place 15 gets 240, 240, 15.
    for (int i = 0; i < vh::framework::kCustomColourCount; ++i)
        s.customColours[i] = vh::framework::PaletteColour(i * 16, 255 - i, i);
    s.view[kViewMesh] = 1;
    s.pictures = 0;
    s.gridSpacing[1] = 2.5f;
    s.labelSizes[2] = 14;
    s.graphDelimiter = ';';
    s.font.faceName = "Courier New";
    s.font.weight = 700;
    ASSERT_TRUE(WriteSlopeDefaultSettings(s));
    std::string colours;
    ASSERT_TRUE(
        vh::ApplicationSettings("Slope Contour Defaults Test").Read("QVRSettings", "Custom Colors", colours));
    EXPECT_EQ(colours.size(), 111u);

    SlopeDisplaySettings read;
    ResetSlopeDisplaySettings(read);
    ReadSlopeDefaultSettings(read);
    EXPECT_TRUE(std::equal(std::begin(read.customColours), std::end(read.customColours),
                           std::begin(s.customColours)));
    EXPECT_EQ(read.view, s.view);
    EXPECT_EQ(read.pictures, 0);
    EXPECT_FLOAT_EQ(read.gridSpacing[1], 2.5f);
    EXPECT_FLOAT_EQ(read.labelSizes[2], 14.0f);
    EXPECT_EQ(read.graphDelimiter, ';');
    EXPECT_EQ(read.font.faceName, "Courier New");
    EXPECT_EQ(read.font.weight, 700);

    // A colour text cut short, a view of twenty places, a spacing of 0 and a size that is no number.
    vh::WriteProfileString("QVRSettings", "Custom Colors", colours.substr(0, 40));
    vh::WriteProfileString("QVRSettings", "View", "1 1 1 0 1 1 3 1 1 1 1 1 0 0 1 1 1 1 1 0");
    vh::WriteProfileString("QVRSettings", "Grid Flags", "  1   0 +0.0000e+000 +3.0000e+000");
    vh::WriteProfileString("QVRSettings", "Font Size", "+6.0e+000 nan");
    SlopeDisplaySettings damaged;
    ResetSlopeDisplaySettings(damaged);
    ReadSlopeDefaultSettings(damaged);
    // The 40 characters kept come from the start of the text, yet even place 0, stored as 0, 255,
    // 0, stays grey: a short colour text is not taken in part.
    EXPECT_EQ(damaged.customColours[0], SlopeDisplaySettings::kGrey);
    EXPECT_EQ(damaged.pictures, 1);
    EXPECT_EQ(damaged.view[kViewMethod], 3);
    EXPECT_EQ(damaged.gridShown, 1);
    // The numbers of one text are judged singly. The spacing of 0 is passed over and the reset
    // value 1 stays, while the 3 after it is taken; in the same way nan leaves the second label
    // size at 10.
    EXPECT_FLOAT_EQ(damaged.gridSpacing[0], 1.0f);
    EXPECT_FLOAT_EQ(damaged.gridSpacing[1], 3.0f);
    EXPECT_FLOAT_EQ(damaged.labelSizes[1], 10.0f);
}

}  // namespace
}  // namespace vh::slope
