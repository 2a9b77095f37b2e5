// The solver's strict reader of the thermal data file: what it takes from a file the DEFINE program
// wrote, and the message each kind of damaged or foreign file gets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "tests/thermal/solve/thermal_test_problem.h"
#include "thermal/solve/thermal_messages.h"

namespace vh::thermal::test {

namespace {

// Two elements of a strip, a transient problem with three steps.
KldProblem SmallProblem() {
    KldProblem kld;
    // The third value is the latent heat and the fifth, -0.5, the phase-change temperature. It
    // differs from 0 and from the initial 4, so a node that falls back on it can be told apart.
    kld.analysis = {kTransient, kTwoDimensional, 3.34e8f, 1, -0.5f, 0};
    kld.converge = {25, 0.1f, 3};
    // Each row is a step's length and the time elapsed at its end, so the second value is the
    // running sum of the first: 1, 1 + 1 = 2, 2 + 2 = 4.
    kld.steps = {{1.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 4.0f}};
    // Nodes are numbered column by column, two to a column: 1 and 2 at x = 0, 3 and 4 at x = 1, 5
    // and 6 at x = 2. Element 2 lists its nodes as 6, 4, 3, 5.
    kld.MeshStrip({0.0f, 1.0f, 2.0f}, 1.0f, 4.0f);
    kld.materials = {{1, 1, 1.9e6f, 2.5e6f, 0.3f}};
    kld.conductivity = {{{-10.0f, 2.0f}, {10.0f, 1.5f}}};
    kld.unfrozen = {{{-1.0f, 0.0f}, {0.0f, 1.0f}}};
    kld.FixColumn(0, -10.0f);
    // The one heat-flux edge joins nodes 5 and 6 on element 2; the edge cases below rely on its
    // row.
    kld.FluxOnEnd(2, 0.0f);
    return kld;
}

// Changes the first occurrence only, so `from` must be long enough to pick out the intended row.
// Text that is not found fails the test, which keeps a case from running on an undamaged file.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Gives the text from the first match up to, but without, its CR LF. The match must exist: substr
// throws on npos.
std::string Row(const std::string& text, const std::string& startingWith) {
    const std::size_t at = text.find(startingWith);
    return text.substr(at, text.find("\r\n", at) - at);
}

TEST(ThermalDataReaderTest, ReadsTheFileUpToQBoundaryIntoTheSolverTables) {
    std::string text = SmallProblem().Text();
    // A node without an initial condition starts at the phase-change temperature.
    ThermalNodeRow node = SmallProblem().nodes[5];
    // The row is formatted before initialType changes, because this old text is what the
    // replacement searches for.
    const std::string before = FormatThermalNode(node);
    node.initialType = 0;
    Replace(text, before, FormatThermalNode(node));
    // A TIME row without its save flag is saved; one with flag 2 keeps it.
    Replace(text, FormatThermalTimeRow({2, 1.0f, 2.0f, 1}), "     2 +1.0000E+000 +2.0000E+000");
    Replace(text, FormatThermalTimeRow({3, 2.0f, 4.0f, 1}), FormatThermalTimeRow({3, 2.0f, 4.0f, 2}));
    // Nothing after qBOUNDARY is looked at, and the product word is not compared.
    text += " MATLCOLOR junk\r\n";
    Replace(text, "KALDOR 4.23", "OTHER 4.23");
    ThermalTestRun run;
    ASSERT_EQ(run.Read(text), 1) << (run.channel.messages.empty() ? "" : run.channel.messages[0].second);
    const ThermalProblem& p = run.problem;
    EXPECT_EQ(p.title, "Test problem");
    EXPECT_EQ(p.analysisKind, kTransient);
    EXPECT_FLOAT_EQ(p.latentHeat, 3.34e8f);
    EXPECT_EQ(p.phaseRegionLimit, 3);
    ASSERT_EQ(p.timeSteps.size(), 3u);
    EXPECT_EQ(p.timeSteps[1].saveFlag, 1);
    EXPECT_EQ(p.timeSteps[2].saveFlag, 2);
    EXPECT_FLOAT_EQ(p.timeSteps[2].elapsedTime, 4.0f);
    ASSERT_EQ(p.NodeCount(), 6);
    // Node 1 keeps its initial 4 although its boundary holds it at -10: reading puts the boundary
    // value in storedValue and leaves the temperature alone.
    EXPECT_FLOAT_EQ(p.temperatures[0].current, 4.0f);
    EXPECT_FLOAT_EQ(p.temperatures[5].current, -0.5f);
    // Both the current and the previous temperature take the starting value.
    EXPECT_FLOAT_EQ(p.temperatures[5].previous, -0.5f);
    EXPECT_EQ(p.nodes[0].boundaryKind, kTemperatureBoundary);
    EXPECT_FLOAT_EQ(p.nodes[0].storedValue, -10.0f);
    EXPECT_EQ(p.nodes[2].boundaryKind, kNoBoundary);
    ASSERT_EQ(p.ElementCount(), 2);
    // Tables are indexed from 0 but hold node numbers counted from 1: elements[1] is element 2,
    // and its third node is node 3.
    EXPECT_EQ(p.elements[1].nodes[2], 3);
    EXPECT_FLOAT_EQ(p.materials[0].frozenCapacity, 1.9e6f);
    EXPECT_FLOAT_EQ(p.materials[0].ratio, 1.0f);
    ASSERT_EQ(p.edges.size(), 1u);
    EXPECT_EQ(p.edges[0].element1, 2);
    // The base path has no extension; the names of result files are made by appending one, such as
    // ".cnp".
    EXPECT_EQ(p.basePath, run.folder + "/problem");
    EXPECT_TRUE(run.channel.messages.empty());
}

// Takes the section from `keyword` up to `next` out of the file, and the heat-flux edges with it, which
// would otherwise name elements or nodes no longer there.
void LoseSection(std::string& text, const std::string& keyword, const std::string& next) {
    const std::size_t at = text.find(keyword);
    text.erase(at, text.find(next, at) - at);
    // The qBOUNDARY keyword line stays, with a count of 0. Without it the file would get
    // kMsgMissingLine for that line, as in NoQBoundary, and the case would pass without testing
    // the lost section.
    const std::size_t edges = text.find(" qBOUNDARY");
    text.replace(edges, text.find(" MATLCOLOR") - edges,
                 ThermalKeywordLine(ThermalSection::QBoundary, 0) + "\r\n");
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The damage edits the whole file text in place.
struct DamagedFile {
    const char* name;
    std::function<void(std::string&)> damage;
    int message;
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedFileTest, IsRefusedWithItsMessage) {
    std::string text = SmallProblem().Text();
    GetParam().damage(text);
    ThermalTestRun run;
    EXPECT_EQ(run.Read(text), 0);
    // Exactly one message is expected: a refusal must not be followed by further ones.
    ASSERT_EQ(run.channel.messages.size(), 1u);
    EXPECT_EQ(run.channel.messages[0].first, GetParam().message);
}

// The searched texts copy the formatted rows with their column spacing, so a change to
// SmallProblem or the row formats must be carried over here. Out-of-range cases go just past what
// the problem holds: material 2 of 1, node 9 of 6, element 7 of 2. CutInsideTheLastRow drops the
// CR LF before MATLCOLOR and all that follows, so the last edge row keeps its numbers but loses
// its line end.
const DamagedFile kDamagedFiles[] = {
    {"OldVersion", [](std::string& t) { Replace(t, "KALDOR 4.23", "KALDOR 3.90"); }, kMsgIncompatibleVersion},
    {"NoFileInfo", [](std::string& t) { Replace(t, "FILEINFO", "FILEINF0"); }, kMsgIncompatibleVersion},
    {"NodeSkipped",
     [](std::string& t) {
         // Character 5 of the row is the node number, after five spaces, so the numbers run 1, 2,
         // 7.
         Replace(t, Row(t, "     3 +1.0000e+000"), Row(t, "     3 +1.0000e+000").replace(5, 1, "7"));
     },
     kMsgNodesNotInSequence},
    {"ElementSkipped",
     [](std::string& t) { Replace(t, "     2     6     4     3     5", "     3     6     4     3     5"); },
     kMsgElementsNotInSequence},
    {"NoQBoundary", [](std::string& t) { t.erase(t.find(" qBOUNDARY")); }, kMsgMissingLine},
    {"BlankLineBetweenSections", [](std::string& t) { Replace(t, " POLE", "\r\n POLE"); },
     kMsgCannotReadLine},
    {"UnknownSection", [](std::string& t) { Replace(t, " POLE", " DENSITY 0\r\n POLE"); },
     kMsgCannotReadLine},
    {"RepeatedSection", [](std::string& t) { Replace(t, " FLUX", " POLE           0\r\n FLUX"); },
     kMsgCannotReadLine},
    {"AllNullElements",
     [](std::string& t) { Replace(t, "     1     1     1 +1.9", "     1     0     1 +1.9"); },
     kMsgAllElementsNull},
    {"GaussRegionsOfAHalf", [](std::string& t) { Replace(t, "+1.0000e-001     3", "+1.0000e-001     0.5"); },
     kMsgCannotReadLine},
    {"GaussRegionsOfNone", [](std::string& t) { Replace(t, "+1.0000e-001     3", "+1.0000e-001     0"); },
     kMsgCannotReadLine},
    {"MaterialAboveCount",
     [](std::string& t) { Replace(t, "     0     1     4 +1.0000e+000", "     0     2     4 +1.0000e+000"); },
     kMsgCannotReadLine},
    {"ElementNodeBeyondTheNodes",
     [](std::string& t) { Replace(t, "     2     6     4     3     5", "     2     9     4     3     5"); },
     kMsgCannotReadLine},
    {"NotANumber",
     [](std::string& t) { Replace(t, "     1 +0.0000e+000 +0.0000e+000", "     1 nan +0.0000e+000"); },
     kMsgCannotReadLine},
    {"EdgeOnNoElement",
     [](std::string& t) { Replace(t, "     5     6     2     0", "     5     6     7     0"); },
     kMsgCannotReadLine},
    {"MaterialNamesAMissingFunction",
     [](std::string& t) { Replace(t, "     1     1     1 +1.9", "     1     1     4 +1.9"); },
     kMsgCannotReadLine},
    // A section lost from the middle of a file without heat-flux edges: an empty mesh would be solved,
    // "Done." said and results written.
    {"NoElementSection", [](std::string& t) { LoseSection(t, " ELEMENT", " POLE"); }, kMsgMissingLine},
    {"CutInsideTheLastRow", [](std::string& t) { t.erase(t.find(" MATLCOLOR") - 2); }, kMsgCannotReadLine},
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening a FIFO for reading normally blocks until a writer opens it. Nothing here ever does, so a
// reader that waited would hang this test instead of failing it.
TEST(ThermalDataReaderTest, AFifoInThePlaceOfTheFileIsRefusedWithoutWaiting) {
    ThermalTestRun run;
    run.Read("");
    const std::string path = run.folder + "/fifo.kld";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Clears what the read of the empty text left behind, its message included, so that the count
    // below covers the FIFO alone. The path is set afterwards, since this assignment would wipe
    // it.
    run.problem = ThermalProblem{};
    run.channel.messages.clear();
    run.problem.dataFilePath = path;
    EXPECT_EQ(ReadThermalDataForSolver(run.job), 0);
    ASSERT_EQ(run.channel.messages.size(), 1u);
    EXPECT_EQ(run.channel.messages[0].first, kMsgCannotOpenDataFile);
}

}  // namespace

}  // namespace vh::thermal::test
