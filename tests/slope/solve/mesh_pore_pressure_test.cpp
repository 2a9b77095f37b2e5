// Pore pressures and stresses from the seepage and stress programs' result files, and their values at
// points of the slope.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/string_table.h"
#include "slope/solve/data_file_reader.h"
#include "slope/solve/porepressure/mesh_point_values.h"
#include "slope/solve/porepressure/seepage_head_file.h"
#include "slope/solve/porepressure/stress_result_files.h"
#include "tests/platform/base/scratch_dir.h"
#include "tests/slope/solve/solve_test_support.h"

namespace vh::slope {
namespace {

using test::MessageLog;
using test::ReadFixture;
using test::SlopeFixture;

// The head file's rows: node number and head, as the seepage program wrote them.
std::vector<float> HeadsOf(const std::string& path) {
    // The first loop reads up to and including the rule of equals signs, so the next read gives
    // the first data row. A file without that rule runs to its end here, and the result is an
    // empty list.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line) && line.rfind("==============", 0) != 0) {
    }
    std::vector<float> heads;
    // The node number is read only to reach the head behind it. Heads are stored by row position,
    // so entry i belongs to node i + 1 only while the file lists its nodes in ascending order from
    // 1.
    int node = 0;
    float head = 0;
    // Reading ends at the first line that does not give both numbers, so a damaged row shortens
    // the list; the caller checks the count before comparing.
    while (std::getline(in, line) && std::sscanf(line.c_str(), "%d %e", &node, &head) == 2)
        heads.push_back(head);
    return heads;
}

std::vector<std::string> LinesOf(const std::string& path) {
    // Binary mode keeps the carriage return at the end of each line on every platform. With the
    // newline put back, an unedited file can be written out again byte for byte, provided that its
    // last line ended in a newline.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line + "\n");
    return lines;
}

// No separator is put between the lines, so each string has to bring its own line ending. A
// replacement row without one would run into the row after it.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

// Each call reads the fixture afresh, so pressures, the last found element and told messages never
// carry over from one load to the next. The checks are EXPECT because the fatal ASSERT forms
// cannot be used in a function that returns a value.
SlopeSolverProblem DamProblem() {
    MessageLog log;
    int result = -1;
    SlopeSolverProblem problem = ReadFixture("dam_heads.brv", kReadProblem, log, result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(log.shown.empty());
    return problem;
}

// The dam of the seepage example, solved by the seepage program: its head file gives every node
// (head - y) x unit weight of water, and a point in an element the bilinear mix of its corners.
TEST(SeepageHeadFile, ASolvedProblemsHeadsGivePorePressuresAtNodesAndElementPoints) {
    SlopeSolverProblem problem = DamProblem();
    ASSERT_EQ(problem.poreOption, 7);
    // The sizes are asserted before anything is loaded, because the loops below index nodes and
    // elements directly.
    ASSERT_EQ(problem.nodes.size(), 121u);
    ASSERT_EQ(problem.elements.size(), 100u);
    MessageLog log;
    ASSERT_EQ(LoadSeepageHeadFile(problem, SlopeFixture("dam_heads.h00"), log), 1);
    EXPECT_TRUE(log.shown.empty());
    const std::vector<float> heads = HeadsOf(SlopeFixture("dam_heads.h00"));
    ASSERT_EQ(heads.size(), 121u);
    // The expected pressures agree only while the fixture's problem has this same unit weight of
    // water.
    const float gamma = 9.807f;
    for (std::size_t i = 0; i < heads.size(); ++i)
        EXPECT_FLOAT_EQ(problem.nodePorePressures[i], (heads[i] - problem.nodes[i].y) * gamma) << i + 1;
    // The reservoir face at x = 0 holds head 10: the pressure there is hydrostatic.
    EXPECT_NEAR(problem.nodePorePressures[0], 10 * gamma, 1e-3);

    // At each of an element's Gauss points (s, t = +-1/sqrt(3)) the value is the bilinear mix of the
    // corner pressures; the elements are searched outward from the last one found.
    const double a = 1 / std::sqrt(3.0);
    // These are zero-based positions. The order moves to a neighbour, jumps far ahead, and then
    // goes back from 99 to 45 and 12, so the search has to find elements on both sides of its
    // starting place.
    for (int e : {0, 1, 44, 99, 45, 12}) {
        const MeshElement& element = problem.elements[static_cast<std::size_t>(e)];
        // Elements name their nodes from 1, hence the subtraction. Corners 1 and 3 lie opposite
        // each other: s = t = 1 gives corner 1 and s = t = -1 gives corner 3. Placing a point from
        // these two alone holds for rectangles with sides along the axes.
        const Point2& n1 = problem.nodes[static_cast<std::size_t>(element.nodes[0] - 1)];
        const Point2& n3 = problem.nodes[static_cast<std::size_t>(element.nodes[2] - 1)];
        for (const auto& [s, t] : {std::pair{a, a}, {-a, a}, {-a, -a}, {a, -a}}) {
            const float x = static_cast<float>(n3.x + (n1.x - n3.x) * (1 + s) / 2);
            const float y = static_cast<float>(n3.y + (n1.y - n3.y) * (1 + t) / 2);
            double expected = 0;
            // The weights follow the corner order (+,+), (-,+), (-,-), (+,-) and sum to 1. At s =
            // t = 0.577 they are about 0.622, 0.167, 0.045 and 0.167, so the nearest corner counts
            // most.
            const double weights[4] = {(1 + s) * (1 + t) / 4, (1 - s) * (1 + t) / 4, (1 - s) * (1 - t) / 4,
                                       (1 + s) * (1 - t) / 4};
            for (int c = 0; c < 4; ++c)
                expected +=
                    weights[c] * problem.nodePorePressures[static_cast<std::size_t>(element.nodes[c] - 1)];
            EXPECT_NEAR(MeshPorePressureAt(problem, x, y, log), expected, 1e-3) << "element " << e + 1;
            // The element is remembered by its zero-based position, and the next search starts
            // from it.
            EXPECT_EQ(problem.lastFoundElement, e);
        }
    }
    EXPECT_TRUE(log.shown.empty());
}

TEST(SeepageHeadFile, AFileOfAnotherMeshOrARowThatDoesNotReadIsRefused) {
    test::UseSolverStrings();
    const std::vector<std::string> lines = LinesOf(SlopeFixture("dam_heads.h00"));
    // Eight heading lines come before the 121 rows, so index 8 is node 1, index 19 node 12 and
    // index 20 node 13. Index 7 is the rule and index 6 the column headings; the cases below rely
    // on these positions.
    ASSERT_EQ(lines.size(), 8u + 121u);
    struct Case {
        const char* name;
        // The text is built only when its case runs. An id of 0 marks a file that must be
        // accepted.
        std::function<std::string()> file;  // the file's text; null: no file at the path
        int stringId;
        const char* line;  // the line the message names
    };
    // Keeps the first lines up to, but not including, the given index: 7 drops the rule and
    // everything after it.
    auto without = [&](std::size_t from) {
        return Joined(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(from)));
    };
    // Works on a copy, so each case starts from the unedited fixture lines.
    auto replaced = [&](std::size_t at, const std::string& row) {
        std::vector<std::string> copy = lines;
        copy[at] = row;
        return Joined(copy);
    };
    const Case cases[] = {
        {"every row", [&] { return Joined(lines); }, 0, nullptr},
        {"one row short", [&] { return without(lines.size() - 1); }, 1815, nullptr},
        {"no rule", [&] { return without(7); }, 1815, nullptr},
        {"a row of a larger mesh after the last", [&] { return Joined(lines) + "  122 +1.0E+000\r\n"; }, 1815,
         nullptr},
        {"a further line that names no larger node", [&] { return Joined(lines) + "   \r\n"; }, 0, nullptr},
        {"a head that is no number", [&] { return replaced(20, "   13 head\r\n"); }, 1752, "   13 head"},
        {"a head that is not finite", [&] { return replaced(20, "   13 nan\r\n"); }, 1752, "   13 nan"},
        {"a row given twice in place of another", [&] { return replaced(20, lines[19]); }, 1752,
         "   12 +9.390541E+000 +0.000000E+000 +0.000000E+000 "},
        {"a row of a larger mesh in place of another", [&] { return replaced(20, "  500 +1.0E+000\r\n"); },
         1815, nullptr},
        {"the velocity file of the step",
         [&] {
             // Only the column headings change and the rows below would still read, so the refusal
             // has to come from the heading itself.
             return replaced(6, "Elem# Pnt#  Velocity X     Velocity Y     Gradient X     Gradient Y \r\n");
         },
         1752, "Elem# Pnt#  Velocity X     Velocity Y     Gradient X     Gradient Y "},
        {"no such file", nullptr, 1818, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so the case without a file cannot find one written by
        // an earlier case.
        ScratchDir dir;
        const std::string path = dir / "dam.h00";
        if (c.file) WriteWholeFile(path, c.file());
        SlopeSolverProblem problem = DamProblem();
        MessageLog log;
        // A refused file returns 0 and gives exactly one message; an accepted one returns 1 and
        // says nothing.
        EXPECT_EQ(LoadSeepageHeadFile(problem, path, log), c.stringId == 0 ? 1 : 0);
        if (c.stringId == 0) {
            EXPECT_TRUE(log.shown.empty());
            continue;
        }
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].stringId, c.stringId);
        // The named line keeps its leading and trailing blanks but not its line ending. Messages
        // about the file as a whole carry no text.
        EXPECT_EQ(log.shown[0].text, c.line ? c.line : "");
    }
    // An empty path is told differently from a path where no file exists, and here the wording is
    // compared as well as the failure.
    SlopeSolverProblem problem = DamProblem();
    MessageLog log;
    EXPECT_EQ(LoadSeepageHeadFile(problem, "", log), 0);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(vh::LoadResString(log.shown[0].stringId),
              "No Wendal Head file is defined as pore water pressure conditions.");
}

