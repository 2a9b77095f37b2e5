// The CONTOUR programs' default settings: written in their formats, read back over a reset problem, and
// damaged values that must leave the reset's settings in place instead of reaching an index or a size.
#include "contourcore/defaults/result_default_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "contourcore/contours/contour_state.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

// Checks that settings survive a trip through the profile and that bad text in it leaves the
// built-in values alone. Each test starts from those values in the process-wide settings, with the
// profile redirected to a new test folder. A test then changes the globals and writes them out, or
// stores a raw string under QVRSettings, and calls the read; results are seen in the same globals
// and in the ini text. Product traits must be registered before a read or write, because the
// limits for quantities and view flags come from them.
extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;
using namespace vh::framework;

namespace {

// Twelve contour quantities and fourteen graph quantities, as the seepage program has.
class TestProduct : public ResultProductTraits {
  public:
    // Makes 0 to 11 the quantities a profile may name: below, 7 is taken and 12 is refused.
    int ContourQuantityCount() const override { return 12; }
    // Makes 13 the highest graph quantity; the tests save 13 and expect 14 to be refused.
    int GraphQuantityCount() const override { return 14; }
};

class ResultDefaultSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal3StringTable);
        folder_ = vh::test::MakeTestFolder("contour_defaults_");
        // The profile lies under XDG_CONFIG_HOME, so this is set before anything is stored;
        // otherwise the tests would read and overwrite the user's own settings.
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        vh::SetProfileApplication("Contour Defaults Test");
        SetResultProductTraits(&product_);
        ResetToBuiltIn();
    }
    void TearDown() override {
        // The registered pointer is to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        SetResultProductTraits(nullptr);
        unsetenv("XDG_CONFIG_HOME");
        vh::SetActiveStringTable(nullptr);
    }
    // Also called in the middle of tests, before a read, so that a changed value found afterwards
    // must have come from the profile.
    static void ResetToBuiltIn() {
        ResetResultSettings();
        // These outlive a reset of the settings; another test of the executable may have left them on.
        g_resultSettings.viewFlags[kResultViewInfiniteSymbols] = 0;
        g_resultSettings.viewFlags[kResultViewInfiniteContours] = 0;
        ResetContourState();
        ResetViewFonts();
        ResetPageState();
        ResetCustomColours();
    }
    // Being void lets it use ASSERT_TRUE; a failed store ends this helper but not the test that
    // called it.
    static void Store(const char* name, const std::string& value) {
        ASSERT_TRUE(vh::WriteProfileString("QVRSettings", name, value));
    }

    TestProduct product_;
    std::string folder_;
};

