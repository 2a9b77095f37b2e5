/*
 * Runs whole slope analyses on fixture data files and holds the result files they leave (.fac,
 * .frc and, for probabilistic runs, .pro) against expected text, partly worked out by hand. A
 * fixture is copied into a temporary folder, edited by exact text replacement where a test needs
 * another method, soil or spread, and run through RunSlopeAnalysis. The tests then read the files
 * back from beside the data file and compare them with literals, with closed-form values for a
 * plane slip surface, or with the results the run left in memory. Two tests bypass the driver and
 * call WriteSummary and CheckTopSoil directly. The stop tests clear the shared running flag,
 * before the run or from a progress callback, and check which files survive.
 */
#include "slope/solve/analysis_driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "slope/files/result_file_names.h"
#include "slope/solve/classic_random.h"
#include "slope/solve/factor_file.h"
#include "tests/slope/solve/solve_test_support.h"

namespace vh::slope {
namespace {

namespace fs = std::filesystem;
using test::MessageLog;

// Owns one temporary directory and deletes it with its contents on destruction, so files must be
// read while the object lives. Do not copy it: two objects would hold the same path, and the first
// to go would delete the folder of the other.
class ScratchFolder {
  public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        // A TMPDIR that is unset or empty falls back to /tmp.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/slope-run-XXXXXX";
        // mkdtemp replaces the six X characters in place, so after success `pattern` itself is the
        // name of the new directory. On failure the path stays empty, which the destructor takes
        // as nothing to delete.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        // The error_code overload reports a failed removal without throwing, and an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // The fixture copied in under `name`.
    std::string Copy(const std::string& fixture, const std::string& name) const {
        const std::string to = path_ + "/" + name;
        // The name may contain folders, as in "old.v2/slope", so the parents are made first;
        // copy_file does not create them.
        fs::create_directories(fs::path(to).parent_path());
        fs::copy_file(test::SlopeFixture(fixture), to, fs::copy_options::overwrite_existing);
        return to;
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Binary mode keeps the "\r\n" line ends that the comparisons depend on. A file that cannot be
// opened reads as an empty string, so a test that must tell a missing file from an empty one asks
// fs::exists.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What one run leaves behind: the return value (1 for a completed run, 0 for a stopped one in
// these tests), the messages shown, and the results in memory.
struct RunOutcome {
    int result = 0;
    MessageLog log;
    SlopeRun run;
};

// Passing `running` as false starts the analysis with its stop flag already cleared. The flag is a
// local, so it lives just as long as the synchronous call that reads it.
void RunAnalysis(const std::string& data, RunOutcome& out, bool running = true) {
    test::UseSolverStrings();
    SlopeSolverProblem problem;
    problem.dataFilePath = data;
    std::atomic<bool> flag{running};
    NoProgress progress;
    out.result = RunSlopeAnalysis(problem, out.run, flag, progress, out.log);
}

// Replaces the first `from` of the file by `to`.
void ReplaceInFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadAll(path);
    const std::size_t at = text.find(from);
    // A fatal assertion returns from this helper alone: the file stays unedited and the calling
    // test carries on, with the failure recorded.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the analysis opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// Ends each line, the last one included, with "\r\n", so the result can be compared with a whole
// file.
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
    // Finding no valid surface still counts as a completed run: the result is 1, one message is
    // shown and the .fac file is written to its end.
    EXPECT_EQ(out.result, 1);
    ASSERT_EQ(out.log.shown.size(), 1u);
    EXPECT_EQ(out.log.shown[0].stringId, kMessageNoValidSurface);

    // A rejected surface has iteration 0 and λ 0 and carries its code, here 998, in both factor
    // columns. The row is 76 characters wide: 4 for the number, 11 for each of the three
    // coordinates, 6 for the iteration and 11 for each of the last three columns.
    const std::string row1 = "   1      8.000     20.000     27.803     0     0.0000    998.000    998.000";
    const std::string row2 = "   2     16.000     20.000     22.023     0     0.0000    998.000    998.000";
    const std::string summary =
        "       8.0000=X-COOR.     20.0000=Y-COOR.     27.8029=RADIUS    998.000=F.S.     1=SLIP#";
    // The whole file is spelled out, so blanks and line ends count too. The title is padded to its
    // field width: "Slope fixture" has 13 characters and 41 blanks make 54. Each of the two
    // surfaces has its row three times, and each of the four methods names slip 1 in the summary,
    // with the code in place of a factor.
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
    // Without a critical surface there are no slice forces or trials: no file stands for them, not even an
    // earlier run's.
    EXPECT_FALSE(fs::exists(folder.path() + "/codes.frc"));
    EXPECT_FALSE(fs::exists(folder.path() + "/codes.pro"));
}

// The readers of the factor-of-safety file group its rows by slip number: every surface of one file has
// as many rows as an analysed surface of its method and λ list writes, whether it was analysed or not.
TEST(FactorOfSafetyFile, EverySurfaceHasTheRowsOfItsMethodAndLambdaList) {
    // One method with its side function and λ list, and the number of rows each surface must then
    // have.
    struct Case {
        const char* name;
        const char* method;  // the ANALYSIS line's method
        const char* side;
        const char* lambda;
        int rows;
    };
    // The row count depends on both method and list: method 2 writes 2 rows when the list is all
    // zeros and 3 with the first list, while three λ values give 5 rows under method 5 but 6 under
    // method 4.
    const Case cases[] = {
        {"Spencer's search", "2", "1",
         "+0.0000e+000 +9.9900e+002 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000", 3},
        {"Spencer without a λ", "2", "1",
         "+0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000", 2},
        {"Corps of Engineers #1 with three λ", "5", "6",
         "+0.0000e+000 +5.0000e-001 +1.0000e+000 +1.5000e+000 +0.0000e+000 +0.0000e+000", 5},
        {"GLE with three λ", "4", "1",
         "+0.0000e+000 +1.0000e-001 +2.0000e-001 +3.0000e-001 +0.0000e+000 +0.0000e+000", 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScratchFolder folder;
        const std::string data = folder.Copy("base.brv", "rows.brv");
        // The edits match the fixed-width text of the fixture byte for byte. A replacement keeps
        // the length of what it replaces, so the columns behind it do not move.
        ReplaceInFile(data, "     1     2     1 +9.8100e+000",
                      std::string("     ") + k.method + "     2     1 +9.8100e+000");
        // This pattern spans a line end, which works because the file is read and written in
        // binary with its "\r\n" intact.
        ReplaceInFile(data, " SIDE      \r\n     1", std::string(" SIDE      \r\n     ") + k.side);
        ReplaceInFile(data, "-1.2500e+000 -1.0000e+000 -7.5000e-001 -5.0000e-001 -2.5000e-001 +0.0000e+000",
                      k.lambda);
        RunOutcome out;
        RunAnalysis(data, out);
        ASSERT_EQ(out.result, 1);
        std::istringstream fac(ReadAll(folder.path() + "/rows.fac"));
        std::map<int, int> rows;
        // A surface counts as analysed once one of its rows has a nonzero iteration number; a
        // rejected surface has 0 in each.
        std::map<int, bool> analysed;
        std::string line;
        while (std::getline(fac, line)) {
            int slip = 0, iteration = 0;
            float x, y, r;
            // getline strips only the "\n", so a row of 76 characters arrives as 77 with its "\r".
            // Headings and summary lines fail the length test or do not yield five numbers: in
            // "8.0000=X-COOR." the scan stops at the equals sign.
            if (line.size() < 77 || line[0] != ' ' ||
                std::sscanf(line.c_str(), "%d %f %f %f %d", &slip, &x, &y, &r, &iteration) != 5)
                continue;
            ++rows[slip];
            analysed[slip] = analysed[slip] || iteration != 0;
        }
        // The map is keyed by slip number, so this also proves that no surface of the search is
        // missing from the file.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(out.run.surfaceCount));
        int codes = 0;
        for (const auto& [slip, count] : rows) {
            EXPECT_EQ(count, k.rows) << "slip " << slip;
            // Adds one for each surface without an iteration number in any of its rows.
            codes += !analysed[slip];
        }
        // The search must contain both rejected and analysed surfaces; with one kind alone, equal
        // row counts would not show that the two kinds agree.
        EXPECT_GT(codes, 0) << "some surfaces are rejected";
        EXPECT_LT(codes, static_cast<int>(rows.size())) << "some are analysed";
    }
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
    // Splits by hand, not with SplitLines, because here a last line without "\r\n" must fail the
    // test. The index moves 2 past each line end and reaches the file size exactly after the last
    // one.
    while (at < fac.size()) {
        const std::size_t end = fac.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(fac.substr(at, end - at));
        at = end + 2;
    }
    // 4 title, 4 head, 20 surfaces x 2 rows, 4 summary head, 3 x 2 method lines, 2 end lines.
    ASSERT_EQ(lines.size(), 4u + 4u + 40u + 4u + 6u + 2u) << fac;
    EXPECT_EQ(lines[4], " 1=METHOD   20=NO. OF SLIP SURFACES    1=NO. OF RADII    1=SIDE FUNCTION TYPE");
    // Starts at 999 so that a real factor replaces it. A 998 code would replace it too, which the
    // check against 990 after the loop catches.
    float leastBishop = 999;
    int bishopSlip = 0;
    for (int k = 0; k < 40; ++k) {
        int slip = 0, iteration = 0;
        float x, y, r, lambda, moment, force;
        // The rows begin after 4 title and 4 head lines, so they occupy indices 8 to 47.
        const std::string& row = lines[static_cast<std::size_t>(8 + k)];
        ASSERT_EQ(row.size(), 76u) << row;
        ASSERT_EQ(std::sscanf(row.c_str(), "%d%f%f%f%d%f%f%f", &slip, &x, &y, &r, &iteration, &lambda,
                              &moment, &force),
                  8);
        // Two rows per surface in slip order: k = 0 and 1 give slip 1, k = 38 and 39 give slip 20.
        EXPECT_EQ(slip, k / 2 + 1);
        // The second row of each pair is read as Bishop's. The strict comparison keeps the earlier
        // surface when two print the same factor.
        if (k % 2 == 1 && moment < leastBishop) {
            leastBishop = moment;
            bishopSlip = slip;
        }
    }
    // Codes such as 997, 998 and 999 lie above 990, so a smaller value is a real factor of safety.
    EXPECT_LT(leastBishop, 990);
    EXPECT_EQ(out.run.critical.slipNumber, bishopSlip);
    // The summary starts at index 52 after its 4 head lines, with a heading and a row per method:
    // 52 and 53 are Ordinary, 54 and 55 Bishop. The factor comes from the printed rows and the
    // geometry from memory, which ties the file to the run's results.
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

// A method that recorded no surface (a GLE search whose curves never crossed) shows the Ordinary
// method's surface in its summary row: with 999 beside an Ordinary factor, with the Ordinary code beside
// an Ordinary code.
TEST(FactorOfSafetyFile, AMethodThatRecordedNoSurfaceShowsTheOrdinarySurface) {
    // The Ordinary method's moment factor or code, and the text the GLE row must then show in its
    // 10-character factor field.
    struct Case {
        const char* name;
        float ordinary;
        const char* factor;
    };
    const Case cases[] = {{"an Ordinary factor", 1.25f, "   999.000"},
                          {"an Ordinary code", 997, "   997.000"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScratchFolder folder;
        const std::string path = folder.path() + "/summary.fac";
        const int fd = vh::OpenForWriting(path);
        ASSERT_GE(fd, 0);
        // Only the method number is set, since WriteSummary is called here without running an
        // analysis.
        SlopeSolverProblem p;
        p.method = 4;
        MethodMinima m;
        // The moment value (1.25 or 997) differs from the force value (1.3), so the text shows
        // which of the two a summary row printed.
        m.ordinary = {true, {12.5f, 30}, 18.25f, 7, k.ordinary, 1.3f, 0};
        // Bishop and Janbu get the Ordinary surface as well. `m.method` keeps its default state,
        // which is the case under test: the chosen method has recorded nothing.
        m.bishop = m.janbu = m.ordinary;
        m.janbu.force = 1.3f;
        MessageLog log;
        {
            // The writer is flushed explicitly so that a write error shows up in the assertion.
            // The inner scope ends its life before the descriptor it was given is closed, and the
            // file is read only after that.
            FactorFileWriter out(fd, log);
            ASSERT_EQ(WriteSummary(out, p, m, nullptr), 1);
            ASSERT_EQ(out.Flush(), 1);
        }
        vh::CloseFile(fd);
        const std::string text = ReadAll(path);
        const std::string gle = std::string(" MOMENT AND FORCE EQUILIBRIUM: GLE METHOD\r\n") +
                                "      12.5000=X-COOR.     30.0000=Y-COOR.     18.2500=RADIUS " + k.factor +
                                "=F.S.     7=SLIP#\r\n";
        // Heading and row are searched as one string, so the substituted surface has to stand
        // under the GLE heading and not merely somewhere in the summary.
        EXPECT_NE(text.find(gle), std::string::npos) << text;
        EXPECT_NE(
            text.find("      12.5000=X-COOR.     30.0000=Y-COOR.     18.2500=RADIUS      1.300=F.S.     "
                      "7=SLIP#"),
            std::string::npos)
            << "the Janbu row shows its force factor";
    }
}

// A stopped run leaves nothing of its own and the earlier results as they were.
TEST(AnalysisDriver, AStoppedRunLeavesNoResultFilesAndShowsNoMessage) {
    ScratchFolder folder;
    const std::string data = folder.Copy("base.brv", "base.brv");
    // Stands for the results of an earlier run, which a stopped run must not touch.
    std::ofstream(folder.path() + "/base.fac") << "old results";
    RunOutcome out;
    RunAnalysis(data, out, false);
    EXPECT_EQ(out.result, 0);
    EXPECT_TRUE(out.log.shown.empty());
    EXPECT_EQ(ReadAll(folder.path() + "/base.fac"), "old results");
    for (const char* ext : {".frc", ".pro"}) EXPECT_FALSE(fs::exists(folder.path() + "/base" + ext)) << ext;
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
    // The two files are the data file and the old .fac. Any temporary file left by the stopped run
    // would raise the count.
    EXPECT_EQ(files, 2);
}

TEST(AnalysisDriver, ResultFilesAreNamedFromTheFileNameAloneAndWrittenBesideTheDataFile) {
    // A data file path and the .fac path that must be derived from it.
    struct Case {
        const char* data;
        const char* fac;
    };
    // Only the last component of the path loses its extension, whatever its length or letter case.
    // In "/p.q/dam" the dot belongs to the folder, so nothing is cut off.
    const Case cases[] = {{"/p/dam.brv", "/p/dam.fac"},
                          {"/p/x.br", "/p/x.fac"},
                          {"/p.q/dam", "/p.q/dam.fac"},
                          // A name that is all extension: the results beside it, named as its lock is.
                          {"/p/.brv", "/p/.fac"},
                          {"dam.BRV", "dam.fac"}};
    for (const Case& c : cases) EXPECT_EQ(ResultFilePath(c.data, ".fac"), c.fac) << c.data;

    ScratchFolder folder;
    // A data file without an extension in a folder whose name has a dot. Cutting at the last dot
    // of the whole path would turn ".../old.v2/slope" into ".../old" and put the results one
    // folder too high, which the last check rules out.
    const std::string data = folder.Copy("base.brv", "old.v2/slope");
    RunOutcome out;
    RunAnalysis(data, out);
    EXPECT_EQ(out.result, 1);
    EXPECT_TRUE(fs::exists(folder.path() + "/old.v2/slope.fac"));
    EXPECT_FALSE(fs::exists(folder.path() + "/old.fac"));
}

TEST(AnalysisDriver, TopSoilChecks) {
    // The properties of the top soil, and the result, message and no-strength flag that must
    // follow. A message of 0 stands for a case that expects none.
    struct Case {
        const char* name;
        int model;
        float weight, cohesion, phi;
        int result, message;
        bool noStrength;
    };
    // The first two cases refuse the analysis: result 0 and a message. Missing strength does not
    // refuse it: the result is 1 and only the flag is set. In the last case cohesion alone (c = 5,
    // φ = 0) is enough strength to leave the flag clear.
    const Case cases[] = {{"no unit weight", 1, 0, 10, 30, 0, kMessageNoUnitWeight, false},
                          {"bedrock", 4, 20, 0, 0, 0, kMessageBedrockTop, false},
                          {"no strength model", 3, 10, 0, 0, 1, 0, true},
                          {"Mohr-Coulomb without c and phi", 1, 10, 0, 0, 1, 0, true},
                          {"Mohr-Coulomb", 1, 20, 5, 0, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeSolverProblem p;
        p.soils[1].model = c.model;
        // Both weights get the same value, so the "no unit weight" case has zero in each of them.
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

// A run of a fixture whose data file is first edited by text replacements. The default is the plane: one
// straight slip surface falling 1 in 4 from the crest at x = 4 to the face at x = 16, in 4 slices of width
// 3, without pore pressure or seismic load, inside one element whose stresses are σx = 100, σy = 200,
// τxy = −60 everywhere (its .s01). Soil 1: γ = 18, c = 10, φ = 30°.
class FixtureRun {
  public:
    // The edits are applied in order, each to the first match in the text as already edited.
    // Listing kSpreads twice therefore changes two places: the first edit alters the first
    // occurrence, which no longer matches, and the second finds the next one.
    explicit FixtureRun(std::initializer_list<std::pair<const char*, const char*>> edits = {},
                        const char* fixture = "stress_plane") {
        data_ = folder_.Copy(std::string(fixture) + ".brv", "plane.brv");
        // The stress file is optional; it is copied only if the fixture has one, under the name
        // that Run() passes on.
        if (fs::exists(test::SlopeFixture(std::string(fixture) + ".s01")))
            folder_.Copy(std::string(fixture) + ".s01", "plane.s01");
        std::string text = ReadAll(data_);
        for (const auto& [from, to] : edits) {
            const std::size_t at = text.find(from);
            if (at == std::string::npos) {
                // ASSERT macros cannot be used in a constructor, so a missing pattern is recorded
                // as a failure and the remaining edits still go ahead.
                ADD_FAILURE() << "not in the fixture: " << from;
                continue;
            }
            text.replace(at, std::string(from).size(), to);
        }
        std::ofstream(data_, std::ios::binary | std::ios::trunc) << text;
    }
    // Reads the problem from the edited data file and leaves the results in the public `run` and
    // `log`. The caller keeps the flag and the sink, so a sink may clear the flag while the
    // analysis is under way.
    int Run(SlopeProgressSink& progress, const std::atomic<bool>& running) {
        test::UseSolverStrings();
        SlopeSolverProblem problem;
        problem.dataFilePath = data_;
        run.stressFilePath = folder_.path() + "/plane.s01";
        return RunSlopeAnalysis(problem, run, running, progress, log);
    }
    int Run() {
        NoProgress progress;
        const std::atomic<bool> running{true};
        return Run(progress, running);
    }
    // Returns an empty string when the file does not exist; Exists() tells the two apart.
    std::string Result(const char* ext) const { return ReadAll(folder_.path() + "/plane" + ext); }
    bool Exists(const char* ext) const { return fs::exists(folder_.path() + "/plane" + ext); }
    const std::string& data() const { return data_; }

    SlopeRun run;
    MessageLog log;

  private:
    ScratchFolder folder_;
    std::string data_;
};

// The analysis line of the plane fixture, byte for byte as the edits need it. The first number is
// the method, and the tests turn on the probabilistic analysis by changing the last 0 to 1.
constexpr const char* kMethod8 = "     8     1     2 +9.8100e+000     0     0";
constexpr const char* kSoil1 = "     1 +1.8000e+001 +1.0000e+001 +3.0000e+001";
// This row occurs more than once in the fixture, so a test that wants no spread at all replaces it
// twice.
constexpr const char* kSpreads =
    "       +5.0000e-001 +5.0000e-001 +5.0000e-001 +5.0000e-001 +5.0000e-001 +5.0000e-001";
constexpr const char* kNoSpread =
    "       +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000";

constexpr double kDegrees = 3.14159265358979 / 180;

// The plane's geometry by hand.
struct Plane {
    // The ground is level at 10 up to x = 10 and then falls 1 in 2. It meets the base at both ends
    // of the slip: at x = 4 both are 10, at x = 16 both are 7.
    static double Ground(double x) { return x <= 10 ? 10 : 10 - 0.5 * (x - 10); }
    static double Base(double x) { return 11 - 0.25 * x; }
    static double Left(int slice) { return 4 + 3 * slice; }  // slices 0..3
    static double Alpha() { return std::atan(0.25); }
    // The length of a slice's base, 3/cos α or about 3.092; it turns stresses on the plane into
    // forces per slice.
    static double Length() { return 3 / std::cos(Alpha()); }
    // Unit weight times width times the mean of the two edge heights. This is exact because the
    // break of the ground at x = 10 falls on a slice edge. Slice 0 has edge heights 0 and 0.75, so
    // its weight is 18·3·0.75/2 = 20.25; slices 1 and 2 weigh 60.75 each and slice 3 again 20.25.
    static double Weight(int slice) {
        const double l = Left(slice), r = l + 3;
        return 18 * 3 * ((Ground(l) - Base(l)) + (Ground(r) - Base(r))) / 2;
    }
};

// Normal and mobilised shear stress on the plane from the traction σ·n: the shear is the part the ground
// must give against the movement (down the plane, to the right).
void PlaneStresses(double sx, double sy, double txy, double& normal, double& shear) {
    // With tan α = 1/4, σx = 100, σy = 200 and τxy = −60 the results are normal = 2820/17 ≈ 165.88
    // and shear = 1300/17 ≈ 76.47.
    const double a = Plane::Alpha();
    const double nx = std::sin(a), ny = std::cos(a);   // the plane's upward normal
    const double mx = std::cos(a), my = -std::sin(a);  // the direction of movement
    const double tx = sx * nx + txy * ny, ty = txy * nx + sy * ny;
    normal = nx * tx + ny * ty;
    shear = -(mx * tx + my * ty);
}

// A closing "\r\n" adds no empty line, and a last line without one is still returned. The missing
// line end therefore goes unnoticed here and has to be checked by the caller.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// True only if the whole token is a number. A token with text behind its digits, such as
// "1=SLIP#", is left to be compared as a word.
bool Number(const std::string& token, double& value) {
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return !token.empty() && end == token.c_str() + token.size();
}

// The file holds the expected lines byte for byte in everything but the last digits of numbers: each line
// has the expected length and its blanks where they are expected, its words are the expected words and its
// numbers lie within 2e-4 (relative, at least 2e-4 absolute) of the expected values, which are worked out
// by hand where the printed ones come from float arithmetic.
void ExpectLayout(const std::string& file, const std::vector<std::string>& expected) {
    const std::vector<std::string> lines = SplitLines(file);
    // SplitLines would accept a file without its last line end, so that is checked here first.
    ASSERT_EQ(file.substr(file.size() - 2), "\r\n");
    ASSERT_EQ(lines.size(), expected.size()) << file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &a = lines[i], &e = expected[i];
        if (a == e) continue;
        ASSERT_EQ(a.size(), e.size()) << "line " << i + 1 << "\n" << a << "\n" << e;
        std::istringstream as(a), es(e);
        std::string at, et;
        // Equal blank positions mean that both lines have the same number of tokens in the same
        // columns, so the loop below can read them in step.
        for (std::size_t k = 0; k < a.size(); ++k)
            ASSERT_EQ(a[k] == ' ', e[k] == ' ') << "line " << i + 1 << "\n" << a << "\n" << e;
        while (as >> at && es >> et) {
            double x = 0, y = 0;
            if (Number(at, x) && Number(et, y)) {
                // The tolerance grows with the expected value: 0.04 for 200, but 2e-4 for anything
                // up to 1 in size, zero included.
                EXPECT_NEAR(x, y, 2e-4 * std::max(1.0, std::fabs(y))) << "line " << i + 1 << "\n"
                                                                      << a << "\n"
                                                                      << e;
            } else {
                EXPECT_EQ(at, et) << "line " << i + 1;
            }
        }
    }
}

// The lines common to the slice-force files of both method kinds. Centre, radius and slip number
// are taken from the run itself, so for these only the printing is tested; the slice geometry
// comes from the hand-worked Plane.
std::vector<std::string> SliceForceHead(const SlopeRun& run, int method) {
    std::vector<std::string> lines = {
        "Plane through a stress field" + std::string(26, ' '),
        "",
        "12/14/26" + std::string(6, ' '),
        "12:00" + std::string(9, ' '),
        " ",
        " ",
        "     Center_X       Center_Y       Radius         Slip_Surface   Method",
        std::string(78, '='),
        Format("    %14.6e %14.6e %14.6e   %5d   %7d", double(run.critical.centre.x),
               double(run.critical.centre.y), double(run.critical.radius), run.critical.slipNumber, method),
        " ",
        "SL#  X_Left         Y_L_Top        Y_L_Bottom     X_Right        Y_R_Top        Y_R_Bottom     "
        "Mid_Height",
        std::string(108, '=')};
    for (int i = 0; i < 4; ++i) {
        // The middle height is taken at the centre of the slice: for slice 0 at x = 5.5 it is 10 −
        // 9.625 = 0.375.
        const double l = Plane::Left(i), r = l + 3, m = l + 1.5;
        lines.push_back(Format("%3d %14.6e %14.6e %14.6e %14.6e %14.6e %14.6e %14.6e", i + 1, l,
                               Plane::Ground(l), Plane::Base(l), r, Plane::Ground(r), Plane::Base(r),
                               Plane::Ground(m) - Plane::Base(m)));
    }
    return lines;
}

TEST(StressMethodRun, AUniformStressFieldGivesTheClosedFormRatioAndItsSliceForceFile) {
    FixtureRun plane;
    ASSERT_EQ(plane.Run(), 1);
    EXPECT_TRUE(plane.log.shown.empty());
    double normal = 0, shear = 0;
    PlaneStresses(100, 200, -60, normal, shear);
    const double tanPhi = std::tan(30 * kDegrees);
    // In a uniform field each slice has the same ratio of strength to shear, so the factor of the
    // whole surface equals the local one: (165.88·tan 30° + 10)/76.47 ≈ 1.383.
    const double factor = (normal * tanPhi + 10) / shear;
    ASSERT_TRUE(plane.run.validResult);
    EXPECT_NEAR(plane.run.minima.method.moment, factor, 1e-4 * factor);
    EXPECT_NE(plane.Result(".fac").find(Format("      %5.3f=F.S.     1=SLIP#", factor)), std::string::npos)
        << plane.Result(".fac");

    // The expected file is built line by line: the common head, the stresses at each slice base,
    // then the forces. Stresses are printed as they are, while normal force, strength and
    // mobilised shear are multiplied by the base length.
    std::vector<std::string> expected = SliceForceHead(plane.run, 8);
    for (const char* line :
         {" ",
          "SL#  Pore_Water   Alpha        Sigma_X      Sigma_Y      Tau_XY       Pore_Air     Phi_B        "
          "A_Modifier"})
        expected.push_back(line);
    expected.push_back(std::string(107, '='));
    for (int i = 1; i <= 4; ++i)
        expected.push_back(Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", i, 0.0,
                                  Plane::Alpha() / kDegrees, 100.0, 200.0, -60.0, 0.0, 0.0, 1.0));
    expected.push_back(" ");
    expected.push_back(Format("Finite_Element_Method= %6.3f", factor));
    expected.push_back("SL#  Normal       Phi_Angle    Cohesion     Strength     ShearMob     Local S.F.");
    expected.push_back(std::string(81, '='));
    const double beta = Plane::Length();
    for (int i = 1; i <= 4; ++i)
        expected.push_back(Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", i, normal * beta, 30.0,
                                  10.0, (normal * tanPhi + 10) * beta, shear * beta, factor));
    ExpectLayout(plane.Result(".frc"), expected);
    EXPECT_FALSE(plane.Exists(".pro"));
}

// Formats a slice's forces in the columns and signs of the file, where the left side force and the
// right shear are negated. Adding 0.0 turns a negative zero into a plain zero; otherwise a "-"
// would be expected where the file has a blank, and ExpectLayout would fail.
std::string MethodRow(int n, const SliceForceBlock& b) {
    return Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", n, double(b.normal),
                  double(b.shear), double(b.phiAngle), double(b.cohesion), -double(b.eLeft) + 0.0,
                  double(b.xLeft), double(b.eRight), -double(b.xRight) + 0.0);
}

TEST(SliceForceFileOfARun, SpencerWritesTheCriticalSlicesWithTheForcesOfEveryMethod) {
    FixtureRun plane({{kMethod8, "     2     1     2 +9.8100e+000     0     0"}});
    ASSERT_EQ(plane.Run(), 1);
    EXPECT_TRUE(plane.log.shown.empty());
    const SliceForceResults& forces = plane.run.sliceForces;
    ASSERT_EQ(forces.slices.size(), 4u);
    // The slice forces come from a second analysis of the critical surface, which must arrive at
    // the factor the search found.
    EXPECT_NEAR(forces.factors.method.moment, plane.run.minima.method.moment, 1e-4f);

    std::vector<std::string> expected = SliceForceHead(plane.run, 2);
    expected.push_back(" ");
    expected.push_back(
        "SL#  L_Load_X     L_Load_Y     A_Load_X     A_Load_Y     P_Load_X     P_Load_Y     A_Modifier");
    expected.push_back(std::string(94, '='));
    for (int i = 1; i <= 4; ++i)
        expected.push_back(Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", i, 0.0, 0.0, 0.0,
                                  0.0, 0.0, 0.0, 1.0));
    expected.push_back(" ");
    expected.push_back(
        "SL#  Weight       Pore_Water   Alpha        Force Fn.    Seismic_F    Seismic_Y    Pore_Air     "
        "Phi_B ");
    expected.push_back(std::string(107, '='));
    const double alpha = Plane::Alpha(), beta = Plane::Length(), tanPhi = std::tan(30 * kDegrees);
    for (int i = 0; i < 4; ++i)
        expected.push_back(Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", i + 1,
                                  Plane::Weight(i), 0.0, alpha / kDegrees, 1.0, 0.0, 0.0, 0.0, 0.0));
    // The Ordinary method on a plane without water: N = W·cosα and F = Σ(cβ + N·tanφ) / Σ W·sinα; its
    // mobilised shear is signed against the movement.
    double resisting = 0, driving = 0;
    // The slice weights add up to 162, so the resisting sum is 40·3.092 + 162·cos α·tan 30° ≈
    // 214.4, the driving sum is 162·sin α ≈ 39.3, and the factor is about 5.46.
    for (int i = 0; i < 4; ++i) {
        resisting += 10 * beta + Plane::Weight(i) * std::cos(alpha) * tanPhi;
        driving += Plane::Weight(i) * std::sin(alpha);
    }
    const double ordinary = resisting / driving;
    expected.push_back(" ");
    expected.push_back(Format("Ordinary_Method_Fm= %6.3f     Applied_Lambda= %7.4f", ordinary, 0.0));
    expected.push_back("SL#  Normal_M     ShearMob     Phi_Angle    Cohesion");
    expected.push_back(std::string(81, '='));
    for (int i = 0; i < 4; ++i) {
        const double n = Plane::Weight(i) * std::cos(alpha);
        expected.push_back(Format("%3d %12.4e %12.4e %12.4e %12.4e", i + 1, n,
                                  -(10 * beta + n * tanPhi) / ordinary, 30.0, 10.0));
    }
    // The other methods' slice forces are the critical surface's, in the file's columns and signs.
    struct Table {
        std::string factorLine;
        const char* columns;
        SliceForceBlock SliceForceBlocks::*block;
    };
    // Janbu's table shows the force factor under "Normal_F", the others a moment factor under
    // "Normal_M". Only the chosen method has a λ other than the fixed 0 of the simplified ones.
    const Table tables[] = {
        {Format("Bishop_Method_Fm= %6.3f       Applied_Lambda= %7.4f", double(forces.factors.bishop.moment),
                0.0),
         "Normal_M", &SliceForceBlocks::bishop},
        {Format("Janbu_Method_Ff= %6.3f        Applied_Lambda= %7.4f", double(forces.factors.janbu.force),
                0.0),
         "Normal_F", &SliceForceBlocks::janbu},
        {Format("Spencer_Method_Fm= %6.3f      Applied_Lambda= %7.4f", double(forces.factors.method.moment),
                double(forces.lambda)),
         "Normal_M", &SliceForceBlocks::method},
    };
    for (const Table& t : tables) {
        expected.push_back(" ");
        expected.push_back(t.factorLine);
        expected.push_back(
            std::string("SL#  ") + t.columns +
            "     ShearMob     Phi_Angle    Cohesion     SideLeft     ShearLeft    SideRight    "
            "ShearRight");
        expected.push_back(std::string(107, '='));
        for (int i = 0; i < 4; ++i)
            expected.push_back(MethodRow(i + 1, forces.slices[std::size_t(i)].*t.block));
    }
    // The Ordinary table is checked against hand-worked numbers. The other three are built from
    // the forces in memory, so for them this tests the layout, signs and columns of the file and
    // not the solution.
    ExpectLayout(plane.Result(".frc"), expected);
    EXPECT_NEAR(ordinary, forces.factors.ordinary.moment, 1e-4 * ordinary);
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
  public:
    // Keeps the name as a pointer, so it has to outlive the object, and copies the old value
    // because setenv may invalidate the string that getenv returned.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_.empty()) {
            ::unsetenv(name_);
        } else {
            ::setenv(name_, old_.c_str(), 1);
        }
    }

