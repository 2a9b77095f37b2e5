// Loading the data file into the solver's tables: what is derived on the way, and the message and line
// of every file that must not run.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/data_file_name.h"
#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "tests/seepage/solve/engine_test_support.h"

using namespace vh::seepage;
using namespace vh::framework;

namespace {

using DataLoadingTest = SeepageEngineTest;

TEST_F(DataLoadingTest, LoadsTheSectionsAndNormalisesTheNodes) {
    ASSERT_EQ(Load("loader_features.wnd"), 1);
    const SolverProblem& p = problem_;
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(p.resultBasePath, Fixture("loader_features"));
    EXPECT_EQ(p.dataFilePath.substr(p.fileNameOffset), "loader_features.wnd");
    EXPECT_EQ(p.analysisType, kTransient);
    EXPECT_EQ(p.doublePrecision, 1);
    EXPECT_EQ(p.projectTitle, "A title that runs well past the fifty-four characters ");
    EXPECT_EQ(p.lastSavedDate, "26/12/13 and m");

    // A CONVERGE line of three values: the rate and minimum of the conductivity change take defaults.
    EXPECT_EQ(p.maxIterations, 25);
    EXPECT_FLOAT_EQ(p.kMaxChange, 2.0f);
    EXPECT_FLOAT_EQ(p.kRateOfChange, 1.0f);
    EXPECT_FLOAT_EQ(p.kMinChange, 0.0001f);
    EXPECT_FLOAT_EQ(p.kChangeFactor, 2.0f);

    // Rows in file order whatever their numbers; a row of three values keeps its save flag.
    ASSERT_EQ(p.timeStepCount, 2);
    EXPECT_FLOAT_EQ(p.timeSteps[0].elapsedTime, 1.0f);
    EXPECT_EQ(p.timeSteps[0].saveFlag, 0);
    EXPECT_FLOAT_EQ(p.timeSteps[1].elapsedTime, 3.0f);
    EXPECT_EQ(p.timeSteps[1].saveFlag, 1);

    // Material 1 is missing from the file: its slot stays free (inactive).
    ASSERT_EQ(p.materials.size(), 2u);
    EXPECT_EQ(p.materials[0].conductivityFunction, 0);
    EXPECT_EQ(p.materials[1].conductivityFunction, 1);
    EXPECT_FLOAT_EQ(p.materials[1].kDirection, 30.0f);

    ASSERT_EQ(p.boundaryFunctions.size(), 1u);
    EXPECT_EQ(p.boundaryFunctions[0].cycleFlag, 0);  // a six-value header
    EXPECT_FLOAT_EQ(p.boundaryFunctions[0].endValue, 10.0f);

    // Type 8 becomes a head at the node's elevation, without concentration.
    ASSERT_EQ(p.NodeCount(), 4);
    const SolverNode& pressureZero = p.nodes[2];
    EXPECT_EQ(pressureZero.boundaryType, 1);
    EXPECT_FLOAT_EQ(pressureZero.boundaryValue, 12.5f);
    EXPECT_FLOAT_EQ(pressureZero.constantBoundaryValue, 12.5f);
    EXPECT_FLOAT_EQ(pressureZero.concentration, 0.0f);
    // A node that follows a function has no constant value.
    EXPECT_EQ(p.nodes[3].boundaryFunction, 1);
    EXPECT_FLOAT_EQ(p.nodes[3].constantBoundaryValue, 0.0f);
    EXPECT_EQ(p.nodeHeads.size(), 4u);

    ASSERT_EQ(p.fluxSections.size(), 2u);
    EXPECT_TRUE(p.fluxSections[0].lines.empty());
    EXPECT_EQ(p.fluxSections[1].lines.size(), 2u);
    EXPECT_EQ(p.fluxSectionTotals.size(), 2u);

    // Segments drawn right to left give their start points and the last end point, in ascending x.
    ASSERT_EQ(p.waterTable.size(), 4u);
    const float xs[] = {-1, 1, 2, 3}, ys[] = {6, 7, 8, 9};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p.waterTable[i].x, xs[i]);
        EXPECT_FLOAT_EQ(p.waterTable[i].y, ys[i]);
    }
    EXPECT_FLOAT_EQ(p.maxNegativePressureHead, -4.0f);

    ASSERT_EQ(p.edgeBoundaries.size(), 1u);
    EXPECT_FLOAT_EQ(p.edgeBoundaries[0].unitFlux, -0.25f);
}