TEST_F(ResultDefaultSettingsTest, SavedSettingsAreWrittenInTheirFormatsAndComeBackAfterAReset) {
    g_customColours[0] = PaletteColour(0xFF, 0x00, 0x10);
    g_gridShown = 1;
    // Spacing 0 keeps its built-in 1, so the Grid Flags line must end with 1 and 2.5 in that
    // order.
    g_gridSpacing[1] = 2.5f;
    g_contours.settings.quantity = 7;
    g_contours.settings.colourMethod = kFade;
    g_contours.settings.startColour = PaletteColour(0x12, 0x34, 0x56);
    // Nodes is the first and Pictures the last of the seventeen numbers in the View line, so both
    // ends of the list are checked.
    g_resultSettings.viewFlags[kResultViewNodes] = 0;
    g_resultSettings.viewFlags[kResultViewPictures] = 0;
    g_textFont.faceName = "Courier New";
    g_textFont.weight = 700;
    // The Font Size line holds node numbers, element numbers, contours, fluxes and axes; setting
    // the last two gives 6, 6, 10, 14, 12, which shows up sizes written in the wrong places.
    ResultLabelSizeAt(kLabelSizeFluxes) = 14;
    ResultLabelSizeAt(kLabelSizeAxes) = 12;
    g_resultSettings.vectors = {kVectorLengthInches, 0.5f, 3e-5f};
    g_resultSettings.graph.quantity = 13;
    g_resultSettings.graph.versus = kVersusTime;
    // Written as its character code: ';' is 59 in the file, just as the flags 0x21 below are 33.
    g_resultSettings.graph.delimiter = ';';
    g_resultSettings.graph.lineFlags = 0x21;
    g_resultSettings.graph.fontSize = 80;
    ASSERT_EQ(WriteResultDefaultSettings(), 1);

    const std::string ini = vh::test::ReadWholeFile(vh::ApplicationSettings("Contour Defaults Test").path());
    // Each expected text ends with its newline, so a longer value, such as 70 where the quantity 7
    // is due, does not match.
    for (const char* line :
         {"Custom Colors=FF0010,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,"
          "3F3F3F,3F3F3F,3F3F3F,3F3F3F\n",
          "Grid Flags=  1   0 +1.0000e+000 +2.5000e+000\n", "Contour Parameters=7\n", "Contour Method=2\n",
          "Contour Colors=123456, FF8080\n",
          "View=  0   1   1   1   1   1   1   1   0   0   1   0   0   0   1   1   0\n",
          "Font Name=Courier New\n", "Font Style=  700   0   0   0\n",
          "Font Size=+6.0000e+000 +6.0000e+000 +1.0000e+001 +1.4000e+001 +1.2000e+001\n",
          "Vector Data=    5 +5.0000e-001 +3.0000e-005\n", "Graph Variables=   13     3\n",
          "Graph Extract=0\n", "Graph Delimiter=59\n", "Graph Line Flags=33\n", "Graph Axis Flags=8\n",
          "Graph Font Flags=0\n", "Graph Font Size=+8.0000e+001\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;

    // Without this reset the checks below would pass on values still in memory, even if the read
    // did nothing.
    ResetToBuiltIn();
    ASSERT_EQ(ReadResultDefaultSettings(), 1);
    EXPECT_EQ(g_customColours[0], PaletteColour(0xFF, 0x00, 0x10));
    EXPECT_EQ(g_gridShown, 1);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 2.5f);
    EXPECT_EQ(g_contours.settings.quantity, 7);
    EXPECT_EQ(g_contours.settings.colourMethod, kFade);
    EXPECT_EQ(g_contours.settings.startColour, PaletteColour(0x12, 0x34, 0x56));
    EXPECT_EQ(g_contours.settings.endColour, PaletteColour(0xFF, 0x80, 0x80));
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 0);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewPictures], 0);
    EXPECT_EQ(g_textFont.faceName, "Courier New");
    EXPECT_EQ(g_textFont.weight, 700);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeFluxes), 14);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeAxes), 12);
    EXPECT_EQ(g_resultSettings.vectors.lengthUnit, kVectorLengthInches);
    EXPECT_FLOAT_EQ(g_resultSettings.vectors.maxMagnitude, 3e-5f);
    EXPECT_EQ(g_resultSettings.graph.quantity, 13);
    EXPECT_EQ(g_resultSettings.graph.versus, kVersusTime);
    EXPECT_EQ(g_resultSettings.graph.delimiter, ';');
    EXPECT_EQ(g_resultSettings.graph.lineFlags, 0x21);
    EXPECT_FLOAT_EQ(g_resultSettings.graph.fontSize, 80);
}

TEST_F(ResultDefaultSettingsTest, WithoutSavedSettingsEverySettingKeepsItsBuiltInValue) {
    // A copy and not a reference, so that the comparison below is with the values from before the
    // read.
    const ResultSettings before = g_resultSettings;
    // An absent key is no damage: the read still returns 1.
    ASSERT_EQ(ReadResultDefaultSettings(), 1);
    EXPECT_EQ(g_contours.settings.quantity, 0);
    EXPECT_EQ(g_contours.settings.startColour, 0x02FFC080u);
    EXPECT_EQ(g_customColours[15], kDefaultCustomColour);
    // Flags are numbered from 1, so the last index is the count itself and slot 0 is left out.
    for (int i = 1; i <= kResultViewFlagCount; ++i)
        EXPECT_EQ(g_resultSettings.viewFlags[i], before.viewFlags[i]);
    EXPECT_EQ(g_resultSettings.graph.fontFace, "Arial");
    EXPECT_EQ(g_resultSettings.graph.delimiter, '\t');
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeContours), 10);
}

// A program of twenty view flags keeps all of them with its defaults.
class TwentyFlagProduct : public TestProduct {
  public:
    // Three more than the seventeen numbers a View line holds for the product above, which keeps
    // the inherited count.
    int ViewFlagCount() const override { return 20; }
};

