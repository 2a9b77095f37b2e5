// The vector scale: the arrow lengths on the page, the natural length and magnification, and the
// Draw Vectors dialog's working lengths.
#include "contourcore/vectors/vector_scale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "contourcore/problem/result_settings.h"
#include "contourcore/reset/result_reset.h"
#include "framework/page/page_state.h"
#include "platform/base/string_table.h"

extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;

namespace {

TEST(VectorScaleTest, TheLargestArrowIsAsLongAsChosenAndTheOthersInProportion) {
    // Page lengths are in tenths of a millimetre: 0.5 inch is 12.7 mm, so 127, and zoom 2 doubles
    // it. 12.34 mm gives 123, and a length too large for the integer stops at its maximum.
    struct Case {
        double zoom;
        double length;
        std::int32_t unit;
        int expected;
    } cases[] = {
        {1, 0.5, kVectorLengthInches, 127},
        {2, 0.5, kVectorLengthInches, 254},
        {1, 12.34, kVectorLengthMillimetres, 123},
        {1, 1e12, kVectorLengthMillimetres, 2147483647},
    };
    for (const Case& k : cases)
        EXPECT_EQ(LargestArrowPageLength(k.zoom, k.length, k.unit), k.expected)
            << k.length << " at " << k.zoom;
    // 127 * 1 / 4 is 31.75, and the fraction is dropped.
    EXPECT_EQ(ArrowPageLength(127, 1, 4), 31);
    EXPECT_EQ(ArrowPageLength(127, 4, 4), 127);
    // No largest magnitude: nothing to scale by, nothing drawn.
    EXPECT_EQ(ArrowPageLength(127, 1, 0), 0);
}

TEST(VectorScaleTest, AllVectorsOfZeroLengthGiveMagnificationZeroWhateverTheLengthTyped) {
    EXPECT_EQ(VectorMagnification(10, 0), 0);
    // The default natural length is zero in both units, so there is nothing to divide by and the
    // magnification stays 0, while the typed length is still accepted.
    VectorLengthEdit edit(kVectorLengthMillimetres, 10, NaturalVectorLength{});
    EXPECT_EQ(edit.Magnification(), 0);
    EXPECT_TRUE(edit.SetLength(kVectorLengthMillimetres, 20));
    EXPECT_EQ(edit.Magnification(), 0);
    EXPECT_DOUBLE_EQ(edit.LengthIn(kVectorLengthMillimetres), 20);
}

TEST(VectorScaleTest, TheWorkingLengthsFollowEachEditInBothUnits) {
    const NaturalVectorLength natural{5, 5 * 0.03937007874015748};
    // Half an inch is 12.7 mm, and 12.7 over the natural 5 mm is 2.54.
    VectorLengthEdit edit(kVectorLengthInches, 0.5, natural);
    EXPECT_DOUBLE_EQ(edit.LengthIn(kVectorLengthMillimetres), 12.7);
    EXPECT_NEAR(edit.Magnification(), 2.54, 1e-12);
    // Within a thousandth of the current length: nothing changes.
    EXPECT_FALSE(edit.SetLength(kVectorLengthInches, 0.5005));
    EXPECT_DOUBLE_EQ(edit.LengthIn(kVectorLengthInches), 0.5);
    EXPECT_TRUE(edit.SetLength(kVectorLengthMillimetres, 10));
    // 10 mm is 0.3937 inch, kept to three decimals. The magnification comes from the 10 mm, not
    // the rounded inches, or it would not be exactly 2.
    EXPECT_DOUBLE_EQ(edit.LengthIn(kVectorLengthInches), 0.394);
    EXPECT_DOUBLE_EQ(edit.Magnification(), 2);
    // The edit also works backwards: 3 * 5 mm gives 15 mm, or 0.591 inch after rounding.
    edit.SetMagnification(3);
    EXPECT_DOUBLE_EQ(edit.LengthIn(kVectorLengthMillimetres), 15);
    EXPECT_DOUBLE_EQ(edit.LengthIn(kVectorLengthInches), 0.591);
}

TEST(VectorScaleTest, TheNaturalLengthIsTheLargestVectorDrawnAtTheDrawingScale) {
    vh::SetActiveStringTable(&g_wendal3StringTable);
    // The conversion below depends on the shared drawing scale, so the reset comes first.
    ASSERT_EQ(ResetResultProblem(0, 0), 1);
    double x = 3, y = 4;
    // Converts x and y in place to centimetres on paper, hence the factor 10 in the expected
    // millimetres.
    vh::framework::WorldLengthToPaperCm(&x, &y);
    const NaturalVectorLength natural = NaturalLengthOf(3, 4);
    EXPECT_DOUBLE_EQ(natural.millimetres, 10 * std::sqrt(x * x + y * y));
    EXPECT_GT(natural.millimetres, 0);
    EXPECT_EQ(NaturalLengthOf(0, 0).millimetres, 0);
    vh::SetActiveStringTable(nullptr);
}

}  // namespace
