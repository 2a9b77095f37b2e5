/*
 * Checks how a recording device context turns logical coordinates into device pixels and back,
 * first over a table of mapping modes, then for single edge cases. Each row and each test builds a
 * fresh context, so no mode, origin or extent carries over. The later tests cover rounding, fixed
 * modes, refused arguments and rectangles.
 */
#include <gtest/gtest.h>

#include "platform/gdi/recording_dc.h"

namespace {

struct MappingCase {
    const char* name;
    int mode;
    vh::Point windowOrg;
    vh::Size windowExt;  // used by the isotropic and anisotropic modes
    vh::Size viewportExt;
    vh::Point logical;
    vh::Point device;
};

// 96 dots per inch: one inch is 254 units of 0.1 mm, 1000 units of 0.001 inch, 1440 twips.
const MappingCase kCases[] = {
    {"text is one to one", MM_TEXT, {0, 0}, {}, {}, {10, 20}, {10, 20}},
    {"0.1 mm with y up", MM_LOMETRIC, {0, 0}, {}, {}, {254, 254}, {96, -96}},
    {"0.1 mm window origin at the top", MM_LOMETRIC, {0, -2032}, {}, {}, {0, -2032}, {0, 0}},
    {"0.1 mm page corner below the origin", MM_LOMETRIC, {0, 0}, {}, {}, {127, -1016}, {48, 384}},
    {"0.01 mm", MM_HIMETRIC, {0, 0}, {}, {}, {2540, 0}, {96, 0}},
    {"0.01 inch", MM_LOENGLISH, {0, 0}, {}, {}, {100, -50}, {96, 48}},
    {"0.001 inch", MM_HIENGLISH, {0, 0}, {}, {}, {1000, 1000}, {96, -96}},
    {"twips", MM_TWIPS, {0, 0}, {}, {}, {1440, 720}, {96, -48}},
    {"anisotropic with origin", MM_ANISOTROPIC, {0, 1000}, {1500, -1000}, {300, 200}, {1500, 0}, {300, 200}},
    {"anisotropic half rounds away from zero", MM_ANISOTROPIC, {0, 0}, {2, 2}, {1, -1}, {1, 1}, {1, -1}},
    {"anisotropic negative half", MM_ANISOTROPIC, {0, 0}, {2, 2}, {1, -1}, {-1, -1}, {-1, 1}},
    {"isotropic shrinks the larger scale",
     MM_ISOTROPIC,
     {0, 0},
     {1000, 1000},
     {200, -100},
     {1000, 1000},
     {100, -100}},
};

TEST(Mapping, LogicalToDeviceAndBack) {
    for (const MappingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        vh::RecordingDc dc;
        dc.SetMapMode(c.mode);
        // The mode is set before the extents, since a context in a fixed mode ignores them.
        if (c.mode == MM_ISOTROPIC || c.mode == MM_ANISOTROPIC) {
            dc.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
            dc.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
        }
        dc.SetWindowOrg(c.windowOrg.x, c.windowOrg.y);
        EXPECT_EQ(dc.LPtoDP(c.logical), c.device);
        // the way back is exact wherever a device pixel covers at least one logical unit
        if (c.mode != MM_ANISOTROPIC || c.windowExt.cx <= c.viewportExt.cx) {
            // The 2 by 2 window on a 1 by -1 viewport shows why some rows skip this: logical 1
            // gives 0.5, which rounds to device 1, and device 1 goes back to logical 2.
            EXPECT_EQ(dc.DPtoLP(c.device), c.logical);
        }
    }
}

TEST(Mapping, OneDevicePixelInTenthsOfAMillimetre) {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    // 254 / 96 = 2.65 logical units per pixel, y pointing the other way
    EXPECT_EQ(dc.DPtoLP(vh::Point{1, 1}), (vh::Point{3, -3}));
    vh::Point pts[2] = {{0, 0}, {96, 96}};
    // The array form converts in place; 96 pixels are exactly one inch, so nothing is rounded.
    dc.DPtoLP(pts, 2);
    EXPECT_EQ(pts[1], (vh::Point{254, -254}));
}

TEST(Mapping, FixedModesIgnoreExtentsAndKeepTheirScale) {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(1000, 1000);
    // Had the extents been taken, 254 would come out as 254000.
    EXPECT_EQ(dc.LPtoDP(vh::Point{254, 0}), (vh::Point{96, 0}));
    // a bad mode is refused and changes nothing
    EXPECT_EQ(dc.SetMapMode(42), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
}

TEST(Mapping, ZeroExtentsAreRefused) {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetWindowExt(0, 5);
    dc.SetViewportExt(5, 0);
    EXPECT_EQ(dc.GetWindowExt(), (vh::Size{10, 10}));
    // 10 units landing on 1 pixel shows that the viewport extent is still 1 by 1: the valid 5 was
    // refused along with the zero.
    EXPECT_EQ(dc.LPtoDP(vh::Point{10, 10}), (vh::Point{1, 1}));
}

TEST(Mapping, RectanglesConvertCornerByCorner) {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetWindowOrg(0, -508);
    // The origin lies two inches down, so y 0 is 508 units above it and lands at -508 * 96 / 254 =
    // -192.
    EXPECT_EQ(dc.LPtoDP(vh::Rect{0, 0, 254, -508}), (vh::Rect{0, -192, 96, 0}));
}

}  // namespace