TEST_F(ResultDefaultSettingsTest, AProgramOfItsOwnCountOfViewFlagsKeepsThemAll) {
    TwentyFlagProduct product;
    SetResultProductTraits(&product);
    // Odd flags are on and even ones off; flag 19 is stored as 5 to show that a number other than
    // 0 becomes 1, and the write below then puts it out as 1.
    Store("View", "1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 5 0");
    ASSERT_EQ(ReadResultDefaultSettings(), 1);
    for (int flag = 1; flag <= 20; ++flag) EXPECT_EQ(g_resultSettings.viewFlags[flag], flag % 2) << flag;
    ASSERT_EQ(WriteResultDefaultSettings(), 1);
    const std::string ini = vh::test::ReadWholeFile(vh::ApplicationSettings("Contour Defaults Test").path());
    EXPECT_NE(
        ini.find("View=  1   0   1   0   1   0   1   0   1   0   1   0   1   0   1   0   1   0   1   0\n"),
        std::string::npos)
        << ini;
    // The local product is destroyed before TearDown runs, so the fixture's own is registered
    // again first.
    SetResultProductTraits(&product_);
}

TEST_F(ResultDefaultSettingsTest, AViewListOfAnOlderVersionLeavesBoundaryConditionsAndPicturesShown) {
    // Both flags start hidden, so finding them shown afterwards proves that the read set them.
    g_resultSettings.viewFlags[kResultViewBoundaryConditions] = 0;
    g_resultSettings.viewFlags[kResultViewPictures] = 0;
    // Fifteen numbers, two short of seventeen: boundary conditions and pictures have none of their
    // own.
    Store("View", "0 1 1 1 1 1 1 1 0 0 1 0 0 0 7");
    ASSERT_EQ(ReadResultDefaultSettings(), 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 0);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewFlowPaths], 1);  // any number but 0 shows
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewBoundaryConditions], 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewPictures], 1);
}

// A damaged or out-of-range value is not taken: the setting keeps what the reset gave it, and the values
// whose numbers are all required make the read report the damage.
struct DamagedValue {
    const char* name;
    const char* value;
    // What the read must return: 0 for damaged Grid Flags, Contour Colors and Vector Data, 1 for
    // the other keys in the table.
    int result;
    // Called after the read, since it looks at the globals as they are then.
    std::function<bool()> untouched;
};

// One good entry taken from a bad list would fail this check, so a list must be taken whole or not
// at all.
bool CustomColoursUntouched() {
    for (std::uint32_t c : g_customColours)
        if (c != kDefaultCustomColour) return false;
    return true;
}
bool GridUntouched() {
    return g_gridShown == 0 && g_gridSnap == 0 && g_gridSpacing[0] == 1 && g_gridSpacing[1] == 1;
}
// The end colour is PaletteColour(0xFF, 0x80, 0x80) written out: red is in the lowest byte and 02
// in the highest.
bool ContourColoursUntouched() {
    return g_contours.settings.startColour == 0x02FFC080u && g_contours.settings.endColour == 0x028080FFu;
}
bool VectorsUntouched() {
    const VectorSettings& v = g_resultSettings.vectors;
    return v.lengthUnit == kVectorLengthMillimetres && v.maxArrowLength == 10 && v.maxMagnitude == 0;
}
bool GraphVariablesUntouched() {
    return g_resultSettings.graph.quantity == 0 && g_resultSettings.graph.versus == kVersusDistance;
}
bool LabelSizesUntouched() {
    // In the order of ResultLabelSize. The loop runs to kResultLabelSizeCount, so a new size needs
    // its entry here or the array is read past its end.
    const float built[] = {6, 6, 10, 10, 10};
    for (int i = 0; i < kResultLabelSizeCount; ++i)
        if (ResultLabelSizeAt(static_cast<ResultLabelSize>(i)) != built[i]) return false;
    return true;
}

