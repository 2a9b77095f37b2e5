// File/Import of the mesh of a stress, seepage or thermal data file into a new stress problem: the mesh
// comes over alone, finite and permanent; the file's view and a seepage consolidation analysis come with
// it; the materials the elements name are made where the problem has none.
#include "stress/define/datafile/stress_mesh_import.h"

#include <gtest/gtest.h>

#include <string>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/problem_files.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "stress/define/problem/stress_fields.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::stress;
using namespace vh::definecore;

namespace {

constexpr int kMetres = 1;
constexpr int kFeet = 4;

// Import runs the reader on a real file against the fixture's problem, and Changed makes variants
// of a fixture by swapping one piece of text, so a case needs to name just what differs.
class StressMeshImportTest : public StressFileTest {
  protected:
    int Import(const std::string& path, int type, int units = kMetres, std::string* lastLine = nullptr) {
        // The descriptor belongs to this function: the reader is released and destroyed in the
        // inner block, and the file is closed after it.
        const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
        EXPECT_GE(fd, 0) << path;
        std::string line;
        int result;
        {
            vh::framework::FileReader reader(fd);
            result = ImportStressMeshFile(reader, line, problem, type, units);
            vh::framework::ReleaseFileReader(reader);
        }
        vh::CloseFile(fd);
        if (lastLine) *lastLine = line;
        return result;
    }

    // The fixture with its first `from` replaced by `to`, written to the work folder.
    std::string Changed(const std::string& fixture, const std::string& name, const std::string& from,
                        const std::string& to) {
        std::string bytes = ReadWholeFile(fixture);
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // The failed EXPECT above does not stop the helper, and replace at npos would throw, so
        // the bytes are then written unchanged.
        if (at != std::string::npos) bytes.replace(at, from.size(), to);
        return WorkFile(name, bytes);
    }
};

const std::string kDam = VH_FIXTURES "/../../examples/seepage/dam.wnd";
// Found by its exact bytes, so the spacing counts. The rows put in its place have the same width,
// which keeps the columns where they were.
const std::string kDamAnalysisRow = "     1     1 +9.8070e+000";

TEST_F(StressMeshImportTest, AStressFileGivesItsMeshFiniteAndPermanentAndKeepsTheProblemsMaterials) {
    // Material 1 is given a model and a parameter before the import, so that the file's own
    // material 1 would be noticed if it overwrote them.
    StressOf(problem).materials.Slot(1).model = kLinearElastic;
    StressOf(problem).materials.Slot(1).parameters[0] = 25000.0f;
    ASSERT_EQ(Import(StressFixturePath("define/every_section.stv"), kImportStressMesh), 1);
    EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 12);
    ASSERT_EQ(MeshOf(problem.tables).elements.Count(), 6);
    // The elements must arrive without infinite sides or a fill step, and below the nodes without
    // X or Y conditions, whatever the file says.
    for (const ElementRecord& e : MeshOf(problem.tables).elements.Slots()) {
        EXPECT_EQ(e.xInfinity, 0) << e.number;
        EXPECT_EQ(Stress(e).fillStep, 0) << e.number;
    }
    for (const NodeRecord& n : MeshOf(problem.tables).nodes.Slots()) {
        EXPECT_EQ(Stress(n).xType, kNoNodeCondition) << n.number;
        EXPECT_EQ(Stress(n).yType, kNoNodeCondition) << n.number;
    }
    // Element 4 names material 2, which the problem lacked. That is why a second material exists
    // afterwards, with its number set but no model chosen.
    EXPECT_EQ(MeshOf(problem.tables).elements.Slot(4).material, 2);
    const StressTables& part = StressOf(problem);
    ASSERT_EQ(part.materials.Count(), 2);
    EXPECT_EQ(part.materials.Slot(1).model, kLinearElastic);  // the problem's own, not the file's
    EXPECT_FLOAT_EQ(part.materials.Slot(1).parameters[0], 25000.0f);
    EXPECT_EQ(part.materials.Slot(2).number, 2);
    EXPECT_EQ(part.materials.Slot(2).model, kNoModel);
    EXPECT_EQ(part.settings.infiniteElementCount, 0);
    EXPECT_EQ(part.settings.analysis.view, kStressViewAxisymmetric);
    EXPECT_EQ(part.settings.analysis.type, kLoadDeformationAnalysis);
    // The mesh comes without functions: index 3 is the table of kind 4, and it stays empty.
    EXPECT_TRUE(problem.tables.functions[3].Slots().empty());
    // 6 quadrilaterals of a 3 x 2 grid: 3 x 3 + 4 x 2 sides, none with a condition.
    EXPECT_EQ(MeshOf(problem.tables).edges.size(), 17u);
    ASSERT_NE(EdgeOf(problem, 6, 7), nullptr);
}

