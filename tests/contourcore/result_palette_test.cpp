/*
 * Checks the colour table that CreateResultPalette builds from a device description, the shared
 * result settings and the caller's extra colours. The fixture resets the shared problem, then
 * gives it two materials and an eight-band fade, and each test picks its device before comparing
 * entries or counts. Drawing colours come first, then default material colours, shown materials,
 * contour bands and extras, so a table with little room loses the later groups.
 */
#include "contourcore/palette/result_palette.h"

#include <gtest/gtest.h>

#include "contourcore/contours/colour_ramps.h"
#include "contourcore/contours/contour_state.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/reset/result_reset.h"

using namespace vh::contourcore;
using vh::framework::PaletteDevice;

namespace {

class ResultPaletteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::ResetPaletteColours();
        // The reset has to come before the assignments below, since it empties the material table
        // and sets the level count to 0.
        ResetResultProblem(1, 0);
        ResultMaterial clay;
        clay.number = 1;
        clay.colour = 0x02102030;
        ResultMaterial sand;
        sand.number = 2;
        sand.colour = 0x02405060;
        g_resultProblem.materials = {clay, sand};
        ContourSettings& s = g_contours.settings;
        s.levelCount = 5;
        // Five levels have four intervals between them, and two shades in each make (5 - 1) * 2 =
        // 8.
        s.shadesPerInterval = 2;  // 8 bands
        s.colourMethod = kFade;
        s.startColour = 0x02000000;
        s.endColour = 0x02FFFFFF;
    }
    void Show(ResultViewFlag flag, int on) { g_resultSettings.viewFlags[flag] = on; }
};

TEST_F(ResultPaletteTest, ATrueColourDisplayHasNone) {
    EXPECT_FALSE(CreateResultPalette(PaletteDevice{false, 0, 0}, {0x02ABCDEF}).has_value());
}

TEST_F(ResultPaletteTest, EntriesInOrderAndOnlyTheCallersCollapse) {
    Show(kResultViewMaterialColours, 1);
    Show(kResultViewContourShading, 0);
    const auto palette = CreateResultPalette(PaletteDevice{true, 256, 20}, {0x02ABCDEF});
    ASSERT_TRUE(palette.has_value());
    ASSERT_EQ(palette->size(), 23u);  // 10 drawing, 10 default material, 2 materials, 1 extra
    EXPECT_EQ((*palette)[0].colour, 0xF2F2F2u);
    EXPECT_EQ((*palette)[2].colour, 0x000000u);
    EXPECT_EQ((*palette)[10].colour, 0x80FFFFu);
    EXPECT_EQ((*palette)[20].colour, 0x102030u);
    EXPECT_EQ((*palette)[21].colour, 0x405060u);
    EXPECT_EQ((*palette)[22].colour, 0xABCDEFu);
    // Entries 0 to 21 are the program's own; 22 is the caller's colour, the one entry without the
    // flag.
    for (std::size_t i = 0; i < 22; ++i) EXPECT_TRUE((*palette)[i].noCollapse) << i;
    EXPECT_FALSE((*palette)[22].noCollapse);

    // Hidden material colours leave the materials out.
    Show(kResultViewMaterialColours, 0);
    EXPECT_EQ(CreateResultPalette(PaletteDevice{true, 256, 20}, {})->size(), 20u);
}

TEST_F(ResultPaletteTest, ShadingRunsDownTheRampToItsMiddleThenUpToItsEnd) {
    Show(kResultViewMaterialColours, 0);
    Show(kResultViewContourShading, 1);
    // 44 free entries, 20 made: 8 bands fit; half the free entries less those made leaves e = 2.
    const auto palette = CreateResultPalette(PaletteDevice{true, 64, 20}, {});
    ASSERT_TRUE(palette.has_value());
    ASSERT_EQ(palette->size(), 28u);
    // With e = 2 the first two bands step down, 2/7 then 1/7, and the other six climb from 2/7 to
    // 1. So 2/7 occurs twice and the ramp's very start, fraction 0, is not used.
    const float fractions[8] = {2 / 7.f, 1 / 7.f, 2 / 7.f, 3 / 7.f, 4 / 7.f, 5 / 7.f, 6 / 7.f, 1};
    for (int j = 0; j < 8; ++j) {
        const auto expected = ComputeRampColour(kFade, 0x02000000, 0x02FFFFFF, fractions[j]) & 0xFFFFFFu;
        EXPECT_EQ((*palette)[20 + j].colour, expected) << j;
        EXPECT_TRUE((*palette)[20 + j].noCollapse);
    }
    EXPECT_EQ(palette->back().colour, 0xFFFFFFu);  // the ramp's end
}

TEST_F(ResultPaletteTest, ShadingTakesOnlyWhatTheTableHasRoomFor) {
    Show(kResultViewContourShading, 1);
    struct Case {
        const char* what;
        PaletteDevice device;
        int levels;
        int shades;
        std::size_t entries;  // with the caller's one extra colour when it fits
    };
    // Free entries are the table size less the reserved 20. In the first case 48 - 20 = 28, less
    // 20 made and 2 kept back leaves 6 bands, and the extra colour then takes one of those two: 20
    // + 6 + 1 = 27. The counts hold only with material colours hidden, a flag this test does not
    // set itself.
    const Case cases[] = {
        {"two entries kept free", {true, 48, 20}, 5, 2, 27},  // 28 free, 20 made: 6 of the 8 bands
        {"one band is no shading", {true, 256, 20}, 2, 1, 21},
        {"no levels", {true, 256, 20}, 0, 2, 21},
        {"a full table", {true, 40, 20}, 5, 2, 20},  // not even the extra colour
    };
    for (const Case& c : cases) {
        g_contours.settings.levelCount = c.levels;
        g_contours.settings.shadesPerInterval = c.shades;
        const auto palette = CreateResultPalette(c.device, {0x02ABCDEF});
        ASSERT_TRUE(palette.has_value()) << c.what;
        EXPECT_EQ(palette->size(), c.entries) << c.what;
    }
}

}  // namespace
