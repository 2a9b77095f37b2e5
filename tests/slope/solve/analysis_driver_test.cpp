#include "slope/solve/analysis_driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "slope/solve/factor_file.h"
#include "slope/solve/result_file_names.h"
#include "tests/slope/solve/solve_test_support.h"

namespace vh::slope {
namespace {

namespace fs = std::filesystem;
using test::MessageLog;

class ScratchFolder {
  public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/slope-run-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // The fixture copied in under `name`.
    std::string Copy(const std::string& fixture, const std::string& name) const {
        const std::string to = path_ + "/" + name;
        fs::create_directories(fs::path(to).parent_path());
        fs::copy_file(test::SlopeFixture(fixture), to, fs::copy_options::overwrite_existing);
        return to;
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunOutcome {
    int result = 0;
    MessageLog log;
    SlopeRun run;
};

void RunAnalysis(const std::string& data, RunOutcome& out, bool running = true) {
    test::UseSolverStrings();
    SlopeSolverProblem problem;
    problem.dataFilePath = data;
    std::atomic<bool> flag{running};
    NoProgress progress;
    out.result = RunSlopeAnalysis(problem, out.run, flag, progress, out.log);
}

std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

TEST(FactorOfSafetyFile, LayoutOfASearchWhoseSurfacesAllEndOutsideTheLimits) {
    ScratchFolder folder;
    const std::string data = folder.Copy("fac_codes.brv", "codes.brv");
    RunOutcome out;
    RunAnalysis(data, out);
    EXPECT_EQ(out.result, 1);
    ASSERT_EQ(out.log.shown.size(), 1u);
    EXPECT_EQ(out.log.shown[0].stringId, kMessageNoValidSurface);

    const std::string row1 = "   1      8.000     20.000     27.803     0     0.0000    998.000    998.000";
    const std::string row2 = "   2     16.000     20.000     22.023     0     0.0000    998.000    998.000";
    const std::string summary =
        "       8.0000=X-COOR.     20.0000=Y-COOR.     27.8029=RADIUS    998.000=F.S.     1=SLIP#";
    const std::string expected =
        Lines({"Slope fixture" + std::string(41, ' '),  // the title fields as read: 54 and 14 characters
               "",
               "12/14/26" + std::string(6, ' '),
               "12:00" + std::string(9, ' '),
               " 2=METHOD    2=NO. OF SLIP SURFACES    1=NO. OF RADII    1=SIDE FUNCTION TYPE",
               " SLIP     X-         Y-               ITERATION            FACTOR OF SAFETY",
               "  NO.   COORD.     COORD.     RADIUS     NO.    LAMBDA    (MOMENT)   (FORCE)",
               std::string(78, '='),
               row1,
               row1,
               row1,
               row2,
               row2,
               row2,
               " ",
               " ----------------------------------------",
               " | SUMMARY OF MINIMUM FACTORS OF SAFETY |",
               " ----------------------------------------",
               " MOMENT EQUILIBRIUM: FELLENIUS OR ORDINARY METHOD",
               summary,
               " MOMENT EQUILIBRIUM: BISHOP SIMPLIFIED METHOD",
               summary,
               " FORCE EQUILIBRIUM: JANBU SIMPLIFIED METHOD (NO fo FACTOR)",
               summary,
               " MOMENT AND FORCE EQUILIBRIUM: SPENCER METHOD",
               summary,
               " ",
               " NORMAL TERMINATION OF BRAVIK"});
    EXPECT_EQ(ReadAll(folder.path() + "/codes.fac"), expected);
    // Without a critical surface the slice-force and probability files stay empty.
    EXPECT_TRUE(fs::exists(folder.path() + "/codes.frc"));
    EXPECT_EQ(fs::file_size(folder.path() + "/codes.frc"), 0u);
    EXPECT_EQ(fs::file_size(folder.path() + "/codes.pro"), 0u);
}

TEST(FactorOfSafetyFile, ASearchWritesTwoRowsPerSurfaceAndSummarisesTheLeastFactors) {
    ScratchFolder folder;
    const std::string data = folder.Copy("base.brv", "base.brv");
    RunOutcome out;
    RunAnalysis(data, out);
    ASSERT_EQ(out.result, 1);
    EXPECT_TRUE(out.log.shown.empty());
    EXPECT_TRUE(out.run.validResult);
    const std::string fac = ReadAll(folder.path() + "/base.fac");
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < fac.size()) {
        const std::size_t end = fac.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(fac.substr(at, end - at));
        at = end + 2;
    }
    // 4 title, 4 head, 20 surfaces x 2 rows, 4 summary head, 3 x 2 method lines, 2 end lines.
    ASSERT_EQ(lines.size(), 4u + 4u + 40u + 4u + 6u + 2u) << fac;
    EXPECT_EQ(lines[4], " 1=METHOD   20=NO. OF SLIP SURFACES    1=NO. OF RADII    1=SIDE FUNCTION TYPE");
    float leastBishop = 999;
    int bishopSlip = 0;
    for (int k = 0; k < 40; ++k) {
        int slip = 0, iteration = 0;
        float x, y, r, lambda, moment, force;
        const std::string& row = lines[static_cast<std::size_t>(8 + k)];
        ASSERT_EQ(row.size(), 76u) << row;
        ASSERT_EQ(std::sscanf(row.c_str(), "%d%f%f%f%d%f%f%f", &slip, &x, &y, &r, &iteration, &lambda,
                              &moment, &force),
                  8);
        EXPECT_EQ(slip, k / 2 + 1);
        if (k % 2 == 1 && moment < leastBishop) {
            leastBishop = moment;
            bishopSlip = slip;
        }
    }
    EXPECT_LT(leastBishop, 990);
    EXPECT_EQ(out.run.critical.slipNumber, bishopSlip);
    EXPECT_EQ(
        lines[55],
        Format(" %12.4f=X-COOR.%12.4f=Y-COOR.%12.4f=RADIUS %10.3f=F.S. %5d=SLIP#",
               static_cast<double>(out.run.critical.centre.x), static_cast<double>(out.run.critical.centre.y),
               static_cast<double>(out.run.critical.radius), static_cast<double>(leastBishop), bishopSlip));
    EXPECT_EQ(lines.back(), " NORMAL TERMINATION OF BRAVIK");
    // The critical surface analysed again has every slice's forces for the slice-force file, and no
    // probability file is left without the probabilistic analysis.
    EXPECT_NEAR(out.run.sliceForces.factors.bishop.moment, leastBishop, 0.0005f);
    EXPECT_FALSE(out.run.sliceForces.slices.empty());
    EXPECT_FALSE(fs::exists(folder.path() + "/base.pro"));
}

TEST(FactorOfSafetyFile, AMethodThatRecordedNoSurfaceShowsNoOtherMethodsSurface) {
    ScratchFolder folder;
    const std::string path = folder.path() + "/summary.fac";
    const int fd = vh::OpenForWriting(path);
    ASSERT_GE(fd, 0);
    SlopeSolverProblem p;
    p.method = 5;
    MethodMinima m;
    m.ordinary = {true, {12.5f, 30}, 18.25f, 7, 1.25f, 1.3f, 0};
    m.bishop = m.janbu = m.ordinary;
    MessageLog log;
    {
        FactorFileWriter out(fd, log);
        ASSERT_EQ(WriteSummary(out, p, m, nullptr), 1);
        ASSERT_EQ(out.Flush(), 1);
    }
    vh::CloseFile(fd);
    const std::string text = ReadAll(path);
    const std::string corps =
        " FORCE EQUILIBRIUM: CORPS OF ENGINEERS #1 METHOD\r\n"
        "       0.0000=X-COOR.      0.0000=Y-COOR.      0.0000=RADIUS    999.000=F.S.     0=SLIP#\r\n";
    EXPECT_NE(text.find(corps), std::string::npos) << text;
    EXPECT_NE(
        text.find("      12.5000=X-COOR.     30.0000=Y-COOR.     18.2500=RADIUS      1.300=F.S.     7=SLIP#"),
        std::string::npos)
        << "the Janbu row shows its force factor";
}

TEST(AnalysisDriver, AStoppedRunLeavesNoResultFilesAndShowsNoMessage) {
    ScratchFolder folder;
    const std::string data = folder.Copy("base.brv", "base.brv");
    std::ofstream(folder.path() + "/base.fac") << "old results";
    RunOutcome out;
    RunAnalysis(data, out, false);
    EXPECT_EQ(out.result, 0);
    EXPECT_TRUE(out.log.shown.empty());
    for (const char* ext : {".fac", ".frc", ".pro"})
        EXPECT_FALSE(fs::exists(folder.path() + "/base" + ext)) << ext;
    EXPECT_EQ(fs::directory_iterator(folder.path())->path().filename(), "base.brv");
}

TEST(AnalysisDriver, ResultFilesAreNamedFromTheFileNameAloneAndWrittenBesideTheDataFile) {
    struct Case {
        const char* data;
        const char* fac;
    };
    const Case cases[] = {{"/p/dam.brv", "/p/dam.fac"},
                          {"/p/x.br", "/p/x.fac"},
                          {"/p.q/dam", "/p.q/dam.fac"},
                          {"/p/.brv", "/p/.brv.fac"},
                          {"dam.BRV", "dam.fac"}};
    for (const Case& c : cases) EXPECT_EQ(ResultFilePath(c.data, ".fac"), c.fac) << c.data;

    ScratchFolder folder;
    const std::string data = folder.Copy("base.brv", "old.v2/slope");
    RunOutcome out;
    RunAnalysis(data, out);
    EXPECT_EQ(out.result, 1);
    EXPECT_TRUE(fs::exists(folder.path() + "/old.v2/slope.fac"));
    EXPECT_FALSE(fs::exists(folder.path() + "/old.fac"));
}

TEST(AnalysisDriver, TopSoilChecks) {
    struct Case {
        const char* name;
        int model;
        float weight, cohesion, phi;
        int result, message;
        bool noStrength;
    };
    const Case cases[] = {{"no unit weight", 1, 0, 10, 30, 0, kMessageNoUnitWeight, false},
                          {"bedrock", 4, 20, 0, 0, 0, kMessageBedrockTop, false},
                          {"no strength model", 3, 10, 0, 0, 1, 0, true},
                          {"Mohr-Coulomb without c and phi", 1, 10, 0, 0, 1, 0, true},
                          {"Mohr-Coulomb", 1, 20, 5, 0, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeSolverProblem p;
        p.soils[1].model = c.model;
        p.soils[1].effectiveUnitWeight = p.soils[1].effectiveUnitWeightAbove = c.weight;
        p.soils[1].cohesion = c.cohesion;
        p.soils[1].phi = c.phi;
        MessageLog log;
        EXPECT_EQ(CheckTopSoil(p, log), c.result);
        EXPECT_EQ(p.noStrengthTopLayer, c.noStrength);
        if (c.message) {
            ASSERT_EQ(log.shown.size(), 1u);
            EXPECT_EQ(log.shown[0].stringId, c.message);
        }
    }
}

}  // namespace
}  // namespace vh::slope
