// The older stress program's text file taken in as a new problem: what each section gives, and the files
// refused at their line.
#include "stress/define/datafile/stress_old_text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "stress/define/problem/stress_fields.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::stress;
using vh::definecore::ProblemState;

namespace {

// Two quadrilaterals on six nodes, one of no material, two soils.
const char* const kFooting =
    "TITLE\n"
    "older file\n"
    "DATE:  9/ 5/97\n"
    "TIME:  8: 5: 3\n"
    "  Strip footing                                              \n"
    "  Two soils\n"
    "CONTROL\n"
    "1\n"
    "0\n"
    "0\n"
    "CONVERGE\n"
    "2.5\n"
    "3\n"
    "25\n"
    "SOIL , 2\n"
    "1, 20000.0, 0.3\n"
    "0\n"
    "0, 5.0, 30.0\n"
    "0, 101.3, 0.9\n"
    "0, 0.0, 0.5\n"
    "0\n"
    "0, 0.0, 0.0\n"
    "0\n"
    "2, 30000.0, 0.25\n"
    "0\n"
    "0, 0.0, 0.0\n"
    "0, 0.0, 0.0\n"
    "0, 300.0, 0.5\n"
    "0\n"
    "0, 200.0, 0.4\n"
    "0\n"
    "NODE , 6\n"
    "1, 0.0, 0.0, 0, 0.0, 0.0, 22\n"
    "2, 1.0, 0.0, 0, 0.01, 0.0, 21\n"
    "3, 2.0, 0.0, 0, 0.0, 0.0, 02\n"
    "4, 0.0, 1.0, 0, 0.0, -5.0, 01\n"
    "5, 1.0, 1.0, 0, 0.0, 0.0, 00\n"
    "6, 2.0, 1.0, 0, 0.0, 0.0, 00\n"
    "ELEMENT , 2\n"
    "1, 1, 2, 5, 4, 1, 4\n"
    "2, 2, 3, 6, 5, 0, 4\n";

// Runs the importer on text given in the test. The text goes through a real file because the
// import reads from a FileReader opened on a descriptor; what it reads lands in the fixture's
// problem, which the tests look into afterwards.
class StressOldTextFileTest : public StressFileTest {
  protected:
    // 1 or 0 as the import answers, with the line it stopped at.
    int Import(const std::string& text, std::string* lastLine = nullptr) {
        const std::string path = WorkFile("old.str", text);
        const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
        // EXPECT and not ASSERT: the fatal GoogleTest macros return without a value, so they
        // cannot stand in a function returning int. A failed open is reported and the run goes on.
        EXPECT_GE(fd, 0);
        std::string line;
        int result;
        {
            // The inner block ends the reader's life before its descriptor is closed below.
            vh::framework::FileReader reader(fd);
            result = ImportOldStressFile(reader, line, problem);
            vh::framework::ReleaseFileReader(reader);
        }
        vh::CloseFile(fd);
        // Handed over whatever the result, so a caller can also see the last line of an import
        // that succeeded.
        if (lastLine) *lastLine = line;
        return result;
    }
};

TEST_F(StressOldTextFileTest, EachSectionGivesItsPartOfTheProblem) {
    ASSERT_EQ(Import(kFooting), 1);
    // The file pads with blanks: " 9/ 5/97" loses them in the date, while in the time they turn
    // into zeros, " 8: 5: 3" giving 08:05:03.
    EXPECT_EQ(problem.project.lastSavedDate, "9/5/97");
    EXPECT_EQ(problem.project.lastSavedTime, "08:05:03");
    // The title row is indented and padded to a fixed width; both runs of blanks are dropped.
    EXPECT_EQ(problem.project.title, "Strip footing");
    EXPECT_EQ(problem.project.comments, "Two soils");

    const StressSettings& s = StressOf(problem).settings;
    EXPECT_EQ(s.analysis.view, kStressViewTwoDimensional);
    EXPECT_EQ(s.analysis.type, kLoadDeformationAnalysis);
    // The rows under CONVERGE are 2.5, 3 and 25. The first and last come back as tolerance and
    // iteration limit, and the 3 between them as three load steps, the third ending at time 3.
    EXPECT_FLOAT_EQ(s.convergence.displacementTolerance, 2.5f);
    EXPECT_EQ(s.convergence.maxIterations, 25);
    ASSERT_EQ(MeshOf(problem.tables).timeSteps.size(), 3u);
    EXPECT_FLOAT_EQ(MeshOf(problem.tables).timeSteps[2].elapsedTime, 3.0f);

    // K(load) 0 makes a Linear-Elastic soil, 300 a Nonlinear-Elastic one; the element of no material
    // takes a third, after the file's two.
    const auto& materials = StressOf(problem).materials;
    ASSERT_EQ(materials.Count(), 3);
    EXPECT_EQ(materials.Slot(1).model, kLinearElastic);
    // Both come from soil 1's row "0, 5.0, 30.0": the second field goes to index 8, the third to
    // index 9.
    EXPECT_FLOAT_EQ(materials.Slot(1).parameters[8], 5.0f);   // cohesion
    EXPECT_FLOAT_EQ(materials.Slot(1).parameters[9], 30.0f);  // phi
    EXPECT_EQ(materials.Slot(2).model, kNonlinearElastic);
    EXPECT_FLOAT_EQ(materials.Slot(2).parameters[2], 300.0f);  // K(load)
    EXPECT_FLOAT_EQ(materials.Slot(2).parameters[4], 200.0f);  // K(bulk)
    EXPECT_EQ(materials.Slot(3).number, 3);
    // Element 2's row has 0 in its material field, and the import points it at the added material
    // 3.
    EXPECT_EQ(MeshOf(problem.tables).elements.Slot(2).material, 3);
    // No field of the row "2, 2, 3, 6, 5, 0, 4" gives a thickness of 1, so the import supplies it.
    EXPECT_FLOAT_EQ(MeshOf(problem.tables).elements.Slot(2).thickness, 1.0f);

    // The code word's first character is the X type, its second the Y type: 1 force, 2 displacement.
    struct Case {
        int node;
        int xType, yType;
        float xAction, yAction;
    };
    // Node 2 has actions 0.01 and 0.0 with code 21: an X displacement of 0.01 and a Y force of 0.
    // A condition therefore stays even when its action is zero, while code 00 on node 5 leaves
    // none.
    const Case cases[] = {
        {1, kDisplacementCondition, kDisplacementCondition, 0.0f, 0.0f},
        {2, kDisplacementCondition, kForceCondition, 0.01f, 0.0f},
        {3, kNoNodeCondition, kDisplacementCondition, 0.0f, 0.0f},
        {4, kNoNodeCondition, kForceCondition, 0.0f, -5.0f},
        {5, kNoNodeCondition, kNoNodeCondition, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const StressNodeFields& f = Stress(MeshOf(problem.tables).nodes.Slot(c.node));
        EXPECT_EQ(f.xType, c.xType) << c.node;
        EXPECT_EQ(f.yType, c.yType) << c.node;
        EXPECT_FLOAT_EQ(f.xAction, c.xAction) << c.node;
        EXPECT_FLOAT_EQ(f.yAction, c.yAction) << c.node;
    }
    // Side 2-5 is shared by both quadrilaterals. The file lists corners only, so the side must
    // have been derived from them.
    EXPECT_NE(EdgeOf(problem, 2, 5), nullptr);  // the sides are built
}

TEST_F(StressOldTextFileTest, ADamagedFileIsRefusedAtItsLine) {
    const std::string footing(kFooting);
    // Edits the first match in a copy, so footing stays whole for the next case. Text that is not
    // found makes replace throw out_of_range, so a mistyped edit cannot pass as an undamaged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = footing;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* line;  // the line it stopped at, "" for no matter
    };
    // One edit per case to a file that imports, so the refusal is due to that edit. Cutting three
    // characters takes " 4" and the line end off the last element row. In the last case the "\n6"
    // ties the match to node 5's row, as ", 0.0, 00" alone would not tell which row is meant.
    const Case cases[] = {
        {"cut off inside a line", footing.substr(0, footing.size() - 3), ""},
        {"cut off inside the elements", footing.substr(0, footing.find("2, 2, 3, 6")), ""},
        {"a node row numbered far past the rows read", replaced("6, 2.0, 1.0", "1000000000, 2.0, 1.0"),
         "1000000000, 2.0, 1.0, 0, 0.0, 0.0, 00"},
        {"a node count no file holds", replaced("NODE , 6", "NODE , 99999999999"), "NODE , 99999999999"},
        {"a soil numbered above 255", replaced("2, 30000.0, 0.25", "256, 30000.0, 0.25"),
         "256, 30000.0, 0.25"},
        {"an element of a node the file lacks", replaced("2, 2, 3, 6, 5", "2, 2, 3, 7, 5"), ""},
        {"an element without its first corner", replaced("2, 2, 3, 6, 5", "2, 0, 3, 6, 5"),
         "2, 0, 3, 6, 5, 0, 4"},
        {"a coordinate that is not finite", replaced("2, 1.0, 0.0, 0", "2, nan, 0.0, 0"),
         "2, nan, 0.0, 0, 0.01, 0.0, 21"},
        {"a node row short of its code word", replaced(", 0.0, 00\n6", "\n6"), "5, 1.0, 1.0, 0, 0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh problem for each case, so nothing a refused import left behind reaches the next
        // one.
        problem = NewStressProblemInMetres();
        std::string line;
        messages.clear();
        EXPECT_EQ(Import(c.text, &line), 0);
        // Refused by its rows, not by running out of memory on the way.
        EXPECT_TRUE(messages.empty()) << messages.front();
        // An empty expected line skips the comparison; the case then only has to be refused.
        if (*c.line) {
            EXPECT_EQ(line, c.line);
        }
    }
}

// The added material takes the number after the last soil. With the soil at 255 that would be 256,
// one more than the highest soil number accepted.
TEST_F(StressOldTextFileTest, ElementsOfNoMaterialPastTheLastMaterialAreRefused) {
    std::string text = kFooting;
    text.replace(text.find("SOIL , 2"), 8, "SOIL , 1");
    // Soil 2 runs from its first row up to the NODE keyword; it is removed whole to agree with the
    // count of 1 set above.
    const std::size_t soil2 = text.find("2, 30000.0");
    text.erase(soil2, text.find("NODE") - soil2);
    text.replace(text.find("1, 20000.0"), 10, "255, 20000.0");
    std::string line;
    EXPECT_EQ(Import(text, &line), 0);
    // Element 1, of material 1, gets through; the stop comes at element 2, the first row that
    // needs the added material.
    EXPECT_EQ(line, "2, 2, 3, 6, 5, 0, 4");
}

}  // namespace
