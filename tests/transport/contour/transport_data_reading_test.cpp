// The transport data file as the display reads it: a file laid out as the DEFINE program writes it (its
// EDGE section giving the qm sides their values), an older file's layouts, and damaged files refused at
// their line.
#include "transport/contour/transport_data_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contourcore/edgelist/result_edge_list.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::transport;
namespace cc = vh::contourcore;

namespace {

// Sample file shared by both readers' tests, one string per line without its ending. Tests damage
// or age it by matching row text and, in the older-layout test, by row index and column, so
// changing a row's wording, spacing or place here can leave their edits matching nothing.
std::vector<std::string> CurrentFile() {
    return {
        " FILEINFO",
        " MIRREN 4.23",
        " TITLE",
        " Plume below a pond",
        " ",
        " 26/12/16",
        " 08:00:00",
        " ANALYSIS",
        "     0     1 +9.8100e+000     1     1     0",
        " CTIME          2 +0.0000e+000 +1.0000e+001 +0.0000e+000 +1.0000e+000     2     1     1",
        "     1 +1.0000e+001 +1.0000e+001     1",
        "     2 +1.0000e+001 +2.0000e+001     0",
        " MATERIAL       2",
        "     1     1     0 +1.0000e+000 +1.0000e-001 +0.0000e+000 +1.6000e+003     1",
        "     2     0     0 +1.0000e+000 +1.0000e-001 +0.0000e+000 +1.6000e+003     0",
        " NODE           4",
        "     1 +0.0000e+000 +0.0000e+000 +5.0000e+000 +0.0000e+000 10301 +0.0000e+000",
        "     2 +1.0000e+000 +0.0000e+000 +5.0000e+000 +0.0000e+000 30010 +0.0000e+000",
        "     3 +1.0000e+000 +1.0000e+000 +5.0000e+000 +0.0000e+000 30000 +0.0000e+000",
        "     4 +0.0000e+000 +1.0000e+000 +5.0000e+000 +0.0000e+000 00000 +0.0000e+000",
        " ELEMENT        1",
        "     1     1     2     3     4     0     0     0     0     1     4 +1.0000e+000   0   0",
        " POLE           0",
        " PARTICLE       3",
        "     1 +2.0000e-001 +2.0000e-001     1",
        "     2 +4.0000e-001 +2.0000e-001     1",
        "     3 +6.0000e-001 +2.0000e-001     1",
        " FLUX           0",
        " EDGE           4",
        "     1     2     1     0 +0.0000e+000     0     0",
        "     1     4     1     0 +0.0000e+000     0     0",
        "     2     3     1     0 -2.5000e-003     4     1",
        "     3     4     1     0 +0.0000e+000     0     0",
        " MATLCOLOR      2",
        "     1   255     0     0",
        "     2     0   255     0",
    };
}

// Joins the rows with a CR LF after each, the last included. The line reported on a refusal is
// compared with the row without that ending.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Gives each test an empty folder, problem and display. Within one test the problem and display
// are kept from one Read to the next, so a later read starts from whatever the earlier one left.
class TransportDataReading : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = vh::test::MakeTestFolder("transport_data_"); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes the rows over the same site.mrn and reads it back through the real reader. Returns
    // the reader's result, 1 when the file was taken and 0 when refused; on a refusal `failed`
    // holds the offending line.
    int Read(const std::vector<std::string>& lines, std::string& failed) {
        const std::string path = folder_ + "/site.mrn";
        vh::test::WriteWholeFile(path, Lines(lines));
        return ReadTransportDataForDisplay(problem, display, path, failed);
    }

    std::string folder_;
    cc::ResultProblem problem;
    TransportDisplay display;
};