struct BrokenFile {
    const char* what;
    const char* from;
    const char* to;
    int messageId;
    const char* shownLine;  // the line the message quotes; empty when it quotes none
};

class BrokenDataFileTest : public SeepageEngineTest, public ::testing::WithParamInterface<BrokenFile> {};

// Each case breaks the 4-node strip in one place; the load fails with the message (and line) that says
// why, before anything is run on the bad numbers.
TEST_P(BrokenDataFileTest, IsRefusedWithItsMessage) {
    const BrokenFile& c = GetParam();
    EXPECT_EQ(LoadWithReplacement("strip_quad4.wnd", c.from, c.to), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, c.messageId);
    EXPECT_EQ(Messages()[0].extra, c.shownLine);
}

const BrokenFile kBrokenFiles[] = {
    {"version below 4", " WENDAL 4.23", " WENDAL 3.50", 1054, ""},
    {"no FILEINFO", " FILEINFO", " FILEINF0", 1150, "     1   255   255   128"},
    {"node numbers out of sequence", "     2 +1.0000e+000 +0.0000e+000 +0.0000e+000",
     "     3 +1.0000e+000 +0.0000e+000 +0.0000e+000", 1133, ""},
    {"node number above the count", "     2 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 000000",
     "     9 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 000000", 1150,
     "     9 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000"},
    {"node naming a missing boundary function", "+8.0000e+000 100000", "+8.0000e+000 101000", 1150,
     "     3 +2.0000e+000 +0.0000e+000 +0.0000e+000 +8.0000e+000 101000 +0.0000e+000"},
    {"element numbers out of sequence", "     2     6     5     2     3", "     1     6     5     2     3",
     1051, ""},
    {"element material above the material count", "     0     0     0     0     1     4 +1.0000e+000",
     "     0     0     0     0     2     4 +1.0000e+000", 1150,
     "     1     5     4     1     2     0     0     0     0     2     4 +1.0000e+000   0   0"},
    {"element node above the node count", "     1     5     4     1     2", "     1     5     4     7     2",
     1150, "     1     5     4     7     2     0     0     0     0     1     4 +1.0000e+000   0   0"},
    {"element node negative", "     1     5     4     1     2", "     1     5    -4     1     2", 1150,
     "     1     5    -4     1     2     0     0     0     0     1     4 +1.0000e+000   0   0"},
    {"element without its third corner", "     1     5     4     1     2", "     1     5     4     0     2",
     1150, "     1     5     4     0     2     0     0     0     0     1     4 +1.0000e+000   0   0"},
    {"integration order that has no table", "     0     0     0     0     1     4 +1.0000e+000",
     "     0     0     0     0     1     5 +1.0000e+000", 1150,
     "     1     5     4     1     2     0     0     0     0     1     5 +1.0000e+000   0   0"},
    {"every element null", "     1     1     0 +1.0000e+000", "     1     0     0 +1.0000e+000", 1052, ""},
    {"material naming a missing conductivity function", "     1     1     0 +1.0000e+000",
     "     1     2     0 +1.0000e+000", 1150, "     1     2     0 +1.0000e+000 +0.0000e+000"},
    {"material count beyond a byte", " MATERIAL       1", " MATERIAL     256", 1150, " MATERIAL     256"},
    {"negative node count", " NODE           6", " NODE          -6", 1150, " NODE          -6"},
    // A node numbered far ahead of the nodes read, refused with its line as the DEFINE program refuses it.
    {"node numbered far ahead of the nodes read", " NODE           6\r\n     1 ",
     " NODE      4194304\r\n 4194304 ", 1150,
     " 4194304 +0.0000e+000 +0.0000e+000 +0.0000e+000 +1.0000e+001 100000 +0.0000e+000"},
    {"node count beyond the largest a file carries", " NODE           6", " NODE      4194305", 1150,
     " NODE      4194305"},
    {"flux section numbered far ahead of the sections read", " FLUX           3\r\n     1     1",
     " FLUX       70000\r\n 70000     1", 1150, " 70000     1"},
    {"negative point count", "     1     3 +0.0000e+000", "     1    -3 +0.0000e+000", 1150,
     "     1    -3 +0.0000e+000 +1.5000e+000    20 -1.0000e+002 +0.0000e+000     0"},
    {"edge on a node beyond the mesh", " qBOUNDARY      0",
     " qBOUNDARY      1\r\n     1     9     1     0 +1.0000e+000     0     0", 1150,
     "     1     9     1     0 +1.0000e+000     0     0"},
    {"edge of an element beyond the mesh", " qBOUNDARY      0",
     " qBOUNDARY      1\r\n     1     2     3     0 +1.0000e+000     0     0", 1150,
     "     1     2     3     0 +1.0000e+000     0     0"},
    {"edge naming a missing modifier function", " qBOUNDARY      0",
     " qBOUNDARY      1\r\n     1     2     1     0 +1.0000e+000     0     4", 1150,
     "     1     2     1     0 +1.0000e+000     0     4"},
    {"section that runs into the next section", " FLUX           3", " FLUX           4", 1150,
     " DENSITY   "},
    {"flux section count the file cannot back", " FLUX           3", " FLUX  2000000000", 1150,
     " FLUX  2000000000"},
    // A second section of a kind would replace a table that earlier sections point into.
    {"repeated boundary function section", "     1   255   255   128",
     "     1   255   255   128\r\n BFUNCTION      0", 1150, " BFUNCTION      0"},
    {"repeated node section", "     1   255   255   128",
     "     1   255   255   128\r\n NODE           1\r\n     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 "
     "+0.0000e+000 "
     "000000",
     1150, " NODE           1"},
    {"repeated material section", "     1   255   255   128", "     1   255   255   128\r\n MATERIAL       0",
     1150, " MATERIAL       0"},
    {"analysis type that has no driver", "     1     1 +9.8070e+000", "     7     1 +9.8070e+000", 1150,
     "     7     1 +9.8070e+000     1     0 "},
    // Numbers that scan as infinite or "nan" would reach arithmetic and conversions that cannot use them.
    {"unit weight not a number", "     1     1 +9.8070e+000", "     1     1 nan", 1150,
     "     1     1 nan     1     0 "},
    {"conductivity direction beyond a float", "     1     1     0 +1.0000e+000 +0.0000e+000",
     "     1     1     0 +1.0000e+000 +1.0000e+039", 1150, "     1     1     0 +1.0000e+000 +1.0000e+039"},
    {"node coordinate infinite", "     2 +1.0000e+000 +0.0000e+000", "     2 inf +0.0000e+000", 1150,
     "     2 inf +0.0000e+000 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000"},
    {"function point not a number", " -1.0000e+002 +1.0000e-005", " -1.0000e+002 nan", 1150,
     " -1.0000e+002 nan"},
    // Counts are matched to the rows that follow them, and every row holds its fields and nothing else.
    {"water-table count above the lines that follow", " WATERTABLE     0",
     " WATERTABLE     8\r\n     1     1 -4.0000e+000\r\n     1 +0.0000e+000 +1.0000e+000 +2.0000e+000 "
     "+1.0000e+000",
     1150, " qBOUNDARY      0"},
    {"water-table line numbered above its count", " WATERTABLE     0",
     " WATERTABLE     1\r\n     2     0 -4.0000e+000", 1150, "     2     0 -4.0000e+000"},
    {"function point split by a blank", " -1.0000e+002 +1.0000e-005", " -1.0000e+0 02 +1.0000e-005", 1150,
     " -1.0000e+0 02 +1.0000e-005"},
    {"node coordinate split by a blank", "     2 +1.0000e+000 +0.0000e+000",
     "     2 +1.0000e+0 00 +0.0000e+000", 1150,
     "     2 +1.0000e+0 00 +0.0000e+000 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000"},
    {"flux segment with a field too many", "     2 +1.6000e+000 +1.5000e+000 +1.6000e+000 -5.0000e-001",
     "     2 +1.6000e+000 +1.5000e+000 +1.6000e+000 -5.0000e-001 7", 1150,
     "     2 +1.6000e+000 +1.5000e+000 +1.6000e+000 -5.0000e-001 7"},
    {"pole with junk after its point", " POLE           0",
     " POLE           1\r\n +1.0000e+000 +2.0000e+000x", 1150, " +1.0000e+000 +2.0000e+000x"},
    {"flux line beyond a float", "     1 +3.0000e-001 -5.0000e-001", "     1 +3.0000e+040 -5.0000e-001", 1150,
     "     1 +3.0000e+040 -5.0000e-001 +3.0000e-001 +1.5000e+000"},
};

