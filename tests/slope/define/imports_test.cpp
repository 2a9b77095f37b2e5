// The imports of the slope DEFINE program read straight from files: another product's mesh with its
// integration orders, and the older product's settings file with the method its lambdas stand for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "slope/define/imports/settings_file_import.h"
#include "slope/define/imports/slope_mesh_import.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/data_file_writer.h"
#include "slope/files/slope_problem.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

// Runs the import readers on real files and on texts written for the purpose, then checks the
// SlopeProblem they fill. The fixture holds one problem that the tests share with the readers:
// ReadText writes a text to a scratch folder and passes its path to Read, which opens it, calls
// the reader it was given and hands back the reader's result, 1 for taken and 0 for refused. Loops
// over several texts call NewSlopeProblem before each import, so a case cannot pass on what the
// one before it left. The last test also goes the other way, through the data file writer and
// back.
extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope {
namespace {

class SlopeImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik1StringTable);
        // The handler answers each box with the default for its style, so an import that raises
        // one cannot wait for a user. It captures this, and so must not outlive the fixture.
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                shown += text + "\n";
                return vh::DefaultMessageBoxAnswer(style);
            });
        folder_ = vh::test::MakeTestFolder("slopeimport_");
        NewSlopeProblem(problem, 1);
    }
    // Puts the earlier handler back while the fixture still exists, since the installed one writes
    // to its shown member.
    void TearDown() override {
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(folder_);
    }

    using Reader = int (*)(vh::framework::FileReader&, SlopeProblem&, std::string&);
    // Returns the reader's own result, or -1 if the file did not open, which no test expects and
    // so cannot pass for a refusal. The check is an EXPECT because gtest's ASSERT macros return
    // without a value and do not compile in a function returning int.
    int Read(Reader reader, const std::string& path) {
        const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{true, -1});
        EXPECT_GE(fd, 0) << path;
        if (fd < 0) return -1;
        int result;
        {
            // The inner block ends the FileReader's life before the descriptor it was built on is
            // closed.
            vh::framework::FileReader file(fd);
            result = reader(file, problem, line);
            vh::framework::ReleaseFileReader(file);
        }
        vh::CloseFile(fd);
        return result;
    }
    // One file name serves all the texts, because each is read back before the next is written.
    int ReadText(Reader reader, const std::string& text) {
        const std::string path = folder_ + "/in.txt";
        vh::test::WriteWholeFile(path, text);
        return Read(reader, path);
    }

    SlopeProblem problem;
    // The reader gets line by reference, and tests that expect success print it when the import
    // fails.
    std::string line, shown, folder_;

  private:
    vh::MessageBoxHandler previous_;
};

// The counts fit a square mesh: 11 x 11 nodes make 121 and 10 x 10 elements make 100. Element 1
// fits it too, joining nodes 1 and 2 to 12 and 13, which are eleven higher.
TEST_F(SlopeImportTest, TheDamsMeshKeepsItsIntegrationOrders) {
    ASSERT_EQ(Read(ImportSlopeMesh, std::string(VH_SEEPAGE_EXAMPLES) + "/dam.wnd"), 1) << line;
    EXPECT_FLOAT_EQ(problem.settings.waterUnitWeight, 9.807f);
    EXPECT_EQ(problem.meshNodes.Count(), 121);
    ASSERT_EQ(problem.meshElements.Count(), 100);
    const SlopeMeshElement& first = problem.meshElements.Slot(1);
    // A four-node element fills the first four of the eight slots and leaves the others 0.
    EXPECT_EQ(first.nodes, (std::array<std::int32_t, 8>{13, 2, 1, 12, 0, 0, 0, 0}));
    EXPECT_EQ(first.integrationPoints, 4);
    for (const SlopeMeshElement& e : problem.meshElements.Slots()) EXPECT_EQ(e.integrationPoints, 4);
}

