// The initial-condition files a run starts from, read into the run's arrays at Start: each kind placed by
// its element and point (or node) numbers, files of another mesh refused, and the needs of the problem's
// materials and loads checked before anything is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_initial_conditions.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// The columns in this file share these numbers, so the files saved by one run suit another run
// with the same number of rows. In a confined column with this Poisson's ratio the horizontal
// stress is 0.3 / 0.7 = 0.43 of the vertical.
constexpr float kColumnWeight = 20, kColumnModulus = 1e4f, kColumnPoisson = 0.3f;

// A column of `rows` four-node elements of four points under its weight, set up for a run at `startStep`.
class ColumnRun : public StressTestRun {
  public:
    explicit ColumnRun(int rows, const std::string& name = "column", int startStep = 1) {
        problem.dataFilePath = folder + "/" + name + ".stv";
        problem.materials = {ElasticMaterial(kColumnModulus, kColumnPoisson, kColumnWeight)};
        // Two steps, so that a run set to start at step 2 has a step left to solve after the one
        // whose files it reads.
        problem.timeSteps = {{1, 1, 1}, {1, 2, 1}};
        problem.unitWeightWater = 10;
        BuildColumn(problem, rows, false, 4);
        run.startStep = startStep;
    }
    // Fills work.layout, which ReadFiles and the tests' own point indexing depend on, so it has to
    // come first. The tests make their changes to the problem before calling it.
    int Start() { return PrepareStressStart(job, work.layout); }
    // Returns 1 when the initial state is accepted and 0 when it is refused, with the reason left
    // in MessageIds(). The origin of the pore pressures comes back through `source`.
    int ReadFiles(const StressInitialConditionFiles& files) {
        return ReadStressInitialConditions(job, work, files, source);
    }
    // Cuts the three letters of the extension and keeps the dot: ".../column.stv" gives
    // ".../column.", ready for "d01" or "din" to be appended. The data file's extension must
    // therefore stay three letters long.
    std::string Base() const { return problem.dataFilePath.substr(0, problem.dataFilePath.size() - 3); }
    // The same object goes through Start, ReadFiles and RunStressAnalysis, so the solve sees the
    // layout and the initial files that the earlier calls recorded in it.
    StressRunWork work;
    StressInitialPorePressure source = StressInitialPorePressure::None;
};

// The result files of step 1 of a column of `rows` elements solved in `folder`.
std::string SolvedColumnBase(int rows, const std::string& name) {
    ColumnRun t(rows, name);
    // A single step is enough, since only the files ending in 01 are wanted.
    t.problem.timeSteps = {{1, 1, 1}};
    EXPECT_EQ(t.Start(), 1);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a string. After a failed solve the code carries on, and copying a
    // file that was never written throws.
    EXPECT_EQ(RunStressAnalysis(t.job, t.work), 1) << testing::PrintToString(t.MessageIds());
    // The files outlive the run's own folder.
    const std::string keep = testing::TempDir() + "initial_" + name + "_" + std::to_string(rows);
    // Two tests ask for the same name and row count and so share this folder. Creating it again is
    // harmless, and the copies below replace those already there.
    std::filesystem::create_directories(keep);
    for (const char* ext : {"d01", "s01", "e01", "l01", "u01"})
        std::filesystem::copy_file(t.Base() + ext, keep + "/" + name + "." + ext,
                                   std::filesystem::copy_options::overwrite_existing);
    return keep + "/" + name + ".";
}

// `path` with its lines after the rule passed through `edit` (one row in, any rows out).
std::string Edited(const std::string& path, const std::string& to,
                   const std::function<std::vector<std::string>(int, const std::string&)>& edit) {
    // Header lines up to and including the rule are copied unchanged; `edit` sees only what
    // follows it. Each line is written back with its CR LF ending.
    const std::vector<std::string> lines = CrLfLines(FileText(path));
    std::string text;
    bool rows = false;
    int row = 0;
    for (const std::string& line : lines) {
        if (!rows) {
            text += line + "\r\n";
            // rfind with position 0 is a test for a prefix, so a rule of any greater length
            // matches too.
            rows = line.rfind("==============", 0) == 0;
            continue;
        }
        // Rows count from 0 after the rule, and the count also advances for a row that `edit`
        // drops. Blank lines are passed to `edit` as well, so an edit that works by position or in
        // groups has to allow for them.
        for (const std::string& out : edit(row++, line)) text += out + "\r\n";
    }
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed to a reader. Binary mode keeps CR LF from being translated again on Windows.
    std::ofstream(to, std::ios::binary) << text;
    return to;
}