TEST_F(StressMeshImportTest, ASeepageConsolidationFileMakesAConsolidationProblem) {
    struct Case {
        const char* what;
        std::string analysisRow;
        int type, view;
    };
    // The first number of the row is the analysis and the second the view. Analysis 3 gives a
    // consolidation problem, while 1 and 2 give load/deformation; view 2 gives axisymmetric, while
    // 1 and 3 give two-dimensional.
    const Case cases[] = {
        {"steady, two-dimensional", kDamAnalysisRow, kLoadDeformationAnalysis, kStressViewTwoDimensional},
        {"consolidation, axisymmetric", "     3     2 +9.8070e+000", kConsolidationAnalysis,
         kStressViewAxisymmetric},
        {"transient, plan", "     2     3 +9.8070e+000", kLoadDeformationAnalysis, kStressViewTwoDimensional},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Started afresh, so the type and view found are set by this case and not left by the one
        // before.
        problem = NewStressProblemInMetres();
        ASSERT_EQ(Import(Changed(kDam, "dam.wnd", kDamAnalysisRow, c.analysisRow), kImportSeepageMesh, kFeet),
                  1);
        // The counts fit a grid of 10 x 10 elements: 11 x 11 = 121 nodes, and 11 x 10 sides in
        // each direction, 220 together.
        EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 121);
        EXPECT_EQ(MeshOf(problem.tables).elements.Count(), 100);
        EXPECT_EQ(MeshOf(problem.tables).edges.size(), 220u);
        EXPECT_EQ(StressOf(problem).settings.analysis.type, c.type);
        EXPECT_EQ(StressOf(problem).settings.analysis.view, c.view);
        // The unit weight follows the units passed to the import: 62.4 for feet, although the
        // file's row says 9.807.
        EXPECT_FLOAT_EQ(StressOf(problem).settings.analysis.unitWeightOfWater, 62.4f);
    }
    // Only a seepage file's code 3 is a consolidation: a stress file's analysis codes are its own.
    problem = NewStressProblemInMetres();
    // The seepage fixture is read here under the stress type, so the type passed in decides what
    // the code 3 means, not the file's name.
    ASSERT_EQ(
        Import(Changed(kDam, "dam.wnd", kDamAnalysisRow, "     3     1 +9.8070e+000"), kImportStressMesh), 1);
    EXPECT_EQ(StressOf(problem).settings.analysis.type, kLoadDeformationAnalysis);
}

TEST_F(StressMeshImportTest, AThermalFileGivesItsMesh) {
    ASSERT_EQ(Import(VH_FIXTURES "/thermal/define/every_section.kld", kImportThermalMesh), 1);
    // Nine nodes and four elements fit a 2 x 2 grid. The sides are checked just for being there.
    EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 9);
    EXPECT_EQ(MeshOf(problem.tables).elements.Count(), 4);
    EXPECT_FALSE(MeshOf(problem.tables).edges.empty());
}

TEST_F(StressMeshImportTest, ARefusedMeshLeavesTheProblemAsItWas) {
    // The saved bytes serve as a snapshot: comparing them after each refusal covers whatever a
    // save writes, without naming single tables.
    const std::string before = SavedBytes(problem, WorkFolder());
    struct Case {
        const char* what;
        std::string from, to;
    };
    // The row includes its CR LF, so replacing it with nothing removes the whole line and leaves
    // no empty one.
    const std::string lastRow =
        "     6     7     8    12    11     0     0     0     0     1     4 +1.0000e+000   1   0     0\r\n";
    // Each case breaks one rule by the smallest step: element 6 is missing, node 13 is named where
    // the file has 12, material 256 is one more than a byte holds, and the last node row is
    // numbered 13.
    const Case cases[] = {
        {"element rows stopping before the row numbered with the count", lastRow, ""},
        {"an element naming a node the file lacks", "     6     7     8    12    11",
         "     6     7     8    12    13"},
        {"a material past a byte", "     0     0     0     0     1     4 +1.0000e+000   1",
         "     0     0     0     0   256     4 +1.0000e+000   1"},
        {"a node row numbered past the count", "    12 +", "    13 +"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            Changed(StressFixturePath("define/every_section.stv"), "bad.stv", c.from, c.to);
        EXPECT_EQ(Import(path, kImportStressMesh), 0);
        // The problem is not renewed between cases, so a trace left by one refusal would also make
        // the later comparisons fail. The save goes to its own name in the folder and does not
        // touch bad.stv.
        EXPECT_EQ(SavedBytes(problem, WorkFolder()), before);
    }
}

}  // namespace