  private:
    const char* name_;
    std::string old_;
};

// What the panel was told, in order; clears `running` when the counter reaches `stopAt` under `caption`.
class RecordingProgress final : public SlopeProgressSink {
  public:
    void SetCounter(int slot, int value) override {
        counters.push_back({slot, value});
        // The caption is stored before the stop test because the same counter slot serves both the
        // slip surfaces and the Monte Carlo trials. The last caption tells which of them is being
        // counted.
        if (slot == kProgressCaption) caption = value;
        if (running && slot == kProgressSlipCounter && caption == stopCaption && value == stopAt)
            running->store(false);
    }
    void SetMethodValue(int slot, float value) override { values.push_back({slot, value}); }
    void ClearMethodValue(int) override {}
    // Marks where the means begin: values recorded from this index on were sent after the heading
    // for trial means.
    void ShowingTrialMeans() override { meansFrom = values.size(); }

    std::vector<std::pair<int, int>> counters;
    std::vector<std::pair<int, float>> values;
    std::size_t meansFrom = 0;
    int caption = 0;
    // Left null, the sink only records and never stops the run.
    std::atomic<bool>* running = nullptr;
    int stopCaption = 0, stopAt = -1;
};

struct ProFile {
    std::vector<std::string> lines;
    std::vector<double> trials;
    // The probability starts at −1, so a file without a summary row cannot pass for one with
    // probability 0.
    double mean = 0, sd = 0, index = 0, probability = -1;
};

// The .pro of a method 8 run: the summary row and the factor of every trial.
ProFile ReadStressMethodPro(const std::string& text) {
    ProFile pro;
    pro.lines = SplitLines(text);
    for (const std::string& line : pro.lines) {
        int n = 0;
        double f = 0;
        // Catches any character behind the factor. A trial row must give exactly two conversions
        // in 16 characters, 5 for the number, a blank and 10 for the factor, so the wider rows of
        // methods with four columns are not taken.
        char tail = 0;
        // Calling rfind with position 0 tests for a prefix only. The label with its padding is 9
        // characters long, so the numbers start at offset 9.
        if (line.rfind("FEM      ", 0) == 0)
            std::sscanf(line.c_str() + 9, "%lf %lf %lf %lf", &pro.mean, &pro.sd, &pro.index,
                        &pro.probability);
        else if (line.size() == 16 && std::sscanf(line.c_str(), "%5d %10lf%c", &n, &f, &tail) == 2)
            pro.trials.push_back(f);
    }
    return pro;
}

TEST(ProbabilisticRun, AFixedSeedRepeatsTheTrialsOfANormallyDistributedCohesion) {
    // c = 20 with SD 8 and φ = 20° on the plane: the stress method's factor is linear in c,
    // F = (σn·tanφ + c) / τ, so its mean is F(20) and its SD 8/τ.
    const ScopedVariable seed(kSeedVariable, "4711");
    // Builds the same problem anew for each run: probabilistic analysis on, 400 trials instead of
    // 20, c = 20 and φ = 20°. The first spread row gets SD 8 for the cohesion and the second none.
    // The object is returned as a temporary and so built directly in the caller's variable, which
    // matters because it owns its folder.
    auto probabilistic = [] {
        return FixtureRun({{kMethod8, "     8     1     2 +9.8100e+000     0     1"},
                           {"     4 +1.0000e-003    20", "     4 +1.0000e-003   400"},
                           {kSoil1, "     1 +1.8000e+001 +2.0000e+001 +2.0000e+001"},
                           {kSpreads,
                            "       +0.0000e+000 +8.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 "
                            "+0.0000e+000"},
                           {kSpreads, kNoSpread}});
    };
    FixtureRun plane = probabilistic();
    RecordingProgress progress;
    const std::atomic<bool> running{true};
    ASSERT_EQ(plane.Run(progress, running), 1);
    EXPECT_TRUE(plane.log.shown.empty());
    const std::string text = plane.Result(".pro");
    const ProFile pro = ReadStressMethodPro(text);
    // Guards the fixed indices used below: 8 head lines, the summary, a blank, the trial heading
    // and its rule.
    ASSERT_GE(pro.lines.size(), 12u) << text;
    const std::vector<std::string> head = {"Plane through a stress field" + std::string(26, ' '),
                                           "",
                                           "12/14/26" + std::string(6, ' '),
                                           "12:00" + std::string(9, ' '),
                                           " ",
                                           " ",
                                           "Method     Mean_FOS   SD_FOS     R_Index    F_Prob",
                                           std::string(51, '=')};
    EXPECT_EQ(std::vector<std::string>(pro.lines.begin(), pro.lines.begin() + 8), head);
    EXPECT_EQ(pro.lines[8],
              Format("FEM      %7.3f %10.3f %10.3f %12.5f", pro.mean, pro.sd, pro.index, pro.probability));
    EXPECT_EQ(pro.lines[9], " ");
    EXPECT_EQ(pro.lines[10], "Trial #    FEM");
    EXPECT_EQ(pro.lines[11], std::string(18, '='));
    ASSERT_EQ(pro.trials.size(), 400u);
    // 12 lines before the trials and 400 trials, with trial t at index 11 + t and nothing after
    // the last one.
    ASSERT_EQ(pro.lines.size(), 412u);
    for (int t = 1; t <= 400; ++t)
        EXPECT_EQ(pro.lines[std::size_t(11 + t)], Format("%5d %10.3f", t, pro.trials[std::size_t(t - 1)]));

    double normal = 0, shear = 0;
    PlaneStresses(100, 200, -60, normal, shear);
    const double tanPhi = std::tan(20 * kDegrees);
    // By hand the mean is about 1.051 and the SD 8/76.47 ≈ 0.105.
    const double mean = (normal * tanPhi + 20) / shear, sd = 8 / shear, n = 400;
    // Allows three standard errors, 3·0.105/20 ≈ 0.016, plus half of the last printed digit. The
    // SD below is checked the same way with its own standard error, sd/√(2n).
    EXPECT_NEAR(pro.mean, mean, 3 * sd / std::sqrt(n) + 5e-4);
    EXPECT_NEAR(pro.sd, sd, 3 * sd / std::sqrt(2 * n) + 5e-4);
    // With c held at 0 the factor is 165.88·tan 20°/76.47 ≈ 0.79, so no trial may fall below that.
    for (double f : pro.trials) EXPECT_GE(f, normal * tanPhi / shear - 5e-4);  // c is never below 0
    // The probability of failure is that of the normal distribution of the trials' own mean and SD (read
    // here to three decimals, which moves it by up to some 2e-3).
    const double z = (1 - pro.mean) / pro.sd;
    // 0.5·erfc(−z/√2) is the normal distribution function at z, the share of factors below 1; for
    // the hand-worked mean and SD it is about 0.31.
    EXPECT_NEAR(pro.probability, 0.5 * std::erfc(-z / std::sqrt(2.0)), 3e-3);
    EXPECT_NEAR(pro.index, (pro.mean - 1) / pro.sd, 0.01);

    // The panel counted the trials and then showed their mean under its own heading.
    const std::vector<std::pair<int, int>> start = {
        {kProgressCaption, kCaptionMonteCarloTrials}, {kProgressSlipCounter, 0}, {kProgressSlipTotal, 400}};
    // The caption, the zeroed counter and the total must arrive next to each other in this order,
    // though other counters of the search may come before them.
    const auto at =
        std::search(progress.counters.begin(), progress.counters.end(), start.begin(), start.end());
    ASSERT_NE(at, progress.counters.end());
    EXPECT_EQ(progress.counters.back(), std::make_pair(kProgressSlipCounter, 400));
    // Exactly one value follows the switch to trial means, since the stress method shows a single
    // factor.
    ASSERT_EQ(progress.meansFrom + 1, progress.values.size());
    EXPECT_EQ(progress.values.back().first, 15);
    EXPECT_NEAR(progress.values.back().second, pro.mean, 5e-4);

    // The same seed gives the same file; another seed other trials.
    FixtureRun again = probabilistic();
    // Runs while the first seed is still set, so the two .pro files must agree to the byte.
    ASSERT_EQ(again.Run(), 1);
    EXPECT_EQ(again.Result(".pro"), text);
    // Hides the first seed until the end of the test. Objects are destroyed in reverse order, so
    // this one puts "4711" back before the outer one restores what was there at the start.
    const ScopedVariable other(kSeedVariable, "4712");
    FixtureRun third = probabilistic();
    ASSERT_EQ(third.Run(), 1);
    EXPECT_NE(ReadStressMethodPro(third.Result(".pro")).trials, pro.trials);
}

TEST(ProbabilisticRun, WithoutSpreadEveryTrialRepeatsTheSearchAndTheProbabilityIsZeroOrOne) {
    constexpr const char* kStressMethod = "     8     1     2 +9.8100e+000     0     1";
    constexpr const char* kSpencer = "     2     1     2 +9.8100e+000     0     1";
    // With c = 0 and φ = 10° the stress method gives 165.88·tan 10°/76.47 ≈ 0.38, well below 1;
    // with the fixture's own soil it gives about 1.38.
    constexpr const char* kWeakSoil = "     1 +1.8000e+001 +0.0000e+000 +1.0000e+001";
    struct Case {
        const char* name;
        const char* analysis;
        const char* soil;
        const char* label;
        const char* probability;
    };
    const Case cases[] = {
        {"stress method, F > 1", kStressMethod, kSoil1, "FEM      ", "0.00000"},
        {"stress method, F < 1", kStressMethod, kWeakSoil, "FEM      ", "1.00000"},
        {"Spencer, F > 1", kSpencer, kSoil1, "Spencer  ", "0.00000"},
        {"Spencer, F < 1", kSpencer, kWeakSoil, "Spencer  ", "1.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switches the probabilistic analysis on with 5 trials and sets both spread rows to zero,
        // so each trial must reproduce the factor of the search.
        FixtureRun plane({{kMethod8, c.analysis},
                          {"     4 +1.0000e-003    20", "     4 +1.0000e-003     5"},
                          {kSoil1, c.soil},
                          {kSpreads, kNoSpread},
                          {kSpreads, kNoSpread}});
        ASSERT_EQ(plane.Run(), 1);
        EXPECT_TRUE(plane.log.shown.empty());
        const MethodMinima& m = plane.run.minima;
        // Compares pointers, not text. This works because the table takes its entries from these
        // same constants; a literal typed into the table would need a string comparison.
        const bool stress = c.analysis == kStressMethod;
        // A stress-method trial prints one factor. The other methods print four, with Ordinary,
        // Bishop and Janbu's force factor before the chosen one.
        std::string row = Format("%10.3f", double(m.method.moment));
        if (!stress)
            row = Format("%10.3f %10.3f %10.3f ", double(m.ordinary.moment), double(m.bishop.moment),
                         double(m.janbu.force)) +
                  row;
        const std::vector<std::string> lines = SplitLines(plane.Result(".pro"));
        ASSERT_GE(lines.size(), 5u);
        // The trials are the last 5 lines: t = 1 is read from index size − 5 and t = 5 from the
        // last line.
        for (int t = 1; t <= 5; ++t)
            EXPECT_EQ(lines[lines.size() - 6 + std::size_t(t)], Format("%5d ", t) + row);
        // With an SD of 0 the reliability index is printed as 0.000, and the probability depends
        // only on which side of 1 the factor lies.
        const std::string summary =
            Format("%s%7.3f      0.000      0.000      %s", c.label, double(m.method.moment), c.probability);
        EXPECT_NE(std::find(lines.begin(), lines.end(), summary), lines.end()) << plane.Result(".pro");
    }
}

TEST(ProbabilisticRun, ASpreadOfThePoreWaterHeadReachesTheSliceBases) {
    // Without pore pressure of its own the plane takes a trial's head offset h as u = h·γw where h > 0;
    // where h < 0 the suction adds nothing (φb = 0). So no trial is above the factor without water and
    // some lie below it.
    FixtureRun plane({{kMethod8, "     8     1     2 +9.8100e+000     0     1"},
                      {" PORU           2 +0.0000e+000", " PORU           2 +1.0000e+000"},
                      {kSpreads, kNoSpread},
                      {kSpreads, kNoSpread}});
    ASSERT_EQ(plane.Run(), 1);
    const ProFile pro = ReadStressMethodPro(plane.Result(".pro"));
    ASSERT_EQ(pro.trials.size(), 20u);
    // The search itself runs without a head offset, so its factor is the dry one and the upper
    // limit for the trials.
    const double dry = plane.run.minima.method.moment;
    int wetter = 0;
    for (double f : pro.trials) {
        EXPECT_LE(f, dry + 5e-4);
        // With γw = 9.81 a head of 1 lowers the factor by 9.81·tan 30°/76.47 ≈ 0.074. The
        // threshold of 0.01 thus needs a head of about 0.14, far beyond the rounding of the
        // printed factors.
        wetter += f < dry - 0.01;
    }
    EXPECT_GT(wetter, 0);
}

TEST(ProbabilisticRun, GleTrialsTakeTheWholeLambdaList) {
    // The critical surface is analysed again at the λ of its minimum alone; a trial without spread finds
    // that minimum again where the curves of the whole list cross.
    FixtureRun run(
        {{"     1     2     1 +9.8100e+000     0     0", "     4     2     1 +9.8100e+000     0     1"},
         {"    30 +1.0000e-003  1000", "    30 +1.0000e-003     2"},
         {" -1.2500e+000 -1.0000e+000 -7.5000e-001 -5.0000e-001 -2.5000e-001 +0.0000e+000",
          " +0.0000e+000 +2.5000e-001 +5.0000e-001 +7.5000e-001 +1.0000e+000 +1.2500e+000"},
         {kSpreads, kNoSpread},
         {kSpreads, kNoSpread}},
        "base");
    ASSERT_EQ(run.Run(), 1);
    EXPECT_TRUE(run.log.shown.empty());
    const MethodMinima& m = run.run.minima;
    // A code in place of the factor would mean that the curves did not cross, and the comparison
    // with the trials would then show nothing.
    ASSERT_LT(m.method.moment, 990);
    const std::string row = Format("%10.3f %10.3f %10.3f %10.3f", double(m.ordinary.moment),
                                   double(m.bishop.moment), double(m.janbu.force), double(m.method.moment));
    const std::vector<std::string> lines = SplitLines(run.Result(".pro"));
    ASSERT_GE(lines.size(), 2u);
    // There are just two trials, so they fill the last two lines, and each must repeat the four
    // factors of the search.
    EXPECT_EQ(lines[lines.size() - 2], "    1 " + row);
    EXPECT_EQ(lines.back(), "    2 " + row);
}

// A run stopped during the search leaves the earlier results as they were; one stopped during the trials
// leaves the search's new results, and no probability file beside them.
TEST(AnalysisDriver, AStopLeavesNoResultFileOfTheRunAndTheTrialsOnlyTheirOwn) {
    // The caption and counter value at which the run is stopped, and whether the new .fac and .frc
    // are then expected to stay.
    struct Case {
        const char* name;
        int caption, stopAt;
        bool searchResultsStay;
    };
    const Case cases[] = {{"during the search", kCaptionSlipSurfaces, 1, false},
                          {"during the trials", kCaptionMonteCarloTrials, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureRun plane({{kMethod8, "     8     1     2 +9.8100e+000     0     1"}});
        // Puts old results of each kind beside the data file, whose path is cut by the 4
        // characters of ".brv".
        for (const char* ext : {".fac", ".frc", ".pro"})
            std::ofstream(plane.data().substr(0, plane.data().size() - 4) + ext) << "old results";
        std::atomic<bool> running{true};
        RecordingProgress progress;
        progress.running = &running;
        progress.stopCaption = c.caption;
        progress.stopAt = c.stopAt;
        // The result is 0 for both stops, even when the search has finished and its files are
        // kept; `probabilisticFailed` tells the two apart.
        EXPECT_EQ(plane.Run(progress, running), 0);
        EXPECT_TRUE(plane.log.shown.empty());
        EXPECT_EQ(plane.run.probabilisticFailed, c.searchResultsStay);
        // An old .pro stays only if the search was stopped. Once new search results are in place
        // it would belong to a different run, so it has to be gone.
        EXPECT_EQ(plane.Exists(".pro"), !c.searchResultsStay);
        if (c.searchResultsStay) {
            EXPECT_NE(plane.Result(".fac").find("NORMAL TERMINATION"), std::string::npos);
            EXPECT_NE(plane.Result(".frc").find("Finite_Element_Method="), std::string::npos);
        } else {
            for (const char* ext : {".fac", ".frc", ".pro"})
                EXPECT_EQ(plane.Result(ext), "old results") << ext;
        }
        // Nothing is left of the temporary files.
        int files = 0;
        for ([[maybe_unused]] const auto& entry :
             fs::directory_iterator(fs::path(plane.data()).parent_path()))
            ++files;
        // Data file, stress file, .fac and .frc make 4; after a stop during the search the old
        // .pro is the fifth.
        EXPECT_EQ(files, c.searchResultsStay ? 4 : 5);
    }
}

}  // namespace
}  // namespace vh::slope