// A mesh without an element section is accepted with its nodes alone, whereas a section that
// announces 0 elements is refused.
TEST_F(SlopeImportTest, AMeshIsReadWholeOrNotAtAll) {
    // Three nodes numbered 1 to 3, valid by themselves, so that what follows them decides the
    // result. Node 9 in a later case is therefore missing.
    const std::string nodes =
        " NODE 3\r\n 1 0 0 0 0 000000 0\r\n 2 1 0 0 0 000000 0\r\n 3 1 1 0 0 000000 0\r\n";
    struct Case {
        const char* name;
        std::string text;
        int result;
        int elements;
        int order;
    } cases[] = {
        {"material 2 with order 4", nodes + " ELEMENT 1\r\n 1 1 2 3 0 0 0 0 0 2 4 +1.0e+000 0 0\r\n", 1, 1,
         4},
        {"no element section", nodes, 1, 0, 0},
        {"an element count of 0", nodes + " ELEMENT 0\r\n", 0, 0, 0},
        {"an element number past the count", nodes + " ELEMENT 1\r\n 2 1 2 3 0 0 0 0 0 1 4 1 0 0\r\n", 0, 0,
         0},
        {"an element on a node not there", nodes + " ELEMENT 1\r\n 1 1 2 9 0 0 0 0 0 1 4 1 0 0\r\n", 0, 0, 0},
        {"an element row cut short", nodes + " ELEMENT 1\r\n 1 1 2 3 0 0 0 0 0 1\r\n", 0, 0, 0},
        {"a node count of 0", " NODE 0\r\n", 0, 0, 0},
        {"a cut-off last line", nodes + " ELEMENT 1\r\n 1 1 2 3 0 0 0 0 0 1 4", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSlopeProblem(problem, 1);
        EXPECT_EQ(ReadText(ImportSlopeMesh, c.text), c.result);
        EXPECT_EQ(problem.meshElements.Count(), c.elements);
        // Slot 1 is looked at only when an element is expected, as the table is empty otherwise.
        if (c.elements > 0) {
            EXPECT_EQ(problem.meshElements.Slot(1).integrationPoints, c.order);
        }
        // Most refused cases have a good node section before the fault, so a count of 0 shows that
        // nodes already read are not left in the problem.
        if (c.result == 0) {
            EXPECT_EQ(problem.meshNodes.Count(), 0);
        }
    }
}

// Calls InferAnalysisMethod directly, without a file. With 999 as the second lambda and the rest
// 0, a constant side function gives Spencer and a half sine gives Morgenstern-Price; a third
// lambda of 0.1 beside the 999 turns Spencer into the general method. All zeros mean Bishop only
// with the constant function.
TEST_F(SlopeImportTest, TheMethodFollowsTheLambdasAndTheSideFunction) {
    struct Case {
        float lambda[6];
        SideFunctionOption side;
        AnalysisMethod method;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, SideFunctionOption::Constant, AnalysisMethod::Bishop},
        {{0, 999, 0, 0, 0, 0}, SideFunctionOption::Constant, AnalysisMethod::Spencer},
        {{0, 0.5f, 0, 0, 0, 0}, SideFunctionOption::Constant, AnalysisMethod::GeneralLimitEquilibrium},
        {{0, 999, 0, 0, 0, 0}, SideFunctionOption::HalfSine, AnalysisMethod::MorgensternPrice},
        {{0, 0, 0, 0, 0, 0}, SideFunctionOption::HalfSine, AnalysisMethod::GeneralLimitEquilibrium},
        {{0, 999, 0.1f, 0, 0, 0}, SideFunctionOption::Constant, AnalysisMethod::GeneralLimitEquilibrium},
        {{0, 1, 0, 0, 0, 0}, SideFunctionOption::CorpsOfEngineers1, AnalysisMethod::GeneralLimitEquilibrium},
    };
    for (const Case& c : cases) EXPECT_EQ(InferAnalysisMethod(c.lambda, c.side), c.method);
}

// A settings file of the older product: two soils under one water table, four points, two lines.
const char kSettings[] =
    "QUESTION\r\nignored\r\n  Old cut  \r\nx\r\nx\r\n Comments here \r\n 25\r\n 0.005\r\n 0.1\r\n 62.4\r\n"
    "SIDE\r\n3\r\n0, 0.2, 0.4, 0.6, 0.8, 1, 0, 0, 0\r\n0.5, 0.6, 0.7, 0.8, 0.9, 1, 0, 0, 0\r\n"
    "LAMBDA\r\n0, 999, 0, 0, 0, 0\r\n"
    "SOIL = 3\r\n1, 120, 200, 30, 5, 0, 0\r\nSand\r\n2, 110, 300, 0, 0, 0, 0\r\nClay\r\n"
    "3, 125, 100, 25, 7, 1000, 15\r\nStiff\r\n"
    "POINT = 4\r\n1, 0, 10\r\n2, 20, 10\r\n3, 40, 0\r\n4, 60, 0\r\n"
    "LINE = 2\r\n1, 1, 2, 3, 4\r\n2, 3, 4\r\n"
    "PIEZ = 3\r\n1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "3, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "LOAD = 1\r\n2, 50, 270\r\n"
    "END\r\n";

