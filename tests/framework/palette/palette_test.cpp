/*
 * Pins down the pens, brushes and palette entries the drawing code gets by index. Colours come
 * from the shared g_paletteColours, which tests reset first because one of them changes it. Pens
 * are built on request, while brushes are kept until CreateDrawingBrushes makes them again. The
 * palette is assembled from the fixed colours, then the materials, then the extra ones.
 */
#include "framework/palette/palette.h"

#include <gtest/gtest.h>

using namespace vh::framework;

namespace {

// The top byte 0x02 marks a palette-relative colour; below it the order is blue, green, red, so
// 0x020000FF is red.
TEST(DrawingPens, StylesAndColoursByIndex) {
    ResetPaletteColours();
    CreateDrawingBrushes();
    struct Case {
        int index;
        int style;
        vh::ColorRef colour;
    } cases[] = {
        {0, PS_SOLID, 0x02000000},  {1, PS_SOLID, 0x02007F00},  {2, PS_SOLID, 0x02FFFF00},
        {3, PS_SOLID, 0x02FF0000},  {4, PS_SOLID, 0x020000FF},  {5, PS_DOT, 0x02000000},
        {6, PS_DOT, 0x02007F00},    {7, PS_DOT, 0x02FFFF00},    {8, PS_DASH, 0x02FF0000},
        {9, PS_DOT, 0x020000FF},    {10, PS_SOLID, 0x02000000}, {11, PS_DASH, 0x02000000},
        {-1, PS_SOLID, 0x02000000}, {12, PS_SOLID, 0x02000000},  // outside the table: pen 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        vh::Pen pen = DrawingPen(c.index);
        EXPECT_EQ(pen.style, c.style);
        EXPECT_EQ(pen.color, c.colour);
        EXPECT_EQ(pen.width, 1);
    }
    EXPECT_EQ(NullDrawingPen().style, PS_NULL);
}

TEST(DrawingBrushes, FollowTheColoursWhenRecreated) {
    ResetPaletteColours();
    EXPECT_EQ(MaterialBrush(0).color, 0x0280FFFFu);  // made on first use
    EXPECT_EQ(FixedBrush(9).color, 0x020000FFu);
    g_paletteColours.material[0] = 0x02123456;
    EXPECT_EQ(MaterialBrush(0).color, 0x0280FFFFu);  // until the paint recreates them
    CreateDrawingBrushes();
    EXPECT_EQ(MaterialBrush(0).color, 0x02123456u);
    EXPECT_EQ(MaterialBrush(10).color, FixedBrush(1).color);  // outside the table: white
    ResetPaletteColours();
}

TEST(AppPalette, TrueColourDisplaysHaveNone) {
    ResetPaletteColours();
    EXPECT_FALSE(CreateAppPalette(PaletteDevice{false, 0, 0}, {}, {}).has_value());
}

// Twenty fixed colours, 255 materials and one extra make 276. Entry 20 is the first material, and
// entry 235 is material index 235 - 20 = 215. The extra colour falls beyond the limit here.
TEST(AppPalette, EntriesInOrderCappedAtTheUsableSize) {
    ResetPaletteColours();
    std::vector<vh::ColorRef> materials;
    for (int i = 0; i < 255; ++i) materials.push_back(0x02000000u | static_cast<vh::ColorRef>(i));
    auto palette = CreateAppPalette(PaletteDevice{true, 256, 20}, materials, {0x02ABCDEF});
    ASSERT_TRUE(palette.has_value());
    ASSERT_EQ(palette->size(), 236u);      // 256 less the 20 reserved, of 276 colours
    EXPECT_EQ((*palette)[0], 0xF2F2F2u);   // C0 without the palette-relative flag
    EXPECT_EQ((*palette)[19], 0x80BFFFu);  // M10
    EXPECT_EQ((*palette)[20], 0x000000u);  // material slot 1
    EXPECT_EQ((*palette)[235], 215u);      // material slot 216; the rest are matched by the display

    // Without materials the extra colour directly follows the twenty fixed ones and is the last
    // entry.
    auto small = CreateAppPalette(PaletteDevice{true, 256, 20}, {}, {0x02ABCDEF});
    ASSERT_EQ(small->size(), 21u);
    EXPECT_EQ(small->back(), 0xABCDEFu);
}

}  // namespace