TEST_F(TransportDataReading, TheDefineProgramsFileGivesItsQmSidesTheirValuesFromTheEdgeSection) {
    std::string failed;
    ASSERT_EQ(Read(CurrentFile(), failed), 1) << failed;
    EXPECT_EQ(problem.analysisCode, cc::kAnalysisTransient);
    EXPECT_FLOAT_EQ(problem.unitWeightOfWater, 9.81f);
    EXPECT_EQ(display.analysis.timeIntegration, 1);
    // CTIME announces two steps; the second row's last column, 0 against the first row's 1, is
    // what arrives as `save`.
    ASSERT_EQ(FieldOf(problem).timeSteps.size(), 2u);
    EXPECT_FLOAT_EQ(FieldOf(problem).timeSteps[1].elapsedTime, 20.0f);
    EXPECT_EQ(FieldOf(problem).timeSteps[1].save, 0);
    EXPECT_EQ(display.particleCount, 3);
    EXPECT_EQ(problem.materials[1].model, 0);  // a null material is not contoured
    EXPECT_FLOAT_EQ(display.materials[0].dryDensity, 1600.0f);
    // The packed code 10301 of node 1 splits into type 1 and function 3, while 30010 of node 2
    // yields modifier function 1.
    EXPECT_EQ(problem.nodes[0].boundaryType, 1);
    EXPECT_EQ(problem.nodes[0].boundaryFunction, 3);
    EXPECT_EQ(problem.nodes[1].modifierFunction, 1);  // the exit review
    // The mask leaves the top byte out of the comparison, so only the three colour bytes of the
    // row 0 255 0 are checked.
    EXPECT_EQ(problem.materials[1].colour & 0xFFFFFF, 0x00FF00u);

    int position = 0;
    // The edge is looked up by its two node numbers, not by its row, so the test doesn't depend on
    // the order the reader keeps edges in. `position` is used only after the search has returned
    // 1.
    ASSERT_EQ(cc::FindEdgeByNodes(2, 3, FieldOf(problem).edges, position), 1);
    const cc::EdgeRecord& side = FieldOf(problem).edges[static_cast<std::size_t>(position)];
    EXPECT_FLOAT_EQ(side.value, -2.5e-3f);
    EXPECT_EQ(side.boundaryFunction, 4);
    EXPECT_EQ(side.hasBoundary, 1);
    // Side 1-2 has a row in the EDGE section too, but its last column is 0, so being listed there
    // must not by itself give a side a boundary.
    ASSERT_EQ(cc::FindEdgeByNodes(1, 2, FieldOf(problem).edges, position), 1);
    EXPECT_EQ(FieldOf(problem).edges[static_cast<std::size_t>(position)].hasBoundary, 0);
}

TEST_F(TransportDataReading, AFileWithoutFileInfoIsReadInTheOlderLayouts) {
    std::vector<std::string> lines = CurrentFile();
    // Drops FILEINFO and the version row under it. With no version stated the reader falls back to
    // 2.0, which the test checks below; every later row moves up by two.
    lines.erase(lines.begin(), lines.begin() + 2);
    // Version 2: a NODE row holds another real before its type and function; a MATERIAL row may lack its
    // flow-model code, which its diffusion function stands for.
    for (std::string& line : lines) {
        // Only node 1 begins with these two zero coordinates. Its code becomes the three-digit
        // 103, which must give the same type 1 and function 3 as 10301 does in the current layout.
        if (line.starts_with("     1 +0.0000e+000 +0.0000e+000"))
            line = "     1 +0.0000e+000 +0.0000e+000 +5.0000e+000 +0.0000e+000 +0.0000e+000 103";
        // The row ends before its model code and its first function is 7, so the model expected
        // below is 7.
        if (line.starts_with("     2     0     0 +1.0"))
            line = "     2     7     0 +1.0000e+000 +1.0000e-001 +0.0000e+000 +1.6000e+003";
    }
    // Nodes 2 to 4 stand at indexes 17 to 19 of the full sample, hence 15 to 17 after the two
    // erased rows.
    for (std::size_t row : {17u, 18u, 19u}) {
        // The first 58 characters are the node number (6) and four reals of 13 each. What follows
        // them, the five-digit code and the last real, gives way to the older order: a real, then
        // a three-digit code.
        lines[row - 2] = lines[row - 2].substr(0, 58) + " +0.0000e+000 000";
    }
    // Particles of an older file come in groups: a row of the group's number, element and particle count,
    // then the particles' points.
    const auto particles = std::find(lines.begin(), lines.end(), " PARTICLE       3");
    *particles = " PARTICLE       1     3";
    *(particles + 1) = "     1     1     3";
    *(particles + 2) = " +2.0000e-001 +2.0000e-001";
    *(particles + 3) = " +4.0000e-001 +2.0000e-001";
    // The grouped form takes one row more than the current one: header, group row and three
    // points. The insertion may invalidate `particles`, so it comes after the last use of that
    // iterator.
    lines.insert(particles + 4, " +6.0000e-001 +2.0000e-001");
    std::string failed;
    ASSERT_EQ(Read(lines, failed), 1) << failed;
    EXPECT_FLOAT_EQ(display.version, 2.0f);
    EXPECT_EQ(problem.nodes[0].boundaryType, 1);
    EXPECT_EQ(problem.nodes[0].boundaryFunction, 3);
    EXPECT_EQ(problem.materials[1].model, 7);
    EXPECT_EQ(display.particleCount, 3);
}