TEST_F(SlopeImportTest, ASettingsFileBecomesAProblem) {
    ASSERT_EQ(ReadText(ImportOrbeckFile, kSettings), 1) << line;
    const SlopeProblemSettings& s = problem.settings;
    // The file has blanks on both sides of this text and of the comments; the import trims them.
    EXPECT_EQ(s.description, "Old cut");
    EXPECT_EQ(s.comments, "Comments here");
    EXPECT_EQ(s.slices, 25);
    EXPECT_FLOAT_EQ(s.waterUnitWeight, 62.4f);
    EXPECT_EQ(s.sideFunction, SideFunctionOption::ClippedSine);
    // The two rows after SIDE are turned into pairs: entry 1 takes the second number of each, 0.2
    // from the first row and 0.6 from the second.
    EXPECT_FLOAT_EQ(s.sidePoints[1][0], 0.2f);
    EXPECT_FLOAT_EQ(s.sidePoints[1][1], 0.6f);
    // Lambdas of 0, 999 and zeros with a side function that is not constant, here the clipped
    // sine, give the same method as the half sine does in the table above.
    EXPECT_EQ(s.method, AnalysisMethod::MorgensternPrice);
    ASSERT_EQ(problem.soils.Count(), 3);
    EXPECT_EQ(problem.soils.Slot(1).model, StrengthModel::MohrCoulomb);
    EXPECT_FLOAT_EQ(problem.soils.Slot(1).parameters[2], 5);
    // Soil 2 differs from soil 1 in having 0 where soil 1 has 30 and 5, and that makes it
    // undrained.
    EXPECT_EQ(problem.soils.Slot(2).model, StrengthModel::Undrained);
    EXPECT_EQ(problem.soils.Slot(3).model, StrengthModel::Bilinear);
    // The order changes on the way in: the row holds 100, 25, 7, 1000, 15 after the unit weight,
    // and the record holds 100, 25, 15, 1000, 7, with 7 and 15 trading places.
    EXPECT_EQ(problem.soils.Slot(3).parameters,
              (std::array<float, kStrengthParameters>{100, 25, 15, 1000, 7}));
    EXPECT_EQ(problem.soils.Slot(2).name, "Clay");
    // One water table under soils 1 and 3.
    EXPECT_EQ(s.poreOption, PorePressureOption::PiezometricLines);
    EXPECT_EQ(problem.piezometricLines.Count(), 1);
    EXPECT_EQ(problem.soils.Slot(1).piezometricLine, 1);
    EXPECT_EQ(problem.soils.Slot(2).piezometricLine, 0);
    EXPECT_EQ(problem.soils.Slot(3).piezometricLine, 1);
    EXPECT_EQ(problem.points.Count(), 4);
    // The first number of a LINE row is the line's own, so the row 1, 1, 2, 3, 4 gives four
    // points, not five.
    EXPECT_EQ(PointListCount(problem.lines.Slot(1).points), 4);
    EXPECT_EQ(problem.points.Slot(2).loadFlag, 1);
    EXPECT_FLOAT_EQ(problem.points.Slot(2).loadDirection, 270);
}

// The slip search, the crack along the line below soil 1, grid heads and pore-air pressures.
TEST_F(SlopeImportTest, ASettingsFileSetsTheSearchTheCrackAndThePressures) {
    ASSERT_EQ(Read(ImportOrbeckFile, std::string(VH_FUZZ_CORPUS) + "/slope_settings_import/cut.set"), 1)
        << line;
    EXPECT_EQ(problem.settings.slipOption, SlipSurfaceOption::GridAndRadius);
    EXPECT_EQ(problem.grid.corners.upperLeft, 5);
    EXPECT_EQ(problem.radius.lowerRight, 6);
    EXPECT_EQ(problem.axisPoint, 5);
    EXPECT_EQ(problem.tensionCrack.option, TensionCrackOption::Line);
    EXPECT_EQ(problem.tensionCrack.points, problem.lines.Slot(2).points);
    EXPECT_FLOAT_EQ(problem.tensionCrack.waterUnitWeight, 62.4f);
    EXPECT_EQ(problem.settings.poreOption, PorePressureOption::GridOfHeads);
    EXPECT_EQ(problem.points.Slot(3).headFlag, 1);
    EXPECT_FLOAT_EQ(problem.points.Slot(3).head, 12.5f);
    EXPECT_FLOAT_EQ(problem.soils.Slot(2).poreAirPressure, 6);
    // Only a difference between the colours is required, not particular values.
    EXPECT_NE(problem.soils.Slot(1).colour, problem.soils.Slot(2).colour);
}