// Writes the rows in the order given and checks nothing, which lets a case hand over nodes out of
// order or repeated.
std::string HeadFile(const std::string& path, const std::vector<std::pair<int, double>>& rows) {
    std::string text =
        "Heads\r\n\r\n\r\n\r\n  1 +0.000000E+000\r\n\r\n Node    Head\r\n" + std::string(60, '=') + "\r\n";
    char line[80];
    for (const auto& [node, head] : rows) {
        // A row takes 5 + 3 * 14 characters for its numbers, 4 spaces and the line end, 53 in all,
        // well inside the buffer of 80. Only the first of the three values carries the head; the
        // other two are zero.
        std::snprintf(line, sizeof line, "%5d %+14.6E %+14.6E %+14.6E \r\n", node, head, 0.0, 0.0);
        text += line;
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

// Two solved columns supply the files: one of the same mesh as the runs under test, and one with
// an extra element. Each case names or edits some of them, and an accepted case is then checked
// against the arrays it filled.
TEST(StressInitialConditionsTest, EachKindIsPlacedByItsNumbersAndFilesOfAnotherMeshAreRefused) {
    const std::string own = SolvedColumnBase(2, "column");
    const std::string larger = SolvedColumnBase(3, "tall");
    // Started only to learn the node count, which the head-file cases need to name each node of
    // the mesh.
    ColumnRun probe(2);
    ASSERT_EQ(probe.Start(), 1);
    const int nodes = probe.problem.NodeCount();

    struct Case {
        const char* name;
        // A function and not a ready value, because the edited files are written into the folder
        // of the case's own run, which exists only once the loop below has made that run.
        std::function<StressInitialConditionFiles(const std::string& folder)> files;
        // An empty list means that the files are accepted; the expected return value is derived
        // from it.
        std::vector<int> messages;
    } const cases[] = {
        {"a saved step's five files",
         [&](const std::string&) {
             // The members are filled by position: the d, s, e, l and u files, then the head file.
             // A name in the wrong place would be read as another kind.
             return StressInitialConditionFiles{own + "d01", own + "s01", own + "e01",
                                                own + "l01", own + "u01", ""};
         },
         {}},
        {"stress rows in another point order",
         [&](const std::string& folder) {
             // Each element's four rows reversed.
             std::vector<std::string> held;
             return StressInitialConditionFiles{"",
                                                Edited(own + "s01", folder + "/reversed.s01",
                                                       [&](int, const std::string& line) {
                                                           // A blank line is passed on at once, so that it is
                                                           // not counted among an element's four rows.
                                                           if (line.empty())
                                                               return std::vector<std::string>{line};
                                                           // Inserting at the front does the reversal: rows 1,
                                                           // 2, 3, 4 are held as 4, 3, 2, 1. Nothing is written
                                                           // until the fourth arrives, then the group goes out
                                                           // together and the holder is emptied for the next
                                                           // element.
                                                           held.insert(held.begin(), line);
                                                           if (held.size() < 4)
                                                               return std::vector<std::string>{};
                                                           std::vector<std::string> out = held;
                                                           held.clear();
                                                           return out;
                                                       }),
                                                "",
                                                "",
                                                "",
                                                ""};
         },
         {}},
        {"a stress file of a larger mesh",
         [&](const std::string&) { return StressInitialConditionFiles{"", larger + "s01", "", "", "", ""}; },
         {kMsgInitialFileMismatch}},
        {"a point named twice",
         [&](const std::string& folder) {
             return StressInitialConditionFiles{"",
                                                "",
                                                Edited(own + "e01", folder + "/twice.e01",
                                                       [](int row, const std::string& line) {
                                                           std::string out = line;
                                                           // Characters 5 to 9 of the second row hold the point
                                                           // number. Point 1 of the element is now named twice
                                                           // and point 2 not at all, while the number of rows
                                                           // still fits the mesh, so counting rows cannot
                                                           // reveal it.
                                                           if (row == 1) out.replace(5, 5, "    1");
                                                           return std::vector<std::string>{out};
                                                       }),
                                                "",
                                                "",
                                                ""};
         },
         {kMsgInitialFileMismatch}},
        {"an element-state row without its model",
         [&](const std::string& folder) {
             return StressInitialConditionFiles{"",
                                                "",
                                                "",
                                                Edited(own + "l01", folder + "/short.l01",
                                                       [](int row, const std::string& line) {
                                                           std::string out = line;
                                                           // Removing the five characters of one field also
                                                           // moves the rest of the third row five places to the
                                                           // left.
                                                           if (row == 2) out.erase(10, 5);
                                                           return std::vector<std::string>{out};
                                                       }),
                                                "",
                                                ""};
         },
         {2247}},
        {"node rows 1, 2, 4",
         [&](const std::string& folder) {
             return StressInitialConditionFiles{Edited(own + "d01", folder + "/gap.d01",
                                                       [](int row, const std::string& line) {
                                                           // Row 2 counts from 0, so it is node 3 that is
                                                           // dropped.
                                                           return row == 2 ? std::vector<std::string>{}
                                                                           : std::vector<std::string>{line};
                                                       }),
                                                "",
                                                "",
                                                "",
                                                "",
                                                ""};
         },
         {2245}},
        {"a head file with node 5 before 3",
         [&](const std::string& folder) {
             std::vector<std::pair<int, double>> rows;
             // The nodes run from the last down to 1, all with the same head, so the rows are
             // complete and only their order is unusual.
             for (int n = nodes; n >= 1; --n) rows.push_back({n, 4.0});
             return StressInitialConditionFiles{"", "", "", "", "", HeadFile(folder + "/heads.h01", rows)};
         },
         {}},
        {"a head file naming node 5 twice",
         [&](const std::string& folder) {
             std::vector<std::pair<int, double>> rows;
             // Node 3's row is renamed 5, giving 1, 2, 5, 4, 5 and so on: one node repeated and
             // one missing, with the row count unchanged.
             for (int n = 1; n <= nodes; ++n) rows.push_back({n == 3 ? 5 : n, 4.0});
             return StressInitialConditionFiles{"", "", "", "", "", HeadFile(folder + "/twice.h01", rows)};
         },
         {2240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run for each case, so no message or array value carries over from the case
        // before.
        ColumnRun t(2, "column", 2);
        ASSERT_EQ(t.Start(), 1);
        const int result = t.ReadFiles(c.files(t.folder));
        EXPECT_EQ(result, c.messages.empty() ? 1 : 0);
        EXPECT_EQ(t.MessageIds(), c.messages);
        if (!c.messages.empty()) continue;
        const StressPointArrays& a = t.run.points;
        // The extra checks are chosen by words in the case's name, so renaming a case can silently
        // switch them off. The refused stress file also has the word in its name but has already
        // left the loop.
        if (std::string(c.name).find("stress") != std::string::npos) {
            // Every point holds its own row: the column's stress grows downwards within each element.
            const std::vector<std::string> rows = ResultRows(own + "s01");
            for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
                vh::framework::PointTensorRow row;
                ASSERT_TRUE(vh::framework::ParsePointTensorRow(rows[i].c_str(), row));
                // The place comes from the row's own element and point numbers, not from its
                // position in the file: with four points to an element, element 2 point 3 is 4 + 2
                // = 6, and its vertical stress is at 4 * 6 + 1 = 25.
                const std::size_t p =
                    static_cast<std::size_t>(t.work.layout.firstGaussPoint[row.element - 1] + row.point - 1);
                EXPECT_FLOAT_EQ(a.stress[4 * p + 1], row.y) << i;
                EXPECT_GT(a.maxPrincipalDifference[p], 0) << i;
            }
        }
        if (std::string(c.name).find("head") != std::string::npos) {
            EXPECT_EQ(t.source, StressInitialPorePressure::Heads);
            EXPECT_EQ(t.work.initialFiles.porePressureSource, StressInitialPorePressure::Heads);
            // A head of 4 over the column's points: (4 - y) gamma_w at each.
            for (float u : a.porePressure) EXPECT_GT(u, -20.0f - 1e-3f);
            // Catches an array left at zero, which the bound above would let through.
            EXPECT_NE(a.porePressure[0], 0.0f);
        }
        // Files of another problem (the same mesh in another folder) become this run's initial state.
        if (std::string(c.name) == "a saved step's five files") {
            // The source files lie in another folder, so what is found under this run's own name
            // was written by this run.
            for (const char* ext : {"din", "sin", "ein", "uin", "lin"}) {
                EXPECT_TRUE(std::filesystem::exists(t.Base() + ext)) << ext;
            }
        }
    }
}

// A run of the same mesh without members (an in-situ run leaves them out) heads their section and writes
// no row: a problem with a member starts from its files with the member unloaded. A member row that cannot
// be read is still refused.
TEST(StressInitialConditionsTest, MembersStartUnloadedFromTheFilesOfARunThatHadNone) {
    const std::string own = SolvedColumnBase(2, "column");
    // Makes sure the file really has the section's heading; without it the test would not cover a
    // section that is headed but empty.
    ASSERT_NE(FileText(own + "d01").find("STRUCTURAL ELEMENTS"), std::string::npos);
    const auto withMember = [](ColumnRun& t) {
        StressSolverBeam member;
        member.node1 = 3;  // the left side of the lower element, counter-clockwise
        member.node2 = 1;
        member.element1 = 1;
        member.kind = kBendingMember;
        member.ea = 1e6f;
        member.ei = 1e4f;
        member.length = 1;
        t.problem.beams = {member};
    };
    ColumnRun t(2, "column", 2);
    withMember(t);
    ASSERT_EQ(t.Start(), 1);
    EXPECT_EQ(t.ReadFiles({own + "d01", "", "", "", "", ""}), 1);
    EXPECT_TRUE(t.MessageIds().empty()) << testing::PrintToString(t.MessageIds());
    for (const float force : t.problem.beams[0].axialForce) EXPECT_EQ(force, 0.0f);

    ColumnRun refused(2, "column", 2);
    withMember(refused);
    const std::string cut = refused.folder + "/damaged.d01";
    // The broken row goes into a copy, as the solved file is shared. It ends in a word instead of
    // numbers, so it cannot pass as a member's row.
    std::ofstream(cut, std::ios::binary) << FileText(own + "d01") << "    1     3 +1.0000E+000 none\r\n";
    ASSERT_EQ(refused.Start(), 1);
    EXPECT_EQ(refused.ReadFiles({cut, "", "", "", "", ""}), 0);
    EXPECT_EQ(refused.MessageIds(), std::vector<int>{2245});
}

// No file is named in any of these runs, so the outcome depends on the problem alone: three are
// refused for lack of initial values, one is served by its water table and one needs nothing.
TEST(StressInitialConditionsTest, TheProblemsNeedsAreCheckedBeforeAnyFileAndAWaterTableAloneIsOneSource) {
    struct Case {
        const char* name;
        std::function<void(ColumnRun&)> change;
        int message;
    } const cases[] = {
        {"Cam-Clay without stresses", [](ColumnRun& t) { t.problem.materials[0].model = kCamClay; }, 2205},
        {"an excavation without stresses", [](ColumnRun& t) { t.problem.elements.back().fillStep = -2; },
         kMsgExcavationNeedsStresses},
        {"effective undrained parameters without pore pressures",
         [](ColumnRun& t) { t.problem.effectiveParameterMode = 3; }, kMsgUndrainedNeedsPwpAndStresses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnRun t(2, "column", 2);
        c.change(t);
        // Start must accept the changed problem, which shows that the refusal comes from
        // ReadFiles.
        ASSERT_EQ(t.Start(), 1) << testing::PrintToString(t.MessageIds());
        EXPECT_EQ(t.ReadFiles({}), 0);
        EXPECT_EQ(t.MessageIds(), std::vector<int>{c.message});
    }

    ColumnRun t(2);
    // A level table at y = 1, half way up the column of two elements.
    t.problem.waterTable = {{0, 1}, {1, 1}};
    ASSERT_EQ(t.Start(), 1);
    ASSERT_EQ(t.ReadFiles({}), 1) << testing::PrintToString(t.MessageIds());
    EXPECT_EQ(t.source, StressInitialPorePressure::WaterTable);
    for (const char* ext : {"din", "sin", "ein", "uin", "lin"})
        EXPECT_TRUE(std::filesystem::exists(t.Base() + ext)) << ext;
    // The run's progress list says where its pore pressures came from, once.
    ASSERT_EQ(RunStressAnalysis(t.job, t.work), 1) << testing::PrintToString(t.MessageIds());
    // Comparing the whole list also catches a repeat, as would appear if the notice were given at
    // each of the two steps.
    EXPECT_EQ(t.channel.notices, std::vector<int>{kMsgInitialPwpFromWaterTable});

    // Nothing named and no water table: nothing read, nothing written here, nothing said.
    ColumnRun plain(2, "plain");
    ASSERT_EQ(plain.Start(), 1);
    EXPECT_EQ(plain.ReadFiles({}), 1);
    EXPECT_FALSE(std::filesystem::exists(plain.Base() + "din"));
    ASSERT_EQ(RunStressAnalysis(plain.job, plain.work), 1);
    EXPECT_TRUE(plain.channel.notices.empty());
}

}  // namespace vh::stress::test