TEST_F(ResultDefaultSettingsTest, DamagedValuesLeaveTheBuiltInSettings) {
    const std::string sixteen =
        "010203,010203,010203,010203,010203,010203,010203,010203,010203,010203,"
        "010203,010203,010203,010203,010203,010203";
    // Each entry takes seven characters with its comma, so 70 is the start of the eleventh; its
    // six digits become GG0000, which is not hexadecimal, while the ten entries before it stay
    // readable.
    const std::string edited = sixteen.substr(0, 70) + "GG0000" + sixteen.substr(76);
    // Limits are tried from just outside: quantity 12 of 12, graph quantity 14 of 14, delimiter
    // 256. The five numbers under Font Size are each bad in their own way: zero, negative, not a
    // number, infinite and too large. The strings are held as bare pointers, so edited must live
    // as long as this table.
    const DamagedValue cases[] = {
        // Shortened and edited colour lists were read past their end.
        {"Custom Colors", "FF0000,00FF00", 1, CustomColoursUntouched},
        {"Custom Colors", "FF0000,00FF00,", 1, CustomColoursUntouched},
        {"Custom Colors", edited.c_str(), 1, CustomColoursUntouched},
        {"Grid Flags", "1 1", 0, GridUntouched},
        {"Grid Flags", "1 1 0 5", 0, GridUntouched},
        {"Grid Flags", "1 1 -2 nan", 0, GridUntouched},
        {"Contour Parameters", "12", 1, [] { return g_contours.settings.quantity == 0; }},
        {"Contour Parameters", "-7", 1, [] { return g_contours.settings.quantity == 0; }},
        {"Contour Parameters", "2147483647", 1, [] { return g_contours.settings.quantity == 0; }},
        {"Contour Method", "5", 1, [] { return g_contours.settings.colourMethod == kWideRainbow; }},
        {"Contour Method", "-2", 1, [] { return g_contours.settings.colourMethod == kWideRainbow; }},
        {"Contour Colors", "FFFFFF", 0, ContourColoursUntouched},
        {"Contour Colors", "-1FFFF, 000000", 0, ContourColoursUntouched},
        {"Font Size", "0 -6 nan inf 1e30", 1, LabelSizesUntouched},
        {"Vector Data", "3 10", 0, VectorsUntouched},
        {"Vector Data", "7 10 0", 0, VectorsUntouched},
        {"Vector Data", "3 nan 1", 0, VectorsUntouched},
        {"Vector Data", "3 10 -1", 0, VectorsUntouched},
        {"Graph Variables", "14 0", 1, GraphVariablesUntouched},
        {"Graph Variables", "-1 0", 1, GraphVariablesUntouched},
        {"Graph Variables", "2 4", 1, GraphVariablesUntouched},
        {"Graph Variables", "2", 1, GraphVariablesUntouched},
        {"Graph Delimiter", "256", 1, [] { return g_resultSettings.graph.delimiter == '\t'; }},
        {"Graph Delimiter", "-1", 1, [] { return g_resultSettings.graph.delimiter == '\t'; }},
        {"Graph Font Size", "0", 1, [] { return g_resultSettings.graph.fontSize == 100; }},
        {"Graph Font Size", "inf", 1, [] { return g_resultSettings.graph.fontSize == 100; }},
        {"Graph Font Size", "-50", 1, [] { return g_resultSettings.graph.fontSize == 100; }},
    };
    for (const DamagedValue& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        ResetToBuiltIn();
        Store(c.name, c.value);
        EXPECT_EQ(ReadResultDefaultSettings(), c.result);
        EXPECT_TRUE(c.untouched());
        // The next case reads the whole profile again, so the key is removed; damaged Grid Flags
        // left behind would turn an expected 1 into 0.
        vh::ApplicationSettings("Contour Defaults Test").Remove("QVRSettings", c.name);
    }
}

TEST_F(ResultDefaultSettingsTest, AValueInRangeNextToADamagedOneIsStillTaken) {
    Store("Font Size", "8 0 12 nan 9");
    // The spacing of 0 is the damage behind the 0 returned below; bad label sizes alone leave the
    // result at 1. The read still goes on to the other keys and takes the sizes 8, 12 and 9 and
    // the method 4.
    Store("Grid Flags", "1 1 0 5");
    Store("Contour Method", "4");
    EXPECT_EQ(ReadResultDefaultSettings(), 0);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeNodeNumbers), 8);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeElementNumbers), 6);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeContours), 12);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeFluxes), 10);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeAxes), 9);
    EXPECT_EQ(g_contours.settings.colourMethod, kFullRainbowReverse);
}

}  // namespace