TEST_F(SlopeImportTest, ASettingsFileOutOfBoundsIsRefused) {
    const std::string cases[] = {
        "POINT = 1\r\n5000, 0, 0\r\n",                      // a point number no table takes
        "SOIL = 51\r\n",                                    // more soils than lines
        "POINT = 1\r\n1, 0, 0\r\nLOAD = 1\r\n2, 5, 5\r\n",  // a load on a point not there
        "SOIL = 1\r\n1, 1, 1, 1, 1, 1, 1\r\nName\r\nPORU = 2\r\n1, 0.2\r\n2, 0.3\r\n",  // Ru of a missing
                                                                                        // soil
        "LINE = 1\r\n1, 1, 99999\r\n",       // a line through a point past the bound
        "SIDE\r\n12\r\n",                    // no such side function
        "LAMBDA\r\n0, 1, nan, 0, 0, 0\r\n",  // too few numbers
        "POINT = 2\r\n1, 0, 0\r\n",          // cut off
    };
    // Texts may start at any of these sections: the next test imports files holding just POINT and
    // LINE, so a refusal here is not owed to a missing QUESTION heading.
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        NewSlopeProblem(problem, 1);
        EXPECT_EQ(ReadText(ImportOrbeckFile, text), 0);
    }
}

// What an import makes is saved as a data file, which the program must open again: a point row numbered
// 0 left the point table with free slots at its end, the save wrote a POINT count its rows never reach,
// and the file just saved was refused at the next section's keyword.
TEST_F(SlopeImportTest, AnImportedProblemSavesAsADataFileThatOpensAgain) {
    const std::string cases[] = {
        "POINT = 3\r\n1, 0, 10\r\n2, 20, 0\r\n0, 5, 5\r\nLINE = 1\r\n1, 1, 2\r\n",
        "POINT = 2\r\n1, 0, 10\r\n0, 5, 5\r\nLINE = 0\r\n",
    };
    // In both texts a LINE section follows the row numbered 0, so the saved file has a further
    // keyword to reach after its points.
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        NewSlopeProblem(problem, 1);
        ASSERT_EQ(ReadText(ImportOrbeckFile, text), 1) << line;
        const std::string saved = folder_ + "/saved.brv";
        const int fd = vh::OpenForWriting(saved);
        ASSERT_GE(fd, 0);
        {
            vh::framework::FileWriter writer(fd);
            ASSERT_EQ(WriteSlopeDataFile(writer, problem), 1);
            ASSERT_EQ(vh::framework::ReleaseFileWriter(writer), 1);
        }
        // The writer has been released by now, and the file is closed before Read opens it again
        // by name.
        vh::CloseFile(fd);
        // Starts from a new problem, so the data file is not read over the imported one.
        NewSlopeProblem(problem, 1);
        EXPECT_EQ(Read(ReadSlopeDataFile, saved), 1) << line;
    }
    // A grid value or a load on a free slot of the point table is on no point; a coordinate beyond single
    // precision would be saved as +inf.
    for (const char* text :
         {"POINT = 1\r\n1, 1e39, 0\r\n", "POINT = 3\r\n1, 0, 10\r\n3, 5, 5\r\nPOGH = 1\r\n2, 7.5\r\n",
          "POINT = 3\r\n1, 0, 10\r\n3, 5, 5\r\nLOAD = 1\r\n2, 50, 270\r\n"}) {
        // Single precision ends near 3.4e38, so 1e39 does not fit. In the other two texts points 1
        // and 3 leave slot 2 free, and number 2 is within the count of 3 yet names no point.
        SCOPED_TRACE(text);
        NewSlopeProblem(problem, 1);
        EXPECT_EQ(ReadText(ImportOrbeckFile, text), 0);
    }
}

}  // namespace
}  // namespace vh::slope
