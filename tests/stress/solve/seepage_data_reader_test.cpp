// The seepage data file a consolidation run reads beside its stress data file: the water-content functions
// taken, and a file of another problem, another analysis, rows past their counts or a cut-off file refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "stress/files/stress_data_layout.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_seepage_data_reader.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {
namespace {

// Two 8-node squares of two materials, as the stress solver read them.
class ConsolidationProblem : public StressTestRun {
  public:
    // The element order 9 and the coordinates set here are written out again by SeepageText, so
    // both files describe one mesh. Material numbers count from 1: the second element's 2 means
    // materials[1].
    ConsolidationProblem() {
        problem.dataFilePath = folder + "/dam.stv";
        problem.materials = {ElasticMaterial(1e4f, 0.3f, 20), ElasticMaterial(1e4f, 0.3f, 20)};
        BuildColumn(problem, 2, true, 9);
        problem.analysisType = kConsolidationCode;
        problem.elements[1].material = 2;
    }

    // The seepage file of the same mesh, with `edit` applied to its text.
    std::string SeepageText() const {
        // Material 1 names water-content function 2 and material 2 names 0, none. SFUNCTION
        // announces two functions but only block 2 follows, with three points, so slot 1 must stay
        // empty. The title and a function description begin with NODE and ELEMENT, words that also
        // open sections, so the good file tests that such lines are not taken for section heads.
        // The refusal test replaces exact pieces of this text, so its spacing must change together
        // with the cases.
        std::string text =
            " FILEINFO\n WENDAL 4.23\n TITLE\n NODE positions are those of the stress file\n\n\n\n"
            " ANALYSIS\n     3     1 +9.8070e+000     1     0 \n CONVERGE\n    25 +5.0e-001 +1.0 +1.1 "
            "+1.0e-004\n"
            " TIME           2 +0.0 +1.0 +1.0e+001 +2.0     3     1     1\n"
            "     1 +1.0 +1.0     1\n     2 +2.0 +3.0     0\n"
            " MATERIAL       2\n     1     1     2 +1.0000e+000 +0.0000e+000\n"
            "     2     1     0 +5.0000e-001 +3.0000e+001\n"
            " KFUNCTION      1\n     1     2 +0.0 +1.5    20 +1.0e-002 +1.0e+003     2\n"
            " ELEMENT data of the description\n -1.0e+002 +1.0e-007\n +0.0e+000 +1.0e-005\n"
            " SFUNCTION      2\n     2     3 +1.0000e-003 +2.0000e+000\n Sand\n"
            " -1.0000e+002 +5.0000e-002\n -5.0000e+001 +2.0000e-001\n +0.0000e+000 +3.0000e-001\n"
            " BFUNCTION      0\n MFUNCTION      0\n";
        char line[200];
        std::snprintf(line, sizeof line, " NODE %10d\n", problem.NodeCount());
        text += line;
        for (int n = 0; n < problem.NodeCount(); ++n) {
            const StressSolverNode& node = problem.nodes[static_cast<std::size_t>(n)];
            // Ten significant digits bring a float back unchanged, so the nodes can be compared
            // exactly. With fewer digits the good file could differ from the mesh, and a change of
            // one representable step could vanish.
            std::snprintf(line, sizeof line, "%6d %+.9e %+.9e +0.0000e+000 +0.0000e+000 000000 +0.0e+000\n",
                          n + 1, node.x, node.y);
            text += line;
        }
        std::snprintf(line, sizeof line, " ELEMENT %7d\n", problem.ElementCount());
        text += line;
        for (int e = 0; e < problem.ElementCount(); ++e) {
            const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
            // A row is the element number, its nodes, its material, its integration order and its
            // thickness. Element 1 therefore starts with "1 1 " and has " 1 9 +1.0000e+000" after
            // its nodes, the pieces that the cases change.
            text += std::to_string(e + 1);
            for (int node : element.nodes) text += " " + std::to_string(node);
            text += " " + std::to_string(element.material) + " " + std::to_string(element.integrationOrder) +
                    " +1.0000e+000   0   0\n";
        }
        text +=
            " POLE           1\n +0.0e+000 +5.0e+000\n FLUX           1\n     1     1\n"
            "     1 +1.5e+001 -1.0 +1.5e+001 +1.1e+001\n DENSITY\n+2.0 +1.025\n WATERTABLE     1\n"
            "     1     1 -5.0\n     1 +0.0 +8.0 +2.0e+001 +7.0\n qBOUNDARY      0\n MATLCOLOR      1\n"
            "     1   255   255   128\n";
        return text;
    }