TEST_F(TransportDataReading, ADamagedFileIsRefusedAtItsLineAndLeavesNoElements) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    // Each case spoils one row by replacing `from` with `to`. The edge cases fail after the
    // ELEMENT section has gone by, so they show that elements already met are not left behind by a
    // later fault.
    const std::vector<Case> cases = {
        {"a node beyond the table", "     4 +0.0000e+000 +1.0000e+000", "     5 +0.0000e+000 +1.0000e+000"},
        {"a material beyond the table", "     2     0     0 +1.0", "     3     0     0 +1.0"},
        {"an edge value not finite", "-2.5000e-003     4     1", "nan     4     1"},
        {"an edge row short of its flag", "-2.5000e-003     4     1", "-2.5000e-003     4"},
        {"an element naming a node not there", "     1     1     2     3     4     0",
         "     1     1     2     3     9     0"},
        {"a time step not finite", "     2 +1.0000e+001 +2.0000e+001     0", "     2 +1.0000e+001 inf     0"},
        {"a material function beyond a byte", "     1     1     0 +1.0", "     1   300     0 +1.0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = CurrentFile();
        std::string failedExpected;
        // Only the first row containing the text is changed, and the whole changed row is kept,
        // since that is the line the reader must name.
        for (std::string& line : lines) {
            if (line.find(c.from) == std::string::npos) continue;
            line.replace(line.find(c.from), c.from.size(), c.to);
            failedExpected = line;
            break;
        }
        // Without this check, a case whose text no longer occurs in the sample would go on to test
        // an undamaged file.
        ASSERT_FALSE(failedExpected.empty()) << c.what;
        std::string failed;
        EXPECT_EQ(Read(lines, failed), 0) << c.what;
        EXPECT_EQ(failed, failedExpected) << c.what;
        EXPECT_TRUE(problem.elements.empty()) << c.what;
    }
}

}  // namespace

// Listing and choosing steps takes the analysis and the time steps, from a file that reads whole: a damaged
// mesh after the steps is the data file's fault, told before any step file is looked for.
TEST(TransportTimeStepsReading, TheAnalysisAndTimeStepsAreTakenFromAFileThatReadsWhole) {
    const std::string folder = vh::test::MakeTestFolder("transport_times_");
    const std::string path = folder + "/site.mrn";
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        bool read;
        // The line named when the file ends first: its last.
        const char* failedAt = nullptr;
    };
    // Here `from` must begin a row. In the title case the replaced title reads like a CTIME header
    // announcing 9 steps, yet the two real steps must still be found.
    const std::vector<Case> cases = {
        // Bytes of another kind of file, or a file cut before its steps, are refused before any step file
        // beside them is looked for.
        {"a file without its time steps", " CTIME ", " STEPS ", false, "     2     0   255     0"},
        {"a damaged node row after the steps", "     4 +0.0000e+000 +1.0000e+000", "     9 nan", false},
        {"a title that starts like a section", " Plume below a pond", " CTIME          9", true},
        {"a time step not finite", "     2 +1.0000e+001 +2.0000e+001     0", "     2 +1.0000e+001 inf     0",
         false},
        {"a view line cut short", "     0     1 +9.8100e+000     1     1     0", "     0", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = CurrentFile();
        std::string changed;
        for (std::string& line : lines) {
            if (!line.starts_with(c.from)) continue;
            line.replace(0, c.from.size(), c.to);
            changed = line;
            break;
        }
        ASSERT_FALSE(changed.empty()) << c.what;
        vh::test::WriteWholeFile(path, Lines(lines));
        // A new problem for each case, so steps read in one cannot satisfy the checks of the next.
        cc::ResultProblem problem;
        std::string failed;
        ASSERT_EQ(ReadTransportTimeSteps(problem, path, failed), c.read ? 1 : 0) << c.what;
        if (!c.read) {
            // A damaged row is named itself; a missing section shows only when the rows run out,
            // so that case names the last row of the sample instead.
            EXPECT_EQ(failed, c.failedAt ? std::string(c.failedAt) : changed) << c.what;
            continue;
        }
        EXPECT_EQ(problem.analysisCode, cc::kAnalysisTransient) << c.what;
        EXPECT_EQ(problem.analysisView, TransportResultView(1)) << c.what;
        EXPECT_FLOAT_EQ(problem.unitWeightOfWater, 9.81f) << c.what;
        ASSERT_EQ(FieldOf(problem).timeSteps.size(), 2u) << c.what;
        EXPECT_FLOAT_EQ(FieldOf(problem).timeSteps[1].elapsedTime, 20.0f) << c.what;
        EXPECT_EQ(FieldOf(problem).timeSteps[1].save, 0) << c.what;
        // The mesh rows are checked, as the damaged node case shows, but no nodes are handed to
        // the caller.
        EXPECT_TRUE(problem.nodes.empty()) << c.what;
    }
    std::filesystem::remove_all(folder);
}