// Rows are taken by their node numbers, whatever their order.
TEST(SeepageHeadFile, RowsInAnotherOrderGiveEachNodeItsOwnHead) {
    std::vector<std::string> lines = LinesOf(SlopeFixture("dam_heads.h00"));
    ASSERT_EQ(lines.size(), 8u + 121u);
    // This exchanges the rows of nodes 1 and 121, and the next line those of nodes 13 and 14. The
    // last row can move up because the line reader gave every line an ending.
    std::swap(lines[8], lines.back());
    std::swap(lines[20], lines[21]);
    ScratchDir dir;
    const std::string path = dir / "dam.h00";
    WriteWholeFile(path, Joined(lines));
    SlopeSolverProblem inOrder = DamProblem(), shuffled = DamProblem();
    MessageLog log;
    ASSERT_EQ(LoadSeepageHeadFile(inOrder, SlopeFixture("dam_heads.h00"), log), 1);
    ASSERT_EQ(LoadSeepageHeadFile(shuffled, path, log), 1);
    EXPECT_TRUE(log.shown.empty());
    // Exact equality is right here: both loads do the same arithmetic on the same numbers, and
    // only the row order differs.
    EXPECT_EQ(shuffled.nodePorePressures, inOrder.nodePorePressures);
}

// A point that no element holds gets pressure 0, and the run is told once, not at every slice.
TEST(MeshPointValues, PointsOutsideTheMeshAreToldOncePerRun) {
    // The second pass uses a new problem and a new log and must be told again. A flag that
    // outlived the run would leave its log empty.
    for (int run = 0; run < 2; ++run) {
        SlopeSolverProblem problem = DamProblem();
        MessageLog log;
        ASSERT_EQ(LoadSeepageHeadFile(problem, SlopeFixture("dam_heads.h00"), log), 1);
        EXPECT_EQ(MeshPorePressureAt(problem, 12.0f, 5.0f, log), 0.0f);
        EXPECT_EQ(MeshPorePressureAt(problem, -1.0f, 5.0f, log), 0.0f);
        // A point inside, asked for after two outside, must still be found, and the outside point
        // after it must not bring a second message.
        EXPECT_GT(MeshPorePressureAt(problem, 0.5f, 0.5f, log), 0.0f);
        EXPECT_EQ(MeshPorePressureAt(problem, 5.0f, 10.5f, log), 0.0f);
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].stringId, 1891);
    }
}