    // Writes the text as dam.wnd beside dam.stv, where the reader looks for it. The stream is a
    // temporary, so the file is flushed and closed at the end of that statement, before the reader
    // opens it.
    int ReadSeepage(const std::string& text) {
        std::ofstream(folder + "/dam.wnd", std::ios::binary) << text;
        return ReadSeepageDataForConsolidation(job);
    }
};

// Must print the number and coordinates just as SeepageText does, because its result is searched
// for in that text; a different width or precision would find no row.
std::string NodeRow(int number, float x, float y) {
    char line[120];
    std::snprintf(line, sizeof line, "%6d %+.9e %+.9e", number, x, y);
    return line;
}

}  // namespace

TEST(StressSeepageDataReader, TakesEachMaterialsWaterContentFunctionFromTheSameMesh) {
    ConsolidationProblem t;
    ASSERT_EQ(t.ReadSeepage(t.SeepageText()), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    EXPECT_TRUE(t.MessageIds().empty());
    // The third column of each MATERIAL row gives the function: 2 in the first row, 0 in the
    // second.
    EXPECT_EQ(t.problem.materials[0].waterContentFunction, 2);
    EXPECT_EQ(t.problem.materials[1].waterContentFunction, 0);
    // A function keeps its number from the file as its place, number n at index n - 1, so
    // materials can refer to it even when an earlier number is absent.
    ASSERT_EQ(t.problem.waterContentFunctions.size(), 2u);
    EXPECT_TRUE(t.problem.waterContentFunctions[0].points.empty()) << "function 1 is not in the file";
    const StressSolverFunction& f = t.problem.waterContentFunctions[1];
    ASSERT_EQ(f.points.size(), 3u);
    EXPECT_FLOAT_EQ(f.points[1].x, -50.0f);
    EXPECT_FLOAT_EQ(f.points[1].y, 0.2f);
    // The block's first line "2 3 +1.0000e-003 +2.0000e+000" gives the function number, the point
    // count, then this weight and the exponent.
    EXPECT_FLOAT_EQ(f.fitWeight, 1e-3f);
    EXPECT_FLOAT_EQ(f.curveExponent, 2.0f);
}

TEST(StressSeepageDataReader, RefusesAFileOfAnotherProblemOrRowsPastTheirCounts) {
    ConsolidationProblem base;
    const std::string good = base.SeepageText();
    const StressSolverNode& node3 = base.problem.nodes[2];
    // Node numbers count from 1, so nodes[2] is written as row 3. The row is used both to change a
    // node and as the place to cut the file.
    const std::string node3Row = NodeRow(3, node3.x, node3.y);
    // One changed file: the text, the messages expected in their order, and the reader's result, 0
    // for refused and 1 for taken.
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> messages;
        int result;
    };
    // Where the reader can say what differs, that message comes first and the general read error
    // follows. Two differences do not refuse the file: another element material passes silently,
    // and another material count only gives a message. In the latter the second row's number is
    // spoilt to "x2", since a row numbered past the count would be refused. The last case drops
    // "28" and the line end, so the row still holds four numbers, 1 in place of 128, and must be
    // refused all the same.
    const std::vector<Case> cases = {
        {"a load/deformation seepage file",
         Replaced(good, "     3     1 +9.8070e+000", "     4     1 +9.8070e+000"),
         {kMsgSeepageNotConsolidation},
         0},
        {"plan view",
         Replaced(good, "     3     1 +9.8070e+000", "     3     3 +9.8070e+000"),
         {kMsgSeepagePlanView, kMsgSeepageFileReadError},
         0},
        {"axisymmetric against plane strain",
         Replaced(good, "     3     1 +9.8070e+000", "     3     2 +9.8070e+000"),
         {kMsgSeepageViewDiffers, kMsgSeepageFileReadError},
         0},
        {"a node one representable step away",
         Replaced(good, node3Row, NodeRow(3, std::nextafter(node3.x, 10.0f), node3.y)),
         {kMsgSeepageNodesDiffer, kMsgSeepageFileReadError},
         0},
        {"another node count",
         Replaced(good, "\n NODE  ", "\n NODE 1  "),
         {kMsgSeepageNodesDiffer, kMsgSeepageFileReadError},
         0},
        {"a node row past the count",
         Replaced(good, node3Row, NodeRow(99, node3.x, node3.y)),
         {kMsgSeepageFileReadError},
         0},
        {"another element corner",
         Replaced(good, "\n1 1 ", "\n1 2 "),
         {kMsgSeepageElementsDiffer, kMsgSeepageFileReadError},
         0},
        {"another integration order",
         Replaced(good, " 1 9 +1.0000e+000", " 1 4 +1.0000e+000"),
         {kMsgSeepageElementsDiffer, kMsgSeepageFileReadError},
         0},
        {"another element material", Replaced(good, " 1 9 +1.0000e+000", " 2 9 +1.0000e+000"), {}, 1},
        {"a material row past the count",
         Replaced(good, "     2     1     0 +5.0000e-001", "     3     1     0 +5.0000e-001"),
         {kMsgSeepageFileReadError},
         0},
        {"another material count",
         Replaced(good, " MATERIAL       2\n     1     1     2 +1.0000e+000 +0.0000e+000\n     2",
                  " MATERIAL       1\n     1     1     2 +1.0000e+000 +0.0000e+000\n    x2"),
         {kMsgSeepageMaterialCount},
         1},
        {"a function block past its count",
         Replaced(good, " SFUNCTION      2\n     2", " SFUNCTION      2\n     3"),
         {kMsgSeepageFileReadError},
         0},
        {"a material naming a function the file lacks",
         Replaced(good, "     1     1     2 +1.0000e+000", "     1     1     1 +1.0000e+000"),
         {kMsgSeepageFileReadError},
         0},
        {"no FILEINFO line: a file of before function descriptions",
         Replaced(Replaced(good.substr(good.find(" TITLE")), " ELEMENT data of the description\n", ""),
                  " Sand\n", ""),
         {},
         1},
        {"an empty file", "", {kMsgIncompatibleVersion}, 0},
        {"a file cut inside its nodes", good.substr(0, good.find(node3Row)), {kMsgSeepageFileReadError}, 0},
        {"a file cut before its elements",
         good.substr(0, good.find(" ELEMENT       2")),
         {kMsgSeepageFileReadError},
         0},
        {"a file cut inside its last line", good.substr(0, good.size() - 3), {kMsgSeepageFileReadError}, 0},
    };
    for (const Case& k : cases) {
        // A fresh problem for each case, so that neither messages nor functions from the case
        // before are counted.
        ConsolidationProblem t;
        EXPECT_EQ(t.ReadSeepage(k.text), k.result) << k.name;
        EXPECT_EQ(t.MessageIds(), k.messages) << k.name;
        // The functions stand before the nodes and elements in the file, so a mismatch or a cut
        // found later must still leave none of them in the problem.
        if (k.result == 0) {
            EXPECT_TRUE(t.problem.waterContentFunctions.empty()) << k.name << ": nothing taken";
        }
    }
    // ReadSeepage is not called here, so no dam.wnd is written. The message must carry the full
    // path of the file that was looked for.
    ConsolidationProblem missing;
    EXPECT_EQ(ReadSeepageDataForConsolidation(missing.job), 0);
    ASSERT_EQ(missing.MessageIds(), std::vector<int>{kMsgSeepageFileUnreadable});
    EXPECT_EQ(missing.channel.messages[0].second, missing.folder + "/dam.wnd");
}

}  // namespace vh::stress::test
