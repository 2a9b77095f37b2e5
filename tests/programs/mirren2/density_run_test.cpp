// Mirren2 with the real Wendal2 as its partner of a density-dependent run, headless: a closed box of salt
// water of the reference concentration under one held head comes to rest under its density gradient, both
// programs end well and leave no lock and no shared block; a seepage problem of another kind is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "solvecore/partner_questions.h"
#include "tests/programs/mirren2/plume_batch.h"
#include "testsupport/orphaned_shared_blocks.h"

namespace mirren2_test {
namespace {

constexpr int kSide = 10;  // elements a side, 1 m each
constexpr float kReference = 35, kRelativeDensity = 1.025f;

// The fixture's transport problem over the same square as a density-dependent one: no boundary, and the
// reference concentration everywhere from the start.
std::string DensityTransportProblem(std::string mrn) {
    const std::size_t analysis = mrn.find(" ANALYSIS\r\n") + 11;
    mrn.replace(analysis, mrn.find("\r\n", analysis) - analysis,
                "     1     1 +9.8070e+000     1     0     0");
    std::size_t at = mrn.find(" NODE");
    at = mrn.find("\r\n", at) + 2;
    for (int n = 0; n < (kSide + 1) * (kSide + 1); ++n) {
        const std::size_t end = mrn.find("\r\n", at);
        std::string row = mrn.substr(at, end - at);
        // Number, x, y, z, then the boundary value and code and the initial value: no boundary, and the
        // initial concentration given.
        row = row.substr(0, 6 + 3 * 13) + " +0.0000e+000 00001 +3.5000e+001";
        mrn.replace(at, end - at, row);
        at = mrn.find("\r\n", at) + 2;
    }
    return mrn;
}

std::vector<std::vector<double>> Rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(text);
    bool pastRule = false;
    for (std::string line; std::getline(in, line);) {
        if (!pastRule) {
            pastRule = line.find("----") != std::string::npos || line.find("====") != std::string::npos;
            continue;
        }
        std::istringstream numbers(line);
        std::vector<double> row;
        for (double v; numbers >> v;) row.push_back(v);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

class Mirren2DensityRun : public vh::test::SolverBatch {
  protected:
    // The box: closed, saturated, one head held at its top left corner.
    void WriteBox(int analysisType) {
        TestProblem box = RectangleProblem(kSide, kSide, kSide, kSide);
        box.analysisType = analysisType;
        box.conductivityFunctions = {ConstantFunction(1e-5f)};
        box.waterContentFunctions = {ConstantFunction(0.3f)};
        box.materialWaterContent = 1;
        box.hasWaterTable = true;
        box.waterTableElevation = kSide + 0.5f;
        box.referenceConcentration = kReference;
        box.relativeDensity = kRelativeDensity;
        TestNode& held = box.nodes[static_cast<std::size_t>(RectangleNode(kSide, 0, kSide) - 1)];
        held.boundaryType = 1;
        held.boundaryValue = kSide + 0.5f;
        box.timeSteps = {{86400, 86400, 1}, {86400, 172800, 1}};
        ASSERT_TRUE(WriteTextFile(folder_ + "/box.wnd", box.DataFileText()));
        std::ofstream(folder_ + "/box.mrn", std::ios::binary)
            << DensityTransportProblem(Text(kFixtures + "/transport/dam-plume.mrn"));
    }
    static constexpr const char* kStartAndWait = "click Start\nwait run-end\nquit\n";
};

TEST_F(Mirren2DensityRun, SaltWaterInAClosedBoxComesToRestAndBothProgramsEndWell) {
    WriteBox(4);
    const RunOutcome run = RunSolver(VH_MIRREN2, folder_ + "/box.mrn", kStartAndWait);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    for (const char* name : {"box.cin", "box.c01", "box.c02", "box.h01", "box.h02", "box.v02"})
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_FALSE(Exists("box.lkc"));
    EXPECT_FALSE(Exists("box.lkv"));
    EXPECT_EQ(vh::test::OrphanedSharedBlocks(), std::vector<std::string>{});
    // The concentrations stay as they were: the water does not move.
    for (const auto& row : Rows(Text(folder_ + "/box.c02"))) {
        ASSERT_EQ(row.size(), 6u);  // node, concentration, mass flux, summed mass, head, water flux
        EXPECT_NEAR(row[1], kReference, 1e-3 * kReference) << row[0];
    }
    // The heads rise downwards by the density excess: the file's five digits allow 1e-3 of it.
    const auto heads = Rows(Text(folder_ + "/box.h02"));
    ASSERT_EQ(heads.size(), static_cast<std::size_t>((kSide + 1) * (kSide + 1)));
    for (int i : {0, kSide / 2, kSide}) {
        const double bottom = heads[static_cast<std::size_t>(RectangleNode(kSide, i, 0) - 1)][1];
        const double top = heads[static_cast<std::size_t>(RectangleNode(kSide, i, kSide) - 1)][1];
        EXPECT_NEAR((top - bottom) / kSide, -(kRelativeDensity - 1), 1e-3) << i;
    }
}

// Set Start Time of a density-dependent problem asks the seepage solver whether it finds its own initial
// files for the new start step, and the message names the side, or both, whose files are missing; the partner
// asked ends with the answer.
TEST_F(Mirren2DensityRun, SetStartTimeNamesTheSideWhoseInitialFilesAreMissing) {
    WriteBox(4);
    ASSERT_EQ(RunSolver(VH_MIRREN2, folder_ + "/box.mrn", kStartAndWait).exitCode, 0);
    const std::string kept = folder_ + "/kept";
    std::filesystem::create_directory(kept);
    for (const char* name : {"box.c01", "box.h01"})
        std::filesystem::copy_file(folder_ + "/" + name, kept + "/" + name);
    const struct {
        std::vector<const char*> removed;
        const char* side;  // the side named, or none
    } cases[] = {{{}, nullptr},
                 {{"box.h01"}, "Wendal."},
                 {{"box.c01"}, "Mirren."},
                 {{"box.c01", "box.h01"}, "Wendal and Mirren."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.removed));
        for (const char* name : {"box.c01", "box.h01"})
            std::filesystem::copy_file(kept + "/" + name, folder_ + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        for (const char* name : c.removed) std::filesystem::remove(folder_ + "/" + name);
        const RunOutcome run =
            RunSolver(VH_MIRREN2, folder_ + "/box.mrn", "command 227\nselect 104 1\nclick OK\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
        if (c.side) {
            EXPECT_TRUE(Shows(run, std::string("cannot be found for ") + c.side))
                << testing::PrintToString(run.lines);
        } else {
            EXPECT_FALSE(Shows(run, "message:")) << testing::PrintToString(run.lines);
        }
        EXPECT_EQ(vh::test::OrphanedSharedBlocks(), std::vector<std::string>{});
    }
}

// A seepage solver that cannot answer for its problem is named in its own message; the files of the
// seepage side are not blamed as well.
TEST_F(Mirren2DensityRun, SetStartTimeWithASeepageProblemOfAnotherKindSaysSoAlone) {
    WriteBox(2);
    const RunOutcome run =
        RunSolver(VH_MIRREN2, folder_ + "/box.mrn", "command 227\nselect 104 1\nclick OK\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_TRUE(Shows(run, "is not a density-dependent seepage analysis type."))
        << testing::PrintToString(run.lines);
    // No run has saved step 1: this side's file is missing, and only this side is named.
    EXPECT_TRUE(Shows(run, "cannot be found for Mirren.")) << testing::PrintToString(run.lines);
    EXPECT_EQ(vh::test::OrphanedSharedBlocks(), std::vector<std::string>{});
}

// What Mirren2 asks before it starts its partner.
TEST_F(Mirren2DensityRun, Wendal2AnswersTheVersionOfTheExchange) {
    const RunOutcome version = RunCommand(std::string("'") + VH_WENDAL2 + "' --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.lines, std::vector<std::string>{vh::solvecore::kSeepagePartnerVersion});
}

TEST_F(Mirren2DensityRun, ASeepageProblemOfAnotherKindIsRefusedAndItsSolverEnds) {
    WriteBox(2);
    const RunOutcome run = RunSolver(VH_MIRREN2, folder_ + "/box.mrn", kStartAndWait);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(Exists("box.c01"));
    EXPECT_FALSE(Exists("box.lkc"));
    EXPECT_EQ(vh::test::OrphanedSharedBlocks(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mirren2_test