// Two elements side by side, with x from 0 to 1 and from 1 to 2. They share nodes 2 and 5, which
// is where averaging shows.
SlopeSolverProblem TwoElements() {
    MessageLog log;
    int result = -1;
    SlopeSolverProblem problem = ReadFixture("two_elements.brv", kReadProblem, log, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(problem.elements.size(), 2u);
    return problem;
}

// Element 1 holds 10 at its points and element 2 holds 20: the nodes they share get the mean.
TEST(StressPorePressureFile, PointValuesGoToTheNodesAsTheMeanOverTheirElements) {
    SlopeSolverProblem problem = TwoElements();
    MessageLog log;
    ASSERT_EQ(LoadStressPorePressureFile(problem, SlopeFixture("two_elements.u03"), log), 1);
    EXPECT_TRUE(log.shown.empty());
    // Two elements with four points each.
    EXPECT_EQ(problem.gaussPointTotal, 8);
    // Nodes 1 and 4 belong to element 1 alone and keep 10, nodes 3 and 6 to element 2 alone and
    // keep 20, and nodes 2 and 5 get (10 + 20) / 2 = 15.
    const std::vector<float> expected = {10, 15, 20, 10, 15, 20};
    ASSERT_EQ(problem.nodePorePressures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(problem.nodePorePressures[i], expected[i]);
    // Values inside come from the averaged nodes, not from the element's own points: halfway from
    // 10 to 15 is 12.5, and three quarters of the way from 15 to 20 is 18.75.
    EXPECT_FLOAT_EQ(MeshPorePressureAt(problem, 0.5f, 0.5f, log), 12.5f);
    EXPECT_FLOAT_EQ(MeshPorePressureAt(problem, 1.75f, 0.5f, log), 18.75f);
}

// Rows that name an element or point the mesh does not have would place a value outside the table.
TEST(StressPorePressureFile, RowsOfAnotherMeshOrThatDoNotReadAreRefusedWithTheirLine) {
    test::UseSolverStrings();
    const std::vector<std::string> lines = LinesOf(SlopeFixture("two_elements.u03"));
    // Eight heading lines and eight rows: indices 8 to 11 hold element 1 and 12 to 15 element 2,
    // so index 12 is element 2, point 1.
    ASSERT_EQ(lines.size(), 16u);
    struct Case {
        std::size_t row;   // the line replaced (0: none)
        const char* text;  // its new text; null: the file ends before it
        int stringId;
        bool named;  // the message names the line
    };
    // A bad number or a short row is refused with its line, while a file with too few rows, or
    // with a row for a third element after the last, is refused as a whole. A further row that
    // names an element the mesh does have is accepted.
    const Case cases[] = {
        {12, "    0    1 +2.000000E+001 +2.000000E+000", 1753, true},
        {12, "    3    1 +2.000000E+001 +2.000000E+000", 1753, true},
        {12, "   -7    1 +2.000000E+001 +2.000000E+000", 1753, true},
        {12, "    2    0 +2.000000E+001 +2.000000E+000", 1753, true},
        {12, "    2    5 +2.000000E+001 +2.000000E+000", 1753, true},
        {12, "    2    1", 1753, true},
        {12, "    2    1 -inf", 1753, true},
        {15, nullptr, 1816, false},
        {16, "    3    1 +2.000000E+001 +2.000000E+000", 1816, false},
        {16, "    1    1 +2.000000E+001 +2.000000E+000", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "cut");
        std::vector<std::string> copy = lines;
        // A null text cuts the file down to that many lines. Otherwise an index within the file
        // replaces that line, and index 16, one past the end, appends a row.
        if (!c.text) {
            copy.resize(c.row);
        } else if (c.row < copy.size()) {
            copy[c.row] = std::string(c.text) + "\r\n";
        } else {
            copy.push_back(std::string(c.text) + "\r\n");
        }
        ScratchDir dir;
        WriteWholeFile(dir / "p.u03", Joined(copy));
        SlopeSolverProblem problem = TwoElements();
        MessageLog log;
        EXPECT_EQ(LoadStressPorePressureFile(problem, dir / "p.u03", log), c.stringId == 0 ? 1 : 0);
        if (c.stringId == 0) {
            EXPECT_TRUE(log.shown.empty());
            continue;
        }
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].stringId, c.stringId);
        EXPECT_EQ(log.shown[0].text, c.named ? c.text : "");
    }
    // A path that was never given and a path with no file behind it have separate messages.
    for (const auto& [path, id] :
         {std::pair<std::string, int>{"", 1628}, {SlopeFixture("absent.u03"), 1819}}) {
        SlopeSolverProblem problem = TwoElements();
        MessageLog log;
        EXPECT_EQ(LoadStressPorePressureFile(problem, path, log), 0);
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].stringId, id);
    }
}

