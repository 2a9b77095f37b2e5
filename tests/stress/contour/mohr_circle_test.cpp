// The Mohr circle of a point: centre, radius and principal values, the principal element's turn (shear
// vanishing on its faces) in the cases its rule names, pure shear shown about 0 and a point with no state
// refused; the drawing of a page recorded without a failure, and the unit its values are said to be in.
#include "stress/contour/mohr_circle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/page/engineering_units.h"
#include "platform/base/string_table.h"
#include "platform/gdi/metafile_recorder.h"
#include "stress/contour/mohr_circle_tool.h"

extern const vh::StringTable g_strova3StringTable;

using namespace vh::stress;

namespace {

// The shear on the faces of an element turned counter-clockwise by `degrees`.
double ShearTurnedBy(double sx, double sy, double txy, double degrees) {
    const double twice = 2 * degrees * M_PI / 180;
    return -(sx - sy) / 2 * std::sin(twice) + txy * std::cos(twice);
}

TEST(MohrCircle, TheCircleOfAStateAndItsPrincipalElement) {
    MohrState s;
    ASSERT_TRUE(ComputeMohrState(100, 200, -60, s));
    EXPECT_DOUBLE_EQ(s.centre, 150);
    EXPECT_NEAR(s.radius, 78.10, 0.005);
    EXPECT_NEAR(s.s1, 150 + 78.1025, 1e-3);
    EXPECT_NEAR(s.s3, 150 - 78.1025, 1e-3);
    struct Case {
        double sx, sy, txy;
    };
    for (const Case c : {Case{100, 200, -60}, Case{100, 200, 60}, Case{300, -20, 45}, Case{300, -20, -45},
                         Case{-5, 7, 0.5}}) {
        const double angle = MohrPrincipalAngle(c.sx, c.sy, c.txy);
        EXPECT_NEAR(ShearTurnedBy(c.sx, c.sy, c.txy, angle), 0, 1e-9) << c.sx << " " << c.sy << " " << c.txy;
    }
    EXPECT_EQ(MohrPrincipalAngle(50, 50, 10), 135);
    EXPECT_EQ(MohrPrincipalAngle(50, 50, -10), 45);
    EXPECT_EQ(MohrPrincipalAngle(80, 50, 0), 90);
    EXPECT_EQ(MohrPrincipalAngle(50, 80, 0), 0);
}

TEST(MohrCircle, PureShearIsACircleAboutZeroAndOnlyNoStateIsRefused) {
    MohrState s;
    ASSERT_TRUE(ComputeMohrState(0, 0, 50, s));
    EXPECT_EQ(s.centre, 0);
    EXPECT_EQ(s.radius, 50);
    EXPECT_EQ(s.s1, 50);
    EXPECT_EQ(s.s3, -50);
    EXPECT_FALSE(ComputeMohrState(0, 0, 0, s));
    EXPECT_FALSE(ComputeMohrState(NAN, 1, 0, s));
}

TEST(MohrCircle, ThePageIsDrawnAsAPictureOf150By100Millimetres) {
    MohrState s;
    ASSERT_TRUE(ComputeMohrState(100, 200, -60, s));
    vh::MetafileRecorder recorder(vh::MetafileArea{0, 0, kMohrPageWidth, kMohrPageHeight});
    DrawMohrCircle(recorder, s, "Total Stress at Node 1", "Stresses in kPa", 256);
    EXPECT_FALSE(recorder.EnhancedMetafile().empty());
}

// The stress unit follows the length unit the problem's unit weight of water is given in; a strain has
// no unit, and centimetres no unit weight of their own to tell the force by.
TEST(MohrCircle, ThePageSaysTheUnitOfItsStresses) {
    namespace fw = vh::framework;
    struct Case {
        int display, units;
        const char* note;
    } const cases[] = {
        {kMohrTotalStress, fw::kUnitsMetres, "Stresses in kPa"},
        {kMohrEffectiveStress, fw::kUnitsMetres, "Stresses in kPa"},
        {kMohrTotalStress, fw::kUnitsMillimetres, "Stresses in MPa"},
        {kMohrEffectiveStress, fw::kUnitsFeet, "Stresses in psf"},
        {kMohrTotalStress, fw::kUnitsInches, "Stresses in psi"},
        {kMohrTotalStress, fw::kUnitsCentimetres, ""},
        {kMohrStrain, fw::kUnitsMetres, ""},
    };
    vh::SetActiveStringTable(&g_strova3StringTable);
    for (const Case& c : cases)
        EXPECT_EQ(MohrUnitsNote(c.display, c.units), c.note) << c.display << " " << c.units;
    vh::SetActiveStringTable(nullptr);
}

}  // namespace