INSTANTIATE_TEST_SUITE_P(DataFile, BrokenDataFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// A water-table section of several lines is read through and passed over: the run has no water table.
TEST_F(DataLoadingTest, AWaterTableOfSeveralLinesIsReadAndPassedOver) {
    ASSERT_EQ(LoadWithReplacement("strip_quad4.wnd", " WATERTABLE     0",
                                  " WATERTABLE     2\r\n     1     1 -4.0000e+000\r\n"
                                  "     1 +0.0000e+000 +1.0000e+000 +2.0000e+000 +1.0000e+000\r\n"
                                  "     2     0 -3.0000e+000"),
              1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(problem_.waterTable.empty());
}

// A file cut short loads no problem that a run could only fail on without a word: the load is refused
// with the last line read.
TEST_F(DataLoadingTest, AFileCutShortIsRefusedWithItsLastLine) {
    std::ifstream in(Fixture("strip_quad4.wnd"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const struct {
        const char* what;
        std::size_t keptLines;
    } cuts[] = {{"after the title", 7}, {"after the analysis", 9}, {"after the nodes", 30}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.what);
        Messages().clear();
        std::string text;
        for (std::size_t i = 0; i < cut.keptLines; ++i) text += lines[i] + "\n";
        problem_ = SolverProblem{};
        InitializeModelArrays(job_, 1);
        problem_.dataFilePath = WriteTempFile("cut.wnd", text);
        EXPECT_EQ(LoadDataFile(job_), 0);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].id, 1150);
        std::string last = lines[cut.keptLines - 1];
        if (!last.empty() && last.back() == '\r') last.pop_back();
        EXPECT_EQ(Messages()[0].extra, last);
    }
}

TEST_F(DataLoadingTest, AProblemWhoseEquationsHaveNoTermsIsRefusedBeforeItsRun) {
    ASSERT_EQ(Load("strip_quad4.wnd"), 1);
    problem_.elements.clear();
    EXPECT_EQ(AllocateSkylineStorage(job_), 0);
    EXPECT_EQ(LastMessageId(), 1170);
}

// The file holds one byte per character and memory up to three: the kept lengths are characters, and a
// cut never splits one.
TEST_F(DataLoadingTest, TitleAndStampsAreCutByCharacters) {
    const std::string accented55(55, '\x82');  // "\u00e9" in the file's code page
    ASSERT_EQ(
        LoadWithReplacement("loader_features.wnd",
                            " A title that runs well past the fifty-four characters the solver keeps of it",
                            " " + accented55 + "\r\n a" + accented55 +
                                "\r\n \xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4"
                                "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4"),
        1);
    std::string accented54, boxes14;
    for (int i = 0; i < 54; ++i) accented54 += "\u00e9";
    for (int i = 0; i < 14; ++i) boxes14 += "\u2500";
    const SolverProblem& p = problem_;
    EXPECT_EQ(p.projectTitle, accented54);
    EXPECT_EQ(p.projectComments, "a" + accented54.substr(0, 106));
    EXPECT_EQ(p.lastSavedDate, boxes14);
}

// The node and element tables are made at their full size at once when the file is long enough to hold
// the counts its sections give; a count the file cannot hold claims nothing beyond the records read.
TEST_F(DataLoadingTest, TablesAreSizedFromCountsOnlyWhenTheFileCanHoldThem) {
    ASSERT_EQ(Load("strip_quad4.wnd"), 1);
    EXPECT_EQ(problem_.nodes.capacity(), problem_.nodes.size());
    EXPECT_EQ(problem_.elements.capacity(), problem_.elements.size());

    EXPECT_EQ(LoadWithReplacement("strip_quad4.wnd", " NODE           6", " NODE     4000000"), 0);
    EXPECT_EQ(LastMessageId(), 1150);
    EXPECT_LE(problem_.nodes.capacity(), 1024u);
}

TEST_F(DataLoadingTest, AMissingFileIsReportedAsSuch) {
    problem_.dataFilePath = Fixture("no_such_problem.wnd");
    EXPECT_EQ(LoadDataFile(job_), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 1020);
}

TEST_F(DataLoadingTest, AnEdgeOnTheMeshIsKept) {
    ASSERT_EQ(LoadWithReplacement("strip_quad4.wnd", " qBOUNDARY      0",
                                  " qBOUNDARY      1\r\n     3     6     2     0 +1.0000e+000     0     0"),
              1);
    ASSERT_EQ(problem_.edgeBoundaries.size(), 1u);
    EXPECT_EQ(problem_.edgeBoundaries[0].element1, 2);
}

using DataFileNameTest = SeepageEngineTest;

TEST_F(DataFileNameTest, TheExtensionIsTakenFromTheFileNameOnly) {
    const auto record = [](int id, std::string_view extra) {
        Messages().push_back({id, std::string(extra)});
    };
    int dot = -1, length = -1;
    EXPECT_EQ(FindFileExtension("site.old.wnd", dot, length, kMsgInvalidDataFileName, record), 1);
    EXPECT_EQ(dot, 9);
    EXPECT_EQ(length, 12);
    EXPECT_TRUE(Messages().empty());

    // A dotted folder must not lend its dot to a file name without extension.
    EXPECT_EQ(FindFileExtension("/data/v1.2/dam", dot, length, kMsgInvalidDataFileName, record), 0);
    EXPECT_EQ(LastMessageId(), 1074);

    EXPECT_EQ(PathWithoutExtension("/data/v1.2/dam.wnd"), "/data/v1.2/dam");
    EXPECT_EQ(PathWithoutExtension("/data/v1.2/dam"), "/data/v1.2/dam");
    EXPECT_EQ(PathWithExtension("/data/v1.2/dam.wnd", ".lkv"), "/data/v1.2/dam.lkv");
    EXPECT_EQ(PathWithExtension("/data/v1.2/dam", ".cnv"), "/data/v1.2/dam.cnv");
}

// A data file named from the current folder is kept by its whole path, which still names the same file.
TEST_F(DataFileNameTest, ARelativePathIsKeptWhole) {
    const std::string folder = std::filesystem::current_path().string();
    EXPECT_EQ(AbsoluteDataFilePath("dam.wnd"), folder + "/dam.wnd");
    EXPECT_EQ(AbsoluteDataFilePath("./work/dam.wnd"), folder + "/work/dam.wnd");
    EXPECT_EQ(AbsoluteDataFilePath("../dam.wnd"), folder + "/../dam.wnd");
    EXPECT_EQ(AbsoluteDataFilePath("/data/dam.wnd"), "/data/dam.wnd");
    EXPECT_EQ(AbsoluteDataFilePath(""), "");
    const std::string fixture = Fixture("loader_features.wnd");
    EXPECT_TRUE(std::filesystem::equivalent(AbsoluteDataFilePath(std::filesystem::relative(fixture).string()),
                                            fixture));
}

using TimeTableTest = SeepageEngineTest;

TEST_F(TimeTableTest, ReadsAnalysisAndStepsAndStopsAtTheNextSection) {
    problem_.dataFilePath = Fixture("loader_features.wnd");
    ASSERT_EQ(ReadAnalysisAndTimeTable(job_), 1);
    const SolverProblem& p = problem_;
    EXPECT_EQ(p.analysisType, kTransient);
    EXPECT_EQ(p.doublePrecision, 1);
    ASSERT_EQ(p.timeStepCount, 2);
    EXPECT_EQ(p.timeSteps[0].saveFlag, 0);
    EXPECT_EQ(p.timeSteps[1].saveFlag, 1);
    EXPECT_FLOAT_EQ(p.timeSteps[1].increment, 2.0f);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TimeTableTest, ATableOfNoStepsHoldsOneRecordAndALastSectionIsAMissingLine) {
    const std::string noSteps = WriteTempFile(
        "nosteps.wnd", " ANALYSIS\r\n     2     1 +9.8070e+000\r\n TIME           0\r\n MATERIAL  0\r\n");
    problem_.dataFilePath = noSteps;
    ASSERT_EQ(ReadAnalysisAndTimeTable(job_), 1);
    EXPECT_EQ(problem_.timeStepCount, 0);
    EXPECT_EQ(problem_.timeSteps.size(), 1u);
    EXPECT_EQ(problem_.doublePrecision, 0);

    problem_.dataFilePath =
        WriteTempFile("lasttime.wnd", " TIME           1\r\n     1 +1.0000e+000 +1.0000e+000     1\r\n");
    EXPECT_EQ(ReadAnalysisAndTimeTable(job_), 0);
    EXPECT_EQ(LastMessageId(), 1053);
}

// Both readers share the time rows but not their messages: the whole-problem loader shows the line it
// stopped at for a cut table, the time-table reader says a line is missing.
TEST_F(TimeTableTest, ACutTableOrAShortRowFailsEachReaderWithItsMessage) {
    const std::string head = " FILEINFO\r\n WENDAL 4.23\r\n TIME           2\r\n";
    const std::string row = "     1 +1.0000e+000 +1.0000e+000     1";
    const std::string shortRow = "     2 +1.0000e+000";
    const std::string infiniteRow = "     1 +1.0000e+000 +1.0000e+040     1";
    const struct {
        const char* what;
        std::string text;
        int (*read)(const SeepageJob&);
        int messageId;
        std::string shownLine;
    } cases[] = {
        {"cut table, loader", head + row + "\r\n", LoadDataFile, 1150, row},
        {"cut table, time-table reader", head + row + "\r\n", ReadAnalysisAndTimeTable, 1053, ""},
        {"short row, loader", head + row + "\r\n" + shortRow + "\r\n", LoadDataFile, 1150, shortRow},
        {"short row, time-table reader", head + row + "\r\n" + shortRow + "\r\n", ReadAnalysisAndTimeTable,
         1150, shortRow},
        {"infinite time, loader", head + infiniteRow + "\r\n", LoadDataFile, 1150, infiniteRow},
        {"infinite time, time-table reader", head + infiniteRow + "\r\n", ReadAnalysisAndTimeTable, 1150,
         infiniteRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Messages().clear();
        problem_.dataFilePath = WriteTempFile("cut_time.wnd", c.text);
        EXPECT_EQ(c.read(job_), 0);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].id, c.messageId);
        EXPECT_EQ(Messages()[0].extra, c.shownLine);
    }
}

}  // namespace

