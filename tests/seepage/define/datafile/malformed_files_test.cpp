// Damaged data files: each case is one edit of a good file. The reader must refuse it with the offending
// line and leave the problem that was open before exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/data_file_layout.h"
#include "tests/seepage/define/datafile/datafile_test_support.h"
#include "testsupport/line_edit.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

const char kCannotRead[] = "Cannot read file.  Line:\n";

using vh::test::Edited;
using vh::test::LineEdit;

const LineEdit kRefused[] = {
    {"file information without a version", " WENDAL 4.23", " WENDAL", " WENDAL"},
    {"material count beyond the table", " MATERIAL       2", " MATERIAL     300", " MATERIAL     300"},
    {"material number above the count", "     2     1     0 +5.0000e-001 +3.0000e+001",
     "     3     1     0 +5.0000e-001 +3.0000e+001", "     3     1     0 +5.0000e-001 +3.0000e+001"},
    {"material number 0", "     2     1     0 +5.0000e-001 +3.0000e+001",
     "     0     1     0 +5.0000e-001 +3.0000e+001", "     0     1     0 +5.0000e-001 +3.0000e+001"},
    {"material row cut short", "     2     1     0 +5.0000e-001 +3.0000e+001",
     "     2     1     0 +5.0000e-001", "     2     1     0 +5.0000e-001"},
    {"function number above the count", "     2     2 +1.0000e-003 +2.0000e+000",
     "     3     2 +1.0000e-003 +2.0000e+000", "     3     2 +1.0000e-003 +2.0000e+000"},
    {"negative point count", "     2     2 +1.0000e-003 +2.0000e+000",
     "     2    -2 +1.0000e-003 +2.0000e+000", "     2    -2 +1.0000e-003 +2.0000e+000"},
    {"more points announced than given",
     "     1     3 +0.0000e+000 +1.5000e+000    20 +1.0000e-002 +1.0000e+003     2",
     "     1     4 +0.0000e+000 +1.5000e+000    20 +1.0000e-002 +1.0000e+003     2", " SFUNCTION      2"},
    {"point with one value", " -1.0000e+001 +1.0000e-006", " -1.0000e+001", " -1.0000e+001"},
    {"function count beyond the table", " BFUNCTION      3", " BFUNCTION    256", " BFUNCTION    256"},
    {"node number above the count",
     "     8 +3.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 500200 +0.0000e+000",
     "     9 +3.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 500200 +0.0000e+000",
     "     9 +3.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 500200 +0.0000e+000"},
    {"negative node number", "     7 +3.0000e+001 +0.0000e+000 +1.5000e+000 +0.0000e+000 000000 +0.0000e+000",
     "    -7 +3.0000e+001 +0.0000e+000 +1.5000e+000 +0.0000e+000 000000 +0.0000e+000",
     "    -7 +3.0000e+001 +0.0000e+000 +1.5000e+000 +0.0000e+000 000000 +0.0000e+000"},
    {"node count no problem reaches", " NODE           8", " NODE      999999999", " NODE      999999999"},
    // A table of one record numbered 4,194,304 would cost the memory of four million nodes for a line of
    // the file; it is refused before the table grows.
    {"node numbered far ahead of the records read", " NODE           8",
     " NODE      4194304\r\n 4194304 +3.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 500200 +0.0000e+000",
     " 4194304 +3.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 500200 +0.0000e+000"},
    {"flux section numbered far ahead of the sections read", " FLUX           2",
     " FLUX        70000\r\n 70000     0", " 70000     0"},
    {"flux section count beyond the largest a file carries", " FLUX           2", " FLUX      4194305",
     " FLUX      4194305"},
    {"point count beyond the largest a file carries", "     2     2 +1.0000e-003 +2.0000e+000",
     "     2 4194305 +1.0000e-003 +2.0000e+000", "     2 4194305 +1.0000e-003 +2.0000e+000"},
    {"keyword without its count", " NODE           8", " NODE", " NODE"},
    {"element on a node beyond the table",
     "     2     6     5     2     3     0     0     0     0     2     4 +1.0000e+000   0   0",
     "     2     6     5     2     9     0     0     0     0     2     4 +1.0000e+000   0   0",
     "     2     6     5     2     9     0     0     0     0     2     4 +1.0000e+000   0   0"},
    {"element on a negative node",
     "     2     6     5     2     3     0     0     0     0     2     4 +1.0000e+000   0   0",
     "     2     6     5     2     3    -4     0     0     0     2     4 +1.0000e+000   0   0",
     "     2     6     5     2     3    -4     0     0     0     2     4 +1.0000e+000   0   0"},
    {"element of a material beyond the table",
     "     1     5     4     1     2     0     0     0     0     1     4 +1.0000e+000   0   0",
     "     1     5     4     1     2     0     0     0     0     3     4 +1.0000e+000   0   0",
     "     1     5     4     1     2     0     0     0     0     3     4 +1.0000e+000   0   0"},
    {"element number above the count",
     "     4     8     6     3     7     0     0     0     0     2     4 +1.0000e+000   1   0",
     "     5     8     6     3     7     0     0     0     0     2     4 +1.0000e+000   1   0",
     "     5     8     6     3     7     0     0     0     0     2     4 +1.0000e+000   1   0"},
    {"pole without its y", " +0.0000e+000 +5.0000e+000", " +0.0000e+000", " +0.0000e+000"},
    // A number that is not finite would be drawn, zoomed to and saved back as it stands.
    {"pole beyond the reals", " +0.0000e+000 +5.0000e+000", " +0.0000e+000 +1.0000e+999",
     " +0.0000e+000 +1.0000e+999"},
    {"flux segment beyond the reals", "     1 +1.5000e+001 -1.0000e+000 +1.5000e+001 +1.1000e+001",
     "     1 +1.5000e+001 -1.0000e+999 +1.5000e+001 +1.1000e+001",
     "     1 +1.5000e+001 -1.0000e+999 +1.5000e+001 +1.1000e+001"},
    {"water-table segment beyond the reals", "     1 +0.0000e+000 +8.0000e+000 +2.0000e+001 +7.0000e+000",
     "     1 +0.0000e+000 +8.0000e+000 +1.0000e+999 +7.0000e+000",
     "     1 +0.0000e+000 +8.0000e+000 +1.0000e+999 +7.0000e+000"},
    {"edge flux beyond the reals", "     5     6     2     0 +2.5000e-006     0     0",
     "     5     6     2     0 -1.0000e+999     0     0",
     "     5     6     2     0 -1.0000e+999     0     0"},
    {"flux section number above the count", "     2     2", "     3     2", "     3     2"},
    {"negative segment count", "     2     2", "     2    -1", "     2    -1"},
    // Read into 32 bits, 2^32 + 2 segments were taken for 2.
    {"segment count beyond 32 bits", "     2     2", "     2 4294967298", "     2 4294967298"},
    {"segment without its last coordinate", "     1 +1.5000e+001 -1.0000e+000 +1.5000e+001 +1.1000e+001",
     "     1 +1.5000e+001 -1.0000e+000 +1.5000e+001", "     1 +1.5000e+001 -1.0000e+000 +1.5000e+001"},
    {"density with one value", "+2.0000e+000 +1.0250e+000", "+2.0000e+000", "+2.0000e+000"},
    {"water-table line without its pressure head", "     1     2 -5.0000e+000", "     1     2",
     "     1     2"},
    {"edge row cut short", "     5     6     2     0 +2.5000e-006     0     0",
     "     5     6     2     0 +2.5000e-006", "     5     6     2     0 +2.5000e-006"},
    {"colour of a material beyond the table", "     2   200   100    50", "     3   200   100    50",
     "     3   200   100    50"},
    {"time-step count no problem reaches",
     " TIME           3 +0.0000e+000 +1.0000e+000 +1.0000e+001 +2.0000e+000     3     1     1",
     " TIME      99999999 +0.0000e+000 +1.0000e+000 +1.0000e+001 +2.0000e+000     3     1     1",
     " TIME      99999999 +0.0000e+000 +1.0000e+000 +1.0000e+001 +2.0000e+000     3     1     1"},
    {"time step without its elapsed time", "     2 +2.0000e+000 +3.0000e+000     0", "     2 +2.0000e+000",
     "     2 +2.0000e+000"},
    {"time step beyond the reals", "     2 +2.0000e+000 +3.0000e+000     0",
     "     2 +2.0000e+000 +3.0000e+999     0", "     2 +2.0000e+000 +3.0000e+999     0"},
    // A number split by a blank: every value after it moves one field on, and one is left over.
    {"node coordinate split by a blank",
     "     7 +3.0000e+001 +0.0000e+000 +1.5000e+000 +0.0000e+000 000000 +0.0000e+000",
     "     7 +3.0000e+0 01 +0.0000e+000 +1.5000e+000 +0.0000e+000 000000 +0.0000e+000",
     "     7 +3.0000e+0 01 +0.0000e+000 +1.5000e+000 +0.0000e+000 000000 +0.0000e+000"},
    {"unit weight split by a blank", "     4     1 +9.8070e+000     1     0 ",
     "     4     1 +9.8070e+0 00     1     0 ", "     4     1 +9.8070e+0 00     1     0 "},
    {"file ending inside the nodes",
     "     5 +1.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 300000 +0.0000e+000", nullptr,
     "     5 +1.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 300000 +0.0000e+000"},
};

