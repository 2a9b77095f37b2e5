// Slope data files read into the problem and written again byte for byte, and the problem's own changes
// on the way through a file: slip surfaces and anchors numbered afresh, piezometric lines no soil uses
// left out.
#include <gtest/gtest.h>

#include <cmath>

#include "slope/files/data_file_reader.h"
#include "slope/files/slope_problem.h"
#include "tests/slope/files/slope_file_test_support.h"
#include "testsupport/same_bytes.h"
#include "testsupport/whole_file.h"

namespace vh::slope {
namespace {

using vh::test::ExpectSameBytes;
using vh::test::ReadWholeFile;

class DataFileRoundTripTest : public test::SlopeFileTest {};

TEST_F(DataFileRoundTripTest, EverySectionReadsIntoTheProblemAndWritesTheSameBytes) {
    const std::string bytes = ReadWholeFile(FixturePath("every_section.brv"));
    SlopeProblem p = test::NewProblem();
    std::string line;
    ASSERT_EQ(ReadBytes(bytes, p, line), 1) << line;
    EXPECT_TRUE(messages.empty());

    const SlopeProblemSettings& s = p.settings;
    EXPECT_EQ(s.description, "Every section of the slope data file");
    EXPECT_EQ(s.savedTime, "08:30:00");
    EXPECT_EQ(s.method, AnalysisMethod::MorgensternPrice);
    EXPECT_EQ(s.poreOption, PorePressureOption::PiezometricLines);
    EXPECT_EQ(s.direction, 1);
    EXPECT_EQ(s.probabilistic, 1);
    EXPECT_EQ(s.monteCarloTrials, 500);
    EXPECT_EQ(s.sideFunction, SideFunctionOption::ClippedSine);
    EXPECT_FLOAT_EQ(s.sidePoints[8][1], 0.9f);
    EXPECT_FLOAT_EQ(s.poreDeviations[5], 0.3f);
    EXPECT_FLOAT_EQ(s.seismic[2], 0.05f);

    ASSERT_EQ(p.soils.Count(), 2);
    const SlopeSoilRecord& sand = p.soils.Slot(1);
    EXPECT_EQ(sand.model, StrengthModel::AnisotropicFunction);
    EXPECT_EQ(sand.advanced, 1);
    EXPECT_EQ(sand.firstFunction, 2);
    EXPECT_EQ(sand.secondFunction, 1);
    EXPECT_FLOAT_EQ(sand.unitWeightAbove, 18);
    EXPECT_FLOAT_EQ(sand.cPhiCorrelation, -0.3f);
    EXPECT_EQ(sand.name, "Silty sand, dense");
    EXPECT_FLOAT_EQ(sand.ru, 0.2f);
    EXPECT_EQ(sand.ruIncluded, 1);
    EXPECT_EQ(sand.piezometricLine, 1);
    EXPECT_FLOAT_EQ(sand.poreAirPressure, -10);
    EXPECT_EQ(sand.colour, 0x025AA0C8u);

    ASSERT_EQ(p.anisotropicFunctions.Count(), 2);
    EXPECT_EQ(p.anisotropicFunctions.Find(1), nullptr);
    const StrengthFunctionRecord& bedding = p.anisotropicFunctions.Slot(2);
    EXPECT_EQ(bedding.name, "Bedding");
    ASSERT_EQ(bedding.points.size(), 2u);
    EXPECT_FLOAT_EQ(bedding.points[1].y, 0.8f);
    EXPECT_FLOAT_EQ(bedding.exponent, 2);

    ASSERT_EQ(p.points.Count(), 12);
    EXPECT_EQ(p.points.Slot(9).headFlag, 1);
    EXPECT_FLOAT_EQ(p.points.Slot(9).ru, 0.15f);
    EXPECT_EQ(p.points.Slot(11).pressureFlag, 1);
    EXPECT_EQ(p.points.Slot(7).loadFlag, 1);
    EXPECT_FLOAT_EQ(p.points.Slot(7).loadDirection, 270);
    EXPECT_FLOAT_EQ(p.points.Slot(7).loadDeviation, 5);
    EXPECT_EQ(p.lines.Slot(2).points[1], 6);
    EXPECT_EQ(p.tensionCrack.option, TensionCrackOption::Line);
    EXPECT_EQ(PointListCount(p.tensionCrack.points), 2);
    EXPECT_EQ(p.grid.corners.upperLeft, 7);
    EXPECT_FLOAT_EQ(p.grid.activeAngle, 150);
    EXPECT_EQ(p.radius.increments, 5);
    EXPECT_EQ(p.axisPoint, 8);
    EXPECT_EQ(p.slipSurfaces.Slot(2).points[0], 12);
    EXPECT_EQ(p.rightBlock.topCorner, 3);
    EXPECT_FLOAT_EQ(p.leftBlock.endAngle, 150);
    ASSERT_EQ(p.piezometricLines.Count(), 1);
    EXPECT_FLOAT_EQ(p.pressureContours.Slot(1).pressure, 25);
    ASSERT_EQ(p.anchors.Count(), 1);
    // Bonded 5 along the anchor from point 11 (45, 15) towards point 3 (40, 10).
    EXPECT_NEAR(p.anchors.Slot(1).bondEndX, 45 - 5 / std::sqrt(2.0f), 1e-5);
    EXPECT_EQ(p.anchors.Slot(1).variable, 0);
    EXPECT_EQ(p.pressureLines.Slot(1).direction, 1);
    EXPECT_TRUE(p.meshPresent);
    EXPECT_EQ(p.meshElements.Slot(1).integrationPoints, 4);

    ExpectSameBytes(bytes, WrittenBytes(p));
}

class ExampleFileTest : public DataFileRoundTripTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleFileTest, ReadsAndWritesTheSameBytes) {
    const std::string bytes = ReadWholeFile(std::string(VH_SLOPE_EXAMPLES) + "/" + GetParam());
    SlopeProblem p = test::NewProblem();
    std::string line;
    ASSERT_EQ(ReadBytes(bytes, p, line), 1) << line;
    EXPECT_TRUE(messages.empty());
    ExpectSameBytes(bytes, WrittenBytes(p));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleFileTest,
                         ::testing::Values("homogeneous.brv", "clay-circle.brv", "dam-shoulder.brv"));

// A problem as the dialogs leave it: records deleted here and there.
SlopeProblem ProblemWithGaps() {
    SlopeProblem p = test::NewProblem();
    for (int i = 0; i < 4; ++i) p.points.Append({0, 10.0f * static_cast<float>(i), 5});
    p.lines.Append({0, {1, 2, 3, 4}});
    SlopeSoilRecord soil;
    soil.name = "Fill";
    soil.piezometricLine = 2;
    p.soils.Append(soil);
    p.piezometricLines.Append({0, {1, 4}});
    p.piezometricLines.Append({0, {2, 3}});
    for (int i = 0; i < 3; ++i) p.slipSurfaces.Append({0, {1, 2, 4}});
    p.slipSurfaces.Delete(1);
    p.anchors.Append({0, 1, 2, 10});
    p.anchors.Append({0, 3, 7, 20});  // point 7 does not exist
    p.anchors.Append({0, 4, 3, 30});
    return p;
}

TEST_F(DataFileRoundTripTest, SlipSurfacesAndAnchorsAreNumberedAfreshAndUnusedLinesLeftOut) {
    SlopeProblem p = ProblemWithGaps();
    const std::string bytes = WrittenBytes(p);
    SlopeProblem back = test::NewProblem();
    std::string line;
    ASSERT_EQ(ReadBytes(bytes, back, line), 1) << line;

    ASSERT_EQ(back.slipSurfaces.Count(), 2);
    EXPECT_EQ(back.slipSurfaces.Slot(1).points, p.slipSurfaces.Slot(2).points);
    ASSERT_EQ(back.anchors.Count(), 2);
    EXPECT_FLOAT_EQ(back.anchors.Slot(1).magnitude, 10);
    EXPECT_FLOAT_EQ(back.anchors.Slot(2).magnitude, 30);
    EXPECT_EQ(back.anchors.Slot(2).number, 2);
    // Line 1 was no soil's: only line 2 comes back, in its own slot.
    ASSERT_EQ(back.piezometricLines.Count(), 2);
    EXPECT_EQ(back.piezometricLines.Find(1), nullptr);
    EXPECT_EQ(back.piezometricLines.Slot(2).points, p.piezometricLines.Slot(2).points);
    EXPECT_EQ(back.soils.Slot(1).piezometricLine, 2);
    EXPECT_EQ(back.soils.Slot(1).name, "Fill");

    ExpectSameBytes(bytes, WrittenBytes(back));
}

// Texts longer than their fields were written whole and cut when read back: a save and a reopen changed
// the title. They are cut when written, so what is saved is what comes back.
TEST_F(DataFileRoundTripTest, TextsLongerThanTheirFieldsAreCutWhenWritten) {
    SlopeProblem p = ProblemWithGaps();
    p.settings.description = std::string(90, 'd');
    p.settings.savedDate = std::string(120, '1');
    p.soils.Slot(1).name = std::string(100, 'n');
    SlopeProblem back = test::NewProblem();
    ASSERT_EQ(ReadBytes(WrittenBytes(p), back), 1);
    EXPECT_EQ(back.settings.description, std::string(kDescriptionMaxChars, 'd'));
    EXPECT_EQ(back.settings.savedDate, std::string(kSavedStampMaxChars, '1'));
    EXPECT_EQ(back.soils.Slot(1).name, std::string(kSoilNameMaxChars, 'n'));
}

// A text whose cut to its field ends in a blank: the blank was kept, written, and trimmed by the next
// read, so that every save of the same problem wrote another file.
TEST_F(DataFileRoundTripTest, ACutThatEndsInABlankLeavesNoBlank) {
    SlopeProblem p = ProblemWithGaps();
    p.soils.Slot(1).name = std::string(kSoilNameMaxChars - 1, 'n') + " tail";
    const std::string cutInABlank =
        std::string(" ") + std::string(kSoilNameMaxChars - 1, 'n') + " tail" + "\r\n";
    std::string bytes = WrittenBytes(p);
    // The writer cuts at the field too; the file as an editor would leave it holds the whole name.
    const std::size_t name = bytes.find(" " + std::string(kSoilNameMaxChars - 1, 'n'));
    ASSERT_NE(name, std::string::npos);
    bytes.replace(name, bytes.find("\r\n", name) + 2 - name, cutInABlank);
    SlopeProblem first = test::NewProblem();
    ASSERT_EQ(ReadBytes(bytes, first), 1);
    EXPECT_EQ(first.soils.Slot(1).name, std::string(kSoilNameMaxChars - 1, 'n'));
    const std::string saved = WrittenBytes(first);
    SlopeProblem second = test::NewProblem();
    ASSERT_EQ(ReadBytes(saved, second), 1);
    ExpectSameBytes(saved, WrittenBytes(second));
}

}  // namespace
}  // namespace vh::slope