// The coupling divides every concentration by the reference one: a density-dependent problem whose
// reference is not above 0 is refused with its line; another kind of problem does not use it.
TEST_F(SeepageEngineTest, ADensityProblemNeedsAReferenceConcentrationAboveZero) {
    struct Case {
        const char* analysis;
        const char* density;
        int result;
    } cases[] = {{"     4     1 +9.8070e+000", "+0.0000e+000 +1.0250e+000", 0},
                 {"     4     1 +9.8070e+000", "-3.5000e+001 +1.0250e+000", 0},
                 {"     4     1 +9.8070e+000", "+3.5000e+001 +1.0250e+000", 1},
                 {"     1     1 +9.8070e+000", "+0.0000e+000 +1.0000e+000", 1}};
    for (const Case& c : cases) {
        Messages().clear();
        EXPECT_EQ(LoadWithReplacements("strip_quad4.wnd", {{"     1     1 +9.8070e+000", c.analysis},
                                                           {" DENSITY   \r\n+1.0000e+000 +1.0000e+000",
                                                            std::string(" DENSITY   \r\n") + c.density}}),
                  c.result)
            << c.analysis << c.density;
        if (c.result == 0) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].id, 1150);
            EXPECT_EQ(Messages()[0].extra, c.density);
        }
    }
}