TEST(StressFile, StressesGoToTheNodesAndAPointOutsideTakesTheLastElementSearched) {
    SlopeSolverProblem problem = TwoElements();
    MessageLog log;
    ASSERT_EQ(LoadStressFile(problem, SlopeFixture("two_elements.s03"), log), 1);
    EXPECT_TRUE(log.shown.empty());
    ASSERT_EQ(problem.nodeStresses.size(), 6u);
    EXPECT_FLOAT_EQ(problem.nodeStresses[0].sx, 1);
    EXPECT_FLOAT_EQ(problem.nodeStresses[1].sx, 2);
    EXPECT_FLOAT_EQ(problem.nodeStresses[1].sy, 4);
    EXPECT_FLOAT_EQ(problem.nodeStresses[1].txy, 6);
    EXPECT_FLOAT_EQ(problem.nodeStresses[1].spare, 0);  // the third value is not used
    EXPECT_FLOAT_EQ(problem.nodeStresses[2].txy, 8);

    // Halfway between the shared side and the right edge each stress is the mean of the two sides:
    // for txy, (6 + 8) / 2 = 7.
    const PointStresses inside = MeshStressesAt(problem, 1.5f, 0.5f, log);
    EXPECT_FLOAT_EQ(inside.sx, 2.5f);
    EXPECT_FLOAT_EQ(inside.sy, 5.0f);
    EXPECT_FLOAT_EQ(inside.txy, 7.0f);
    EXPECT_TRUE(log.shown.empty());
    // Beyond the right edge: element 2 was found last, so the search starts there, tries element 1 and
    // ends on it; its shape functions carry its nodal values linearly beyond it.
    const PointStresses outside = MeshStressesAt(problem, 3.0f, 0.5f, log);
    // In element 1 sx rises from 1 at x = 0 to 2 at x = 1, so at x = 3 the same line gives 4.
    // Unlike the pore pressure, a stress outside the mesh is not set to 0.
    EXPECT_FLOAT_EQ(outside.sx, 1 + (3.0f - 0.0f) * 1.0f);
    // The result is not needed; this second point outside only shows that the message is not
    // repeated.
    MeshStressesAt(problem, -1.0f, 0.5f, log);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].stringId, 1892);
}

