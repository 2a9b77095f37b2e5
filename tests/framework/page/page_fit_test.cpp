#include "framework/page/page_fit.h"

#include <gtest/gtest.h>

#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"

using namespace vh::framework;

namespace {

// A mesh without a drawing of its own is fitted to the page: whatever its size, it starts on the margins
// and ends on the page. The scale stays the truncated whole one where the margins take the overrun.
TEST(PageFit, AFittedMeshLiesOnThePage) {
    struct Case {
        const char* what;
        int pageUnits;
        double pageWidth, pageHeight;
        int units;
        double width, height;
        float scale;
    };
    const Case cases[] = {
        {"a metre-wide strip, inches", kPageUnitsInches, 10, 8, kUnitsMetres, 1.0, 0.25, 5},
        {"a foot and a half, inches", kPageUnitsInches, 10, 8, kUnitsFeet, 1.0, 0.25, 2},
        {"a tall column, millimetres", kPageUnitsMillimetres, 279.4, 215.9, kUnitsMetres, 0.25, 0.4, 3},
        {"a dam, truncated as ever", kPageUnitsInches, 10.5, 8, kUnitsMetres, 100, 40, 463},
        {"a mesh of an exact scale", kPageUnitsInches, 10, 8, kUnitsInches, 16, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPageState();
        g_pageUnits = c.pageUnits;
        g_pageSize[0] = c.pageWidth;
        g_pageSize[1] = c.pageHeight;
        ASSERT_EQ(FitPageToMesh(c.units, 2, -1, 2 + c.width, -1 + c.height), 1);
        EXPECT_EQ(g_engineeringUnits, c.units);
        EXPECT_FLOAT_EQ(g_horizontalScale, c.scale);
        EXPECT_FLOAT_EQ(g_verticalScale, c.scale);
        // Where the mesh's corners fall on the page, in page units.
        const double perUnit = c.pageUnits == kPageUnitsInches
                                   ? (c.units == kUnitsFeet     ? 12
                                      : c.units == kUnitsInches ? 1
                                                                : 39.37007874015748)
                                   : 1000;
        const double left = g_pageOrigin[0] + 2 * perUnit / g_horizontalScale;
        const double right = left + c.width * perUnit / g_horizontalScale;
        const double top = g_pageOrigin[1] + (-1 + c.height) * perUnit / g_verticalScale;
        const double margin = c.pageUnits == kPageUnitsInches ? 1 : 20;
        EXPECT_NEAR(left, margin, 1e-9);
        EXPECT_LE(right, c.pageWidth);
        EXPECT_LE(top, c.pageHeight);
    }
}

// A mesh at the end of the float range (a file's coordinates are any finite float) wants a scale no float
// holds, or a page origin the mapping cannot hold: it is fitted at the largest of each and its corners are
// mapped onto the page's coordinate range.
TEST(PageFit, AMeshAtTheEndOfTheFloatRangeIsMappable) {
    struct Case {
        const char* what;
        int units;
        double xMin, yMin, xMax, yMax;
    };
    const Case cases[] = {
        {"across the whole range, millimetres", kUnitsMillimetres, -3.4e38, -3.4e38, 3.4e38, 3.4e38},
        {"across the whole range, feet", kUnitsFeet, -3.4e38, -1, 3.4e38, 1},
        {"a small mesh far from the origin", kUnitsMetres, 3e38, 3e38, 3e38 + 3e31, 3e38 + 3e31},
        {"a small mesh far below the origin", kUnitsInches, -3e38, -3e38, -2.9e38, -2.9e38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPageState();
        ASSERT_EQ(FitPageToMesh(c.units, c.xMin, c.yMin, c.xMax, c.yMax), 1);
        EXPECT_TRUE(IsMappableScale(g_horizontalScale)) << g_horizontalScale;
        EXPECT_TRUE(IsMappableScale(g_verticalScale)) << g_verticalScale;
        const double size[2] = {g_pageSize[0], g_pageSize[1]};
        EXPECT_TRUE(IsMappablePage(g_pageUnits, size, g_pageOrigin))
            << g_pageOrigin[0] << " " << g_pageOrigin[1];
        for (const int viewForm : {0, 1}) {
            WorldToPage(static_cast<float>(c.xMin), static_cast<float>(c.yMin), viewForm);
            WorldToPage(static_cast<float>(c.xMax), static_cast<float>(c.yMax), viewForm);
        }
    }
}

}  // namespace