class MalformedFileTest : public SeepageFileTest {
  protected:
    // Another problem is open when the damaged file is read.
    void OpenPreviousProblem() {
        ASSERT_EQ(LoadSeepageDataFile(FixturePath("canal_v300.wnd")), 1);
        messages.clear();
    }
};

TEST_F(MalformedFileTest, DamagedFilesAreRefusedWithTheirLineAndThePreviousProblemStays) {
    OpenPreviousProblem();
    const SeepageProblemCopy before = CopyCurrentProblem();
    const std::string good = ReadWholeFile(FixturePath("dam_v423.wnd"));
    const std::string path = WorkFolder() + "/damaged.wnd";
    for (const LineEdit& edit : kRefused) {
        SCOPED_TRACE(edit.what);
        WriteWholeFile(path, Edited(good, edit));
        messages.clear();
        EXPECT_EQ(LoadSeepageDataFile(path), 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], kCannotRead + std::string(edit.offending));
        ExpectSameProblem(before, CopyCurrentProblem());
    }
}

TEST_F(MalformedFileTest, MissingFileIsReportedAndChangesNothing) {
    OpenPreviousProblem();
    const SeepageProblemCopy before = CopyCurrentProblem();
    EXPECT_EQ(LoadSeepageDataFile(WorkFolder() + "/absent.wnd"), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot open file."});
    ExpectSameProblem(before, CopyCurrentProblem());
}

// Meshes beyond the writer's five columns are real: a dense table of more than a hundred thousand
// records reads, and so does a table as sparse as the readers allow whatever the records before it.
TEST_F(MalformedFileTest, LargeDenseTablesAndSparseOnesUpToTheFloorAreRead) {
    const std::string node8 =
        "     8 +3.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 500200 +0.0000e+000\r\n";
    const std::string good = ReadWholeFile(FixturePath("dam_v423.wnd"));
    const std::string path = WorkFolder() + "/large.wnd";

    constexpr int kDense = 100'001;
    std::string dense = good;
    std::string added;
    for (int number = 9; number <= kDense; ++number) {
        added += " " + std::to_string(number) +
                 " +3.0000e+001 +1.0000e+001 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000\r\n";
    }
    dense.insert(dense.find(node8) + node8.size(), added);
    dense.replace(dense.find(" NODE           8"), 17, " NODE      " + std::to_string(kDense));
    WriteWholeFile(path, dense);
    ASSERT_EQ(LoadSeepageDataFile(path), 1) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(g_nodes.Count(), kDense);
    EXPECT_EQ(g_nodes.Slot(kDense).number, kDense);

    std::string sparse = good;
    sparse.replace(sparse.find(node8), 6, " 65536");
    sparse.replace(sparse.find(" NODE           8"), 17, " NODE        65536");
    WriteWholeFile(path, sparse);
    ASSERT_EQ(LoadSeepageDataFile(path), 1) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(g_nodes.Count(), 65536);
    EXPECT_EQ(g_nodes.Slot(65536).number, 65536);
    EXPECT_EQ(g_nodes.Slot(8).number, 0);
}

// The k-th record of a table may carry a number of at most four times k, or the floor whatever k is, and
// never more than the largest number a file carries.
TEST(RecordNumberRuleTest, NumbersRunAheadOfTheRecordsReadOnlySoFar) {
    struct Case {
        long long number, recordsRead;
        bool fits;
    };
    const Case cases[] = {
        {1, 1, true},
        {65'536, 1, true},
        {65'537, 1, false},
        {65'536, 16'384, true},
        {65'537, 16'384, false},
        {65'540, 16'385, true},
        {65'541, 16'385, false},
        {400'000, 100'000, true},
        {400'001, 100'000, false},
        {4'194'304, 1'048'576, true},
        {4'194'304, 4'194'304, true},
        {4'194'305, 4'194'305, false},
        {4'194'304, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordNumberFitsRecordsRead(c.number, c.recordsRead), c.fits)
            << c.number << " as record " << c.recordsRead;
    }
}

// More colours than materials: the materials keep their default colours, and the file is still finished
// as usual: its node fluxes reach the edges and the older-version notice appears.
TEST_F(MalformedFileTest, SurplusMaterialColoursStillFinishTheFile) {
    const std::string path = WorkFolder() + "/colours.wnd";
    WriteWholeFile(path, ReadWholeFile(FixturePath("canal_v300.wnd")) +
                             " MATLCOLOR      4\r\n     1    10    20    30\r\n     2    40    50    60\r\n");
    ASSERT_EQ(LoadSeepageDataFile(path), 1);
    EXPECT_EQ(SeepageMaterials().Slot(1).colour, DefaultMaterialColour(1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("This problem was created by an earlier version of Wendal.", 0), 0u);
    int boundaries = 0;
    for (const EdgeRecord& edge : g_edges) boundaries += ScalarFields(edge).hasBoundary;
    EXPECT_EQ(boundaries, 1);
}

// Lines no section claims are passed over, and the density values may also start after a blank.
TEST_F(MalformedFileTest, TolerableVariationsAreRead) {
    std::string text = ReadWholeFile(FixturePath("dam_v423.wnd"));
    text.replace(text.find("\r\n+2.0000e+000 +1.0250e+000"), 27, "\r\n +2.0000e+000 +1.0250e+000");
    text.insert(0, "written by hand\r\n\r\n");
    const std::string path = WorkFolder() + "/variations.wnd";
    WriteWholeFile(path, text);
    ASSERT_EQ(LoadSeepageDataFile(path), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_FLOAT_EQ(g_referenceConcentration, 2.0f);
    EXPECT_FLOAT_EQ(g_relativeDensity, 1.025f);
    EXPECT_EQ(g_nodes.Count(), 8);
}

// The file's sections by keyword, each with its lines (keyword line included).
std::map<std::string, std::string> SplitIntoSections(const std::string& file) {
    static const char* const kKeywords[] = {"FILEINFO",   "TITLE",     "ANALYSIS",  "CONVERGE",  "TIME",
                                            "MATERIAL",   "KFUNCTION", "SFUNCTION", "BFUNCTION", "MFUNCTION",
                                            "NODE",       "ELEMENT",   "POLE",      "FLUX",      "DENSITY",
                                            "WATERTABLE", "qBOUNDARY", "MATLCOLOR"};
    std::map<std::string, std::string> sections;
    std::string current;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t end = file.find("\r\n", at) + 2;
        const std::string line = file.substr(at, end - at);
        const std::string text = line.substr(line.find_first_not_of(' '));
        for (const char* keyword : kKeywords) {
            if (text.rfind(keyword, 0) == 0) current = keyword;
        }
        sections[current] += line;
        at = end;
    }
    return sections;
}

// Sections in another order than the writer's, as far as the file's own references allow (the version
// before what depends on it, elements before their edge rows, materials before their colours), read as
// the same problem: elements before the nodes and materials they name included.
TEST_F(MalformedFileTest, SectionsInAnyOrderGiveTheSameProblem) {
    const std::string good = ReadWholeFile(FixturePath("dam_v423.wnd"));
    ASSERT_EQ(LoadSeepageDataFile(FixturePath("dam_v423.wnd")), 1);
    const SeepageProblemCopy expected = CopyCurrentProblem();
    std::map<std::string, std::string> sections = SplitIntoSections(good);
    ASSERT_EQ(sections.size(), 18u);
    std::string reordered;
    for (const char* keyword : {"FILEINFO", "ELEMENT", "qBOUNDARY", "NODE", "WATERTABLE", "DENSITY", "FLUX",
                                "POLE", "MFUNCTION", "BFUNCTION", "SFUNCTION", "KFUNCTION", "MATERIAL",
                                "MATLCOLOR", "TIME", "CONVERGE", "ANALYSIS", "TITLE"})
        reordered += sections[keyword];
    ASSERT_EQ(reordered.size(), good.size());
    const std::string path = WorkFolder() + "/reordered.wnd";
    WriteWholeFile(path, reordered);
    StartNewSeepageProblem();
    ASSERT_EQ(LoadSeepageDataFile(path), 1) << (messages.empty() ? "" : messages.back());
    EXPECT_TRUE(messages.empty());
    ExpectSameProblem(expected, CopyCurrentProblem());
}

// An element read before the node table must still name nodes that table has, once it is in; the
// message then shows the file's last line, where the fault became known.
TEST_F(MalformedFileTest, ElementsReadBeforeTheirNodesAreCheckedAtTheEnd) {
    std::map<std::string, std::string> sections =
        SplitIntoSections(ReadWholeFile(FixturePath("dam_v423.wnd")));
    std::string& elements = sections["ELEMENT"];
    elements.replace(elements.find("     2     6     5     2     3"), 29, "     2     6     5     2     9");
    std::string text;
    for (const char* keyword : {"FILEINFO", "ELEMENT", "TITLE", "ANALYSIS", "CONVERGE", "TIME", "KFUNCTION",
                                "SFUNCTION", "BFUNCTION", "MFUNCTION", "POLE", "FLUX", "DENSITY",
                                "WATERTABLE", "qBOUNDARY", "MATLCOLOR", "NODE", "MATERIAL"})
        text += sections[keyword];
    const std::string path = WorkFolder() + "/element-first.wnd";
    WriteWholeFile(path, text);
    OpenPreviousProblem();
    const SeepageProblemCopy before = CopyCurrentProblem();
    EXPECT_EQ(LoadSeepageDataFile(path), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kCannotRead + std::string("     2     1     0 +5.0000e-001 +3.0000e+001"));
    ExpectSameProblem(before, CopyCurrentProblem());
}

// Edge rows for a side the mesh does not have, a node outside the table included, are passed over; the
// other rows still reach their edges.
TEST_F(MalformedFileTest, EdgeRowsForSidesTheMeshLacksArePassedOver) {
    std::string text = ReadWholeFile(FixturePath("dam_v423.wnd"));
    const std::string row = "     5     6     2     0 +2.5000e-006     0     0\r\n";
    text.replace(text.find(" qBOUNDARY      2\r\n" + row), 19 + row.size(),
                 " qBOUNDARY      4\r\n     5    12     2     0 +1.0000e+000     0     0\r\n"
                 "     1     7     1     0 +1.0000e+000     0     0\r\n" +
                     row);
    const std::string path = WorkFolder() + "/edges.wnd";
    WriteWholeFile(path, text);
    ASSERT_EQ(LoadSeepageDataFile(path), 1) << (messages.empty() ? "" : messages.back());
    EXPECT_TRUE(messages.empty());
    std::vector<std::pair<int, int>> carrying;
    for (const EdgeRecord& edge : g_edges) {
        if (ScalarFields(edge).hasBoundary) carrying.emplace_back(edge.node1, edge.node2);
    }
    EXPECT_EQ(carrying, (std::vector<std::pair<int, int>>{{5, 6}, {6, 8}}));
}

}  // namespace
