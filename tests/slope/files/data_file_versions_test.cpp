// Slope data files of older versions, read into the current problem with their layouts converted, and
// files the reader refuses, each with the line it names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <initializer_list>
#include <string>

#include "framework/page/engineering_units.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/slope_problem.h"
#include "tests/slope/files/slope_file_test_support.h"
#include "testsupport/whole_file.h"

namespace vh::slope {
namespace {

// The lines of a file, each ended as the programs end them.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

class DataFileVersionsTest : public test::SlopeFileTest {
  protected:
    SlopeProblem Read(const std::string& bytes) {
        SlopeProblem p = test::NewProblem();
        std::string line;
        EXPECT_EQ(ReadBytes(bytes, p, line), 1) << line;
        return p;
    }
};

TEST_F(DataFileVersionsTest, OnlyPointsAndLinesKeepEveryOtherResetValue) {
    const SlopeProblem p = Read(Lines(
        {" FILEINFO", " BRAVIK 4.23", " POINT 2", " 1 0 10", " 2 20 0", " LINE 1", " 1 2", " 1", " 2"}));
    EXPECT_EQ(p.points.Count(), 2);
    EXPECT_EQ(p.lines.Slot(1).points[1], 2);
    EXPECT_EQ(p.settings.method, AnalysisMethod::Bishop);
    EXPECT_EQ(p.settings.slices, 30);
    EXPECT_EQ(p.settings.monteCarloTrials, 1000);
    EXPECT_TRUE(messages.empty());
}

// Version 2: no FILEINFO, functions without names, TENSION as the index of the soil line beneath the
// crack and the water's unit weight.
TEST_F(DataFileVersionsTest, VersionTwoTakesTheTensionCrackFromTheLineBeneath) {
    const SlopeProblem p = Read(
        Lines({" POINT 4",     " 1 0 10",    " 2 10 10", " 3 20 5", " 4 30 5",  " LINE 4", " 1 2", " 1", " 2",
               " 2 2",         " 2",         " 3",       " 3 1",    " 3",       " 4 3",    " 4",   " 3", " 2",
               " SFUNCTION 1", " 1 2 0 1.5", " 0 0",     " 100 50", " TENSION", " 3 9.81"}));
    EXPECT_EQ(p.tensionCrack.option, TensionCrackOption::Line);
    EXPECT_EQ(p.tensionCrack.points, p.lines.Slot(4).points);
    EXPECT_FLOAT_EQ(p.tensionCrack.waterUnitWeight, 9.81f);
    ASSERT_EQ(p.shearNormalFunctions.Count(), 1);
    EXPECT_FLOAT_EQ(p.shearNormalFunctions.Slot(1).points[1].y, 50);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("earlier\nversion of Bravik"), std::string::npos);
}

TEST_F(DataFileVersionsTest, VersionTwoWithoutTheLineBeneathHasNoTensionCrack) {
    const SlopeProblem p = Read(Lines({" TENSION", " 3 9.81"}));
    EXPECT_EQ(p.tensionCrack.option, TensionCrackOption::None);
    EXPECT_TRUE(messages.empty());
}

struct OldSoilCase {
    const char* name;
    const char* line;
    StrengthModel model;
    std::array<float, 7> parameters;
    float unitWeight;
    float unitWeightAbove;
    float phiB;
    int advanced;
};

class OldSoilTest : public DataFileVersionsTest, public ::testing::WithParamInterface<OldSoilCase> {};

// Before version 4 a soil was one line: number, unit weight, cohesion, friction, three more values and
// the model, 0 when the model was to be found from the values.
TEST_P(OldSoilTest, OneLineBecomesTheModelsParameters) {
    const OldSoilCase& c = GetParam();
    const SlopeProblem p = Read(Lines({" FILEINFO", " BRAVIK 3.10", " SOIL 1", c.line, " Clay"}));
    const SlopeSoilRecord& soil = p.soils.Slot(1);
    EXPECT_EQ(soil.model, c.model);
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(soil.parameters[i], c.parameters[i]) << "parameter " << i + 1;
    EXPECT_FLOAT_EQ(soil.unitWeight, c.unitWeight);
    EXPECT_FLOAT_EQ(soil.unitWeightAbove, c.unitWeightAbove);
    EXPECT_FLOAT_EQ(soil.phiB, c.phiB);
    EXPECT_EQ(soil.advanced, c.advanced);
    EXPECT_EQ(soil.name, "Clay");
}

INSTANTIATE_TEST_SUITE_P(
    Soils, OldSoilTest,
    ::testing::Values(
        OldSoilCase{"Bedrock", " 1 -5 10 20 0 0 0", StrengthModel::Bedrock, {}, -1, -5, 0, 0},
        OldSoilCase{"NoStrength", " 1 18 0 0 3 0 0", StrengthModel::NoStrength, {}, 18, 18, 0, 0},
        OldSoilCase{"Undrained", " 1 18 25 0 3 0 0", StrengthModel::Undrained, {25}, 18, 18, 0, 0},
        OldSoilCase{
            "Bilinear", " 1 18 5 30 2 100 20", StrengthModel::Bilinear, {5, 30, 20, 100, 2}, 18, 18, 0, 0},
        OldSoilCase{"MohrCoulomb", " 1 18 5 30 2 0 0", StrengthModel::MohrCoulomb, {5, 30, 2}, 18, 0, 0, 0},
        OldSoilCase{"MohrCoulombPhiB",
                    " 1 18 5 30 15 0 0 1",
                    StrengthModel::MohrCoulomb,
                    {5, 30, 15, 0, 0},
                    18,
                    18,
                    15,
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFileVersionsTest, OldCombinedSoilsCarryASecondLine) {
    const SlopeProblem p =
        Read(Lines({" FILEINFO", " BRAVIK 3.00", " SOIL 1", " 1 18 30 5 1 10 2 12", " 0.5 42", " Layered"}));
    const SlopeSoilRecord& soil = p.soils.Slot(1);
    EXPECT_EQ(soil.model, StrengthModel::CombinedDatum);
    EXPECT_FLOAT_EQ(soil.parameters[5], 0.5f);
    EXPECT_FLOAT_EQ(soil.parameters[6], 42);
    EXPECT_EQ(soil.name, "Layered");
}

// Lines of older versions lack their last values: each takes the value the Part of its section gives.
TEST_F(DataFileVersionsTest, ShortLinesOfOlderVersionsTakeTheirDefaults) {
    const SlopeProblem p = Read(Lines({" FILEINFO",
                                       " BRAVIK 4.00",
                                       " CONVERGE",
                                       " 25 0.001",
                                       " RADIUS",
                                       " 1 2 3 4 6",
                                       " BLOCK",
                                       " 1 2 3 4 5 120",
                                       " 2 3 4 5 6 60",
                                       " POINT 4",
                                       " 1 0 0",
                                       " 2 1 0",
                                       " 3 2 0",
                                       " 4 3 0",
                                       " SOIL 1",
                                       " 1 18 5 30 0 0 0 1",
                                       " 0 0 0 0 0 0",
                                       " 0 0 0 0 0 0",
                                       " 0 0 0 0 0 0",
                                       " Sand",
                                       " PORU 1",
                                       " 1 0.3",
                                       " LOAD 2",
                                       " 2 10 90",
                                       " ANCHOR 1",
                                       " 1 50 1 2 1",
                                       " PIEZ 1",
                                       " 1 2",
                                       " 3",
                                       " 4"}));
    EXPECT_EQ(p.settings.monteCarloTrials, 1000);
    EXPECT_EQ(p.radius.topLeft, 1);
    EXPECT_EQ(p.radius.topRight, 2);
    EXPECT_FLOAT_EQ(p.leftBlock.endAngle, 120);
    EXPECT_EQ(p.leftBlock.angleIncrements, 0);
    EXPECT_EQ(p.leftBlock.topCorner, 0);
    EXPECT_EQ(p.rightBlock.topCorner, 3);
    EXPECT_EQ(p.soils.Slot(1).ruIncluded, 0);
    EXPECT_FLOAT_EQ(p.points.Slot(2).loadDeviation, 0);
    EXPECT_EQ(p.anchors.Slot(1).variable, 1);
    EXPECT_EQ(p.soils.Slot(1).piezometricLine, 1);
    EXPECT_EQ(p.piezometricLines.Slot(1).points[1], 4);
}

// Four values on the ANALYSIS line: the direction of movement follows the ground and the user is told.
TEST_F(DataFileVersionsTest, AShortAnalysisLineInfersTheDirectionFromLineOne) {
    const SlopeProblem p = Read(Lines({" FILEINFO", " BRAVIK 3.00", " ANALYSIS", " 2 1 1 9.81", " POINT 2",
                                       " 1 0 0", " 2 20 10", " LINE 1", " 1 2", " 1", " 2"}));
    EXPECT_EQ(p.settings.method, AnalysisMethod::Spencer);
    EXPECT_EQ(p.settings.direction, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("from right to left"), std::string::npos);
}

// POGH's count is the last flagged point: points 2 and 7 exactly, point 3 losing the flag it had.
TEST_F(DataFileVersionsTest, GridValuesFlagExactlyTheirPoints) {
    SlopeProblem p = test::NewProblem();
    for (int i = 0; i < 8; ++i) p.points.Append({0, static_cast<float>(i), 0});
    p.points.Slot(3).headFlag = 1;
    ASSERT_EQ(ReadBytes(Lines({" POGH 7 0.5", " 2 11.5", " 7 12.5"}), p), 1);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(p.points.Slot(n).headFlag, n == 2 || n == 7 ? 1 : 0) << "point " << n;
    EXPECT_FLOAT_EQ(p.points.Slot(7).head, 12.5f);
    EXPECT_FLOAT_EQ(p.settings.poreDeviations[3], 0.5f);
}

// A second PIEZ section replaces the lines of the first: no soil keeps the number of a line that went
// with them.
TEST_F(DataFileVersionsTest, ALaterPiezometricSectionReplacesTheSoilsLines) {
    const SlopeProblem p =
        Read(Lines({" FILEINFO", " BRAVIK 4.23", " POINT 2", " 1 0 10", " 2 20 0", " SOIL 1",
                    " 1 18 5 30 0 0 0 1 0", " 0 0 0 0 0 0", " 0 0 0 0 0 0", " 0 0 0 0 0 0", " Sand",
                    " PIEZ 1", " 1 2 3", " 1", " 2", " PIEZ 1", " 1 0 0"}));
    EXPECT_EQ(p.piezometricLines.Count(), 0);
    EXPECT_EQ(p.soils.Slot(1).piezometricLine, 0);
}

// The two function models of older files kept their function numbers among the values.
TEST_F(DataFileVersionsTest, OldFunctionModelsTakeTheirFunctionNumbers) {
    const SlopeProblem p = Read(Lines({" FILEINFO", " BRAVIK 3.00", " SOIL 2", " 1 18 5 3 0 0 0 9",
                                       " Fn soil", " 2 18 2 30 0 0 0 10", " Aniso soil"}));
    const SlopeSoilRecord& shear = p.soils.Slot(1);
    EXPECT_EQ(shear.secondFunction, 3);
    EXPECT_FLOAT_EQ(shear.parameters[0], 3);
    EXPECT_FLOAT_EQ(shear.phiB, 5);
    EXPECT_EQ(shear.advanced, 1);
    const SlopeSoilRecord& aniso = p.soils.Slot(2);
    EXPECT_EQ(aniso.firstFunction, 2);
    EXPECT_FLOAT_EQ(aniso.parameters[0], 1);
    EXPECT_FLOAT_EQ(aniso.parameters[1], 0);
}

// The strength models of depth and datum no longer take a Ch/Cv ratio: the user is told to choose an
// anisotropic function instead.
TEST_F(DataFileVersionsTest, OldDepthAndDatumModelsWarnOfTheirRatio) {
    Read(Lines({" FILEINFO", " BRAVIK 3.00", " SOIL 2", " 1 18 5 2 50 0 0 6", " Depth", " 2 18 5 2 50 10 0 7",
                " Datum"}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "Ch/Cv Ratio is not used in model S=f(depth) anymore.\nSelect anisotropic function from soil "
              "properties.");
    EXPECT_NE(messages[1].find("S=f(datum)"), std::string::npos);
}

// A free slot that nothing names is legal: a point or node deleted in DEFINE leaves one.
TEST_F(DataFileVersionsTest, AFreeSlotThatNothingNamesIsKept) {
    const SlopeProblem p =
        Read(Lines({" FILEINFO", " BRAVIK 4.23", " POINT 3", " 1 0 10", " 3 20 0", " LINE 1", " 1 2", " 1",
                    " 3", " NODE 3", " 1 0 0", " 3 1 0", " ELEMENT 1", " 1 1 3 1 0 0 0 0 0 4"}));
    EXPECT_FALSE(p.points.InUse(2));
    EXPECT_TRUE(p.points.InUse(3));
    EXPECT_FALSE(p.meshNodes.InUse(2));
    EXPECT_EQ(p.meshElements.Count(), 1);
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* line;  // the line named in the message
};

class RefusedFileTest : public DataFileVersionsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, NamesTheLineItCannotUse) {
    const RefusedCase& c = GetParam();
    SlopeProblem p = test::NewProblem();
    std::string line;
    EXPECT_EQ(ReadBytes(c.bytes, p, line), 0);
    EXPECT_EQ(line, c.line);
}

const std::string kHead = Lines({" FILEINFO", " BRAVIK 4.23"});
const std::string kTwoPoints = Lines({" POINT 2", " 1 0 10", " 2 20 0"});
const std::string kOneSoil =
    Lines({" SOIL 1", " 1 18 5 30 0 0 0 1 0", " 0 0 0 0 0 0", " 0 0 0 0 0 0", " 0 0 0 0 0 0", " Sand"});

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        // A count above the highest record reads on into the next section's keyword.
        RefusedCase{"PointCountAboveItsRecords", kHead + Lines({" POINT 3", " 1 0 0", " 2 1 1", " LINE 1"}),
                    " LINE 1"},
        RefusedCase{"RecordAboveTheCount", kHead + Lines({" POINT 2", " 1 0 0", " 3 1 1"}), " 3 1 1"},
        RefusedCase{"MorePointsThanTheProgramHolds", kHead + Lines({" POINT 1001", " 1 0 0"}), " POINT 1001"},
        RefusedCase{"NegativeCount", kHead + Lines({" LINE -1"}), " LINE -1"},
        RefusedCase{"PointNumberNoTableHolds", kHead + kTwoPoints + Lines({" LINE 1", " 1 2", " 1", " 5000"}),
                    " 5000"},
        RefusedCase{"InfiniteCoordinate", kHead + Lines({" POINT 1", " 1 inf 0"}), " 1 inf 0"},
        RefusedCase{"UndefinedValue", kHead + Lines({" LAMBDA", " 0 0 nan 0 0 0"}), " 0 0 nan 0 0 0"},
        RefusedCase{"AnotherProductsFile", Lines({" FILEINFO", " WENDAL 4.23", " TITLE"}), " WENDAL 4.23"},
        RefusedCase{"VersionWithoutNumber", Lines({" FILEINFO", " BRAVIK"}), " BRAVIK"},
        // Function numbers are kept in a byte: 256 functions, or a soil naming function 300, would wrap.
        RefusedCase{"FunctionCountAboveAByte", kHead + Lines({" SFUNCTION 256", " 1 0 0 1.5"}),
                    " SFUNCTION 256"},
        RefusedCase{"FunctionNumberAboveAByte",
                    kHead + Lines({" SOIL 1", " 1 18 5 30 0 0 0 9 0", " 0 0 0 0 300 0"}), " 0 0 0 0 300 0"},
        RefusedCase{"SoilNumberedZero", kHead + Lines({" SOIL 1", " 0 18 5 30 0 0 0 1 0"}),
                    " 0 18 5 30 0 0 0 1 0"},
        // More colours than soils were taken as the end of the file, with the rest unread.
        RefusedCase{"MoreColoursThanSoils",
                    kHead + kOneSoil + Lines({" MATLCOLOR 2", " 1 1 2 3", " 2 4 5 6"}), " MATLCOLOR 2"},
        RefusedCase{"ColourOfNoSoil", kHead + kOneSoil + Lines({" MATLCOLOR 1", " 3 1 2 3"}), " 3 1 2 3"},
        RefusedCase{"PiezometricLineNumberNoTableHolds",
                    kHead + kTwoPoints + kOneSoil + Lines({" PIEZ 1", " 1 2 51", " 1", " 2"}), " 2"},
        RefusedCase{"GridPointOutsideThePoints", kHead + kTwoPoints + Lines({" POGH 3", " 3 1.5"}),
                    " POGH 3"},
        RefusedCase{"LoadOnAPointOutsideThePoints", kHead + kTwoPoints + Lines({" LOAD 2", " 9 1 90"}),
                    " 9 1 90"},
        RefusedCase{"IntegrationPointsBeyondAByte",
                    kHead + Lines({" NODE 1", " 1 0 0", " ELEMENT 1", " 1 1 1 1 0 0 0 0 0 300"}),
                    " 1 1 1 1 0 0 0 0 0 300"},
        // A mesh claimed by one line: its slots would cost the memory of millions of nodes.
        RefusedCase{"SparseMeshNumber", kHead + Lines({" NODE 4000000", " 4000000 0 0"}), " 4000000 0 0"},
        RefusedCase{"ShortBlockLine", kHead + Lines({" BLOCK", " 1 2 3 4 5 6 7"}), " 1 2 3 4 5 6 7"},
        RefusedCase{"SectionCutShort", kHead + Lines({" CONVERGE"}), " CONVERGE"},
        // The writer ends every line: a last line without its end was cut off inside it.
        RefusedCase{"CutInsideTheLastLine", kHead + kTwoPoints + " LIN", " LIN"},
        // Each of these the solver refuses; they were opened and a save wrote back something else.
        RefusedCase{"PointRowDoubled", kHead + Lines({" POINT 3", " 1 0 0", " 1 0 0", " 3 1 1"}), " 1 0 0"},
        RefusedCase{"NodeRowDoubled", kHead + Lines({" NODE 2", " 1 0 0", " 1 0 0", " 2 1 1"}), " 1 0 0"},
        // A row lost from the middle of its table leaves a free slot; what others name must be there.
        RefusedCase{"LineNamingAPointLostFromTheMiddle",
                    kHead + Lines({" POINT 3", " 1 0 10", " 3 20 0", " LINE 1", " 1 3", " 1", " 2", " 3"}),
                    " 2"},
        RefusedCase{"LineNamingAPointBeforeThePointsAreRead",
                    kHead + Lines({" LINE 1", " 1 2", " 1", " 2", " POINT 3", " 1 0 10", " 3 20 0"}), " 2"},
        RefusedCase{
            "ElementNamingANodeLostFromTheMiddle",
            kHead + Lines({" NODE 4", " 1 0 0", " 2 1 0", " 4 0 1", " ELEMENT 1", " 1 1 2 3 4 0 0 0 0 4"}),
            " 1 1 2 3 4 0 0 0 0 4"},
        RefusedCase{"PointNumberBeyond32Bits", kHead + Lines({" POINT 1", " 4294967297 0 0"}),
                    " 4294967297 0 0"},
        RefusedCase{"SideFunctionBeyond64Bits", kHead + Lines({" SIDE", " 18446744073709551617"}),
                    " 18446744073709551617"},
        RefusedCase{"GridLineWithoutItsIncrements", kHead + kTwoPoints + Lines({" GRID", " 1 2 1"}),
                    " 1 2 1"},
        RefusedCase{"LimitLineWithoutItsRightEnd", kHead + Lines({" LIMIT", " 1 0"}), " 1 0"},
        RefusedCase{"EmptyFile", "", ""},
        // A line of no section: with one TITLE line gone, the ANALYSIS keyword was taken as the saved time
        // and its values passed over, leaving the defaults to be saved.
        RefusedCase{"TitleLineLost",
                    kHead + Lines({" TITLE", " Dam", " Comments", " 2024-01-01", " ANALYSIS",
                                   "     3     1     1 +9.8100e+000     0     0"}),
                    "     3     1     1 +9.8100e+000     0     0"},
        RefusedCase{"WordOfNoSection", kHead + kTwoPoints + Lines({" CENTRES 4"}), " CENTRES 4"},
        // The list's surplus point lines are read as its points: one that is no point number is no row.
        RefusedCase{"SurplusPointOfLetters",
                    kHead + Lines({" LINE 1", " 1 51"}) +
                        [] {
                            std::string points;
                            for (int i = 1; i <= 50; ++i) points += " " + std::to_string(i) + "\r\n";
                            return points;
                        }() +
                        Lines({" x51"}),
                    " x51"}),
    [](const auto& info) { return std::string(info.param.name); });

// A point list keeps its first 50 entries; its further point lines are read and dropped, as the solver
// drops them, wherever the list stands in its section.
std::string LineOfFiftyTwoPoints(int count) {
    std::string bytes = kHead + " POINT 52\r\n";
    for (int i = 1; i <= 52; ++i) bytes += " " + std::to_string(i) + " " + std::to_string(i) + " 0\r\n";
    bytes += Lines({count == 1 ? " LINE 1" : " LINE 2", " 1 52"});
    for (int i = 1; i <= 52; ++i) bytes += " " + std::to_string(i) + "\r\n";
    if (count == 2) bytes += Lines({" 2 2", " 7", " 8"});
    return bytes;
}

TEST_F(DataFileVersionsTest, AListOfMoreThanFiftyPointsKeepsItsFirstFifty) {
    for (const int count : {1, 2}) {
        const SlopeProblem p = Read(LineOfFiftyTwoPoints(count));
        EXPECT_EQ(p.lines.Slot(1).points[49], 50);
        EXPECT_EQ(PointListCount(p.lines.Slot(1).points), 50);
        EXPECT_EQ(p.lines.Count(), count);
    }
    EXPECT_EQ(Read(LineOfFiftyTwoPoints(2)).lines.Slot(2).points[1], 8);
}

// Blank lines belong to no section and hold nothing: a file with them reads as without.
TEST_F(DataFileVersionsTest, BlankLinesArePassedOver) {
    const SlopeProblem p = Read(
        kHead + Lines({"", " POINT 2", " 1 0 10", " 2 20 0", "   ", " LINE 1", " 1 2", " 1", " 2", "\t"}));
    EXPECT_EQ(p.points.Count(), 2);
    EXPECT_EQ(p.lines.Slot(1).points[1], 2);
}

// Opening by path: a file that cannot be read is named with its line and leaves a new problem, not the
// part read before the line.
TEST_F(DataFileVersionsTest, AFailedLoadNamesTheLineAndLeavesANewProblem) {
    SlopeProblem p = test::NewProblem();
    p.dataFilePath = Folder() + "/cut.brv";
    vh::test::WriteWholeFile(p.dataFilePath,
                             kHead + Lines({" CONVERGE", " 12 0.5 10", " POINT 2", " 1 0 0"}));
    EXPECT_EQ(LoadSlopeDataFile(p, vh::framework::kUnitsMetres), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot read file.  Line:\n 1 0 0");
    EXPECT_EQ(p.settings.slices, 30);
    EXPECT_EQ(p.points.Count(), 0);
    EXPECT_TRUE(p.dataFilePath.empty());
}

TEST_F(DataFileVersionsTest, AFolderOrAFifoIsNotOpenedAsADataFile) {
    SlopeProblem p = test::NewProblem();
    p.dataFilePath = Folder() + "/pipe.brv";
    ASSERT_EQ(::mkfifo(p.dataFilePath.c_str(), 0600), 0);
    EXPECT_EQ(LoadSlopeDataFile(p, vh::framework::kUnitsMetres), 0);
    p.dataFilePath = Folder();
    EXPECT_EQ(LoadSlopeDataFile(p, vh::framework::kUnitsMetres), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot open file.", "Cannot open file."}));
}

TEST_F(DataFileVersionsTest, AWholeFileLoadsByItsPath) {
    SlopeProblem p = test::NewProblem();
    p.dataFilePath = std::string(VH_SLOPE_EXAMPLES) + "/homogeneous.brv";
    EXPECT_EQ(LoadSlopeDataFile(p, vh::framework::kUnitsMetres), 1);
    EXPECT_EQ(p.points.Count(), 7);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace vh::slope