TEST(StressFile, WithoutAPathThereIsNothingToReadAndAnotherMeshIsRefused) {
    SlopeSolverProblem problem = TwoElements();
    MessageLog log;
    // An empty path counts as success here, whereas the pore pressure file refuses it.
    EXPECT_EQ(LoadStressFile(problem, "", log), 1);
    EXPECT_TRUE(log.shown.empty());

    std::vector<std::string> lines = LinesOf(SlopeFixture("two_elements.s03"));
    struct Case {
        std::size_t row;
        const char* text;
        int stringId;
    };
    // The first and third rows read correctly but do not fit the mesh, so the file is refused
    // without a line. The second has too few values and is named in the message.
    const Case cases[] = {
        {12, "    1    1 +1.0E+000 +2.0E+000 +3.0E+000 +4.0E+000", 1817},  // element 1 again, not 2
        {12, "    2    1 +1.0E+000 +2.0E+000", 1754},
        {16, "    3    1 +1.0E+000 +2.0E+000 +3.0E+000 +4.0E+000", 1817},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> copy = lines;
        if (c.row < copy.size()) {
            copy[c.row] = std::string(c.text) + "\r\n";
        } else {
            copy.push_back(std::string(c.text) + "\r\n");
        }
        ScratchDir dir;
        WriteWholeFile(dir / "p.s03", Joined(copy));
        SlopeSolverProblem other = TwoElements();
        MessageLog shown;
        EXPECT_EQ(LoadStressFile(other, dir / "p.s03", shown), 0);
        ASSERT_EQ(shown.shown.size(), 1u);
        EXPECT_EQ(shown.shown[0].stringId, c.stringId);
        EXPECT_EQ(shown.shown[0].text, c.stringId == 1754 ? c.text : "");
    }
}

}  // namespace
}  // namespace vh::slope
