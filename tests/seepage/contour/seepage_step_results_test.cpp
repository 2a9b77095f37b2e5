// A solved step's files, written through the solver's layouts, loaded into Wendal CONTOUR's node values:
// heads, pressures, velocities, conductivities and water contents, the contour quantities taken from them,
// missing files and files of another mesh.
#include "seepage/contour/seepage_step_results.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "platform/base/number_parse.h"
#include "seepage/files/result_file_layouts.h"
#include "testsupport/result_text_sink.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::seepage;
using vh::contourcore::ResultElement;
using vh::contourcore::ResultNode;
using vh::contourcore::ResultProblem;

namespace {

constexpr float kUnitWeight = 9.81f;

// Two squares of a material with a conductivity function and one, on the right, of a material without
// one; every element has four integration points.
ResultProblem Fixture(const std::string& headPath) {
    ResultProblem p;
    // Nodes 1 to 3 lie along the bottom and 4 to 6 above them; 7 and 8 close the right-hand
    // square. Node 2 is thus shared by the first two elements, node 6 by the last two, and node 7
    // belongs to the third alone. The tests below rest on these three cases.
    const float xy[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 0}, {3, 1}};
    for (int i = 0; i < 8; ++i) p.nodes.push_back(ResultNode{i + 1, xy[i][0], xy[i][1]});
    // The elevations z, 100 to 107, lie far from the y values 0 and 1, so taking the wrong one for
    // the pressure shows at once.
    for (int i = 0; i < 8; ++i) p.nodes[i].z = 100.0f + i;
    p.elements = {ResultElement{1, {5, 4, 1, 2}, 0, 0, 1, 4}, ResultElement{2, {6, 5, 2, 3}, 0, 0, 1, 4},
                  ResultElement{3, {8, 6, 3, 7}, 0, 0, 2, 4}};
    p.materials.resize(2);
    p.materials[0].number = 1;
    // A model of 1 gives this material its conductivity function. The second material keeps the
    // default model and so has none.
    p.materials[0].model = 1;
    p.materials[0].reals[0] = 0.5f;  // conductivity ratio
    p.materials[1].number = 2;
    p.unitWeightOfWater = kUnitWeight;
    p.analysisView = vh::contourcore::kViewTwoDimensional;
    // The time is left at 0 so that the 3600 expected after loading can only come from the step's
    // files.
    p.steps.push_back({headPath, 0.0f, 3});
    // Numbered as the two summaries written to the flux file. A table with more or fewer sections
    // than that file is refused.
    FieldOf(p).fluxSections.resize(2);
    FieldOf(p).fluxSections[0].number = 1;
    FieldOf(p).fluxSections[1].number = 2;
    return p;
}

SeepageResultHeader Header() {
    SeepageResultHeader header;
    header.title = "Fixture";
    header.step = 3;
    header.elapsedTime = 3600.0;
    return header;
}

// Per element: velocity x and y, gradient x and y; conductivity and water content.
struct ElementState {
    float vx, vy, gx, gy, conductivity, waterContent;
};
// The first two elements differ by a factor of 100 in velocity and conductivity, so a logarithmic
// mean and a plain mean at their shared nodes are far apart. The third has quite different values
// again.
constexpr ElementState kStates[3] = {{1e-3f, -2e-3f, 0.5f, -0.25f, 1e-4f, 0.3f},
                                     {1e-5f, -2e-5f, 1.5f, -0.75f, 1e-6f, 0.4f},
                                     {1.0f, 1.0f, 9.0f, 9.0f, 1e-3f, 0.5f}};

class SeepageStepResults : public ::testing::Test {
  protected:
    // The order matters: the number format is set before numbers are written, the folder exists
    // before the files, and the problem is built last because it takes the path of the head file.
    void SetUp() override {
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("seepage_step_");
        headPath_ = folder_ + "/dam.h03";
        WriteStep();
        problem_ = Fixture(headPath_);
    }
    // The files of a step differ only in the first letter of the extension, so "dam.h03" stands
    // beside "dam.v03", "dam.m03" and "dam.f03". The problem stores just the head file's path.
    std::string Path(char letter) const { return folder_ + "/dam." + letter + "03"; }

    void WriteStep() {
        // One row buffer serves all the files, so each formatted row is handed to its sink before
        // the next one is formed.
        vh::FixedRow row;
        vh::test::ResultTextSink head;
        WriteSeepageResultHead(head, Header(), SeepageResultKind::Head);
        // Node n has the head 10 + n: 12 at node 2, 16 at node 6 and 17 at node 7. Only node 1 has
        // a nodal flux.
        for (int n = 1; n <= 8; ++n) head.Line(SeepageHeadRow(row, n, 10.0 + n, n == 1 ? 0.25 : 0.0, 0.0));
        vh::test::WriteWholeFile(Path('h'), head.text_);
        vh::test::ResultTextSink velocity, material;
        WriteSeepageResultHead(velocity, Header(), SeepageResultKind::Velocity);
        WriteSeepageResultHead(material, Header(), SeepageResultKind::Material);
        for (int e = 0; e < 3; ++e) {
            const ElementState& s = kStates[e];
            // The four points of an element carry the same values, so the mean within an element
            // is the value itself and the expectations test only how elements are combined at a
            // node.
            for (int g = 1; g <= 4; ++g) {
                velocity.Line(SeepageGaussPointRow(row, e + 1, g, s.vx, s.vy, s.gx, s.gy));
                // One point of the second element without conductivity.
                const double k = e == 1 && g == 2 ? 0.0 : s.conductivity;
                material.Line(SeepageGaussPointRow(row, e + 1, g, -5.0, k, 1e-3, s.waterContent));
            }
        }
        vh::test::WriteWholeFile(Path('v'), velocity.text_);
        vh::test::WriteWholeFile(Path('m'), material.text_);
        vh::test::ResultTextSink flux;
        WriteSeepageResultHead(flux, Header(), SeepageResultKind::Flux);
        // The three figures are the parts of a section's flux. The loader is expected to give
        // totals of 0.75 for section 1 and 1 for section 2, though the latter is written from -1.
        WriteSeepageFluxSummary(flux, 1, 0.5f, 0.25f, 0.0f);
        WriteSeepageFluxSummary(flux, 2, -1.0f, 0.0f, 0.0f);
        WriteSeepageFluxElementTitles(flux);
        flux.Line(SeepageFluxElementRow(row, 1, 1, 0.5f, 0.25f, 0.0f));
        vh::test::WriteWholeFile(Path('f'), flux.text_);
    }

    // The head file with every head raised by `add`, followed by `extra`, under the size (when `extra` is
    // empty) and the times it had.
    void RewriteHeads(double add, const std::string& extra) {
        struct stat info {};
        // The times must be taken before the file is written over. A failed assertion here leaves
        // only this helper, not the test that called it.
        ASSERT_EQ(::stat(Path('h').c_str(), &info), 0);
        vh::FixedRow row;
        vh::test::ResultTextSink head;
        WriteSeepageResultHead(head, Header(), SeepageResultKind::Head);
        for (int n = 1; n <= 8; ++n)
            head.Line(SeepageHeadRow(row, n, 10.0 + n + add, n == 1 ? 0.25 : 0.0, 0.0));
        vh::test::WriteWholeFile(Path('h'), head.text_ + extra);
        // Access and modification times go back to the nanosecond. The system's own time of last
        // status change cannot be set this way, so the case expecting no second read also requires
        // that the loader does not go by it.
        const timespec times[2] = {info.st_atim, info.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, Path('h').c_str(), times, 0), 0);
    }

    // The values of the whole mesh are computed for one quantity and that of one node, numbered
    // from 1, is returned. Each call writes over the display values of the call before.
    float Quantity(int index, int node) {
        float min = 0, max = 0;
        EXPECT_EQ(ComputeSeepageNodeValues(problem_, index, false, min, max), 1) << index;
        return problem_.nodes[node - 1].displayValue;
    }

    std::string folder_;
    std::string headPath_;
    ResultProblem problem_;
};

TEST_F(SeepageStepResults, EveryFileOfTheStepFillsItsWordsAndTheTwelveContourQuantities) {
    StepLoadOutcome outcome;
    // 0xFFFF asks for all the files of the step; the single flags used elsewhere ask for one or
    // two.
    ASSERT_EQ(LoadSeepageStep(problem_, 0, 0xFFFF, outcome), 1)
        << outcome.failedPath << ": " << outcome.failedLine;
    EXPECT_TRUE(outcome.missingFiles.empty());
    EXPECT_EQ(problem_.steps[0].elapsedTime, 3600.0f);
    EXPECT_EQ(problem_.nodes[1].primaryValue, 12.0f);
    EXPECT_EQ(FieldOf(problem_).nodeValues[0].values[kWordNodalFlux], 0.25f);
    EXPECT_FLOAT_EQ(FieldOf(problem_).fluxSections[0].totalFlux, 0.75f);
    EXPECT_FLOAT_EQ(FieldOf(problem_).fluxSections[1].totalFlux, 1.0f);
    // Node 2 lies in the first two elements; its point without conductivity took its element's mean.
    const struct {
        int index;
        float value;
    } expected[] = {
        {0, 12.0f},
        {1, 12.0f * kUnitWeight},
        {2, 12.0f},
        {3, -4.0f},
        {4, std::log10(2e-4f)},
        {5, std::log10(std::hypot(1e-4f, 2e-4f))},
        {6, 1.0f},
        {7, 0.5f},
        {8, std::hypot(1.0f, 0.5f)},
        {9, -5.0f},
        {10, std::log10(0.5e-5f)},
        {11, 0.35f},
    };
    for (const auto& e : expected)
        EXPECT_NEAR(Quantity(e.index, 2), e.value, 1e-4f) << "quantity " << e.index;
    EXPECT_NEAR(FieldOf(problem_).nodeValues[1].values[kWordXConductivity], 1e-5f, 1e-9f);
    // The signed velocity, unlike the contoured one, is a plain mean: (1e-3 + 1e-5) / 2 = 5.05e-4,
    // where the logarithmic mean would be 1e-4. A logarithm could not keep the sign.
    EXPECT_NEAR(FieldOf(problem_).nodeValues[1].values[kWordXVelocitySigned], 5.05e-4f, 1e-8f);
    EXPECT_TRUE(IsSeepageLogQuantity(5) && IsSeepageLogQuantity(10) && !IsSeepageLogQuantity(11));
}

TEST_F(SeepageStepResults, PressureIsMeasuredFromTheElevationOnlyWhereAMaterialHasAConductivityFunction) {
    for (const int view : {vh::contourcore::kViewTwoDimensional, vh::contourcore::kViewPlan}) {
        // The problem is built anew for each view, so pressures from the first pass cannot stand
        // in for those of the second.
        problem_ = Fixture(headPath_);
        problem_.analysisView = view;
        StepLoadOutcome outcome;
        // The head file alone is enough for pressures: they follow from the heads, the node
        // positions and the materials of the elements around a node.
        ASSERT_EQ(LoadSeepageStep(problem_, 0, kStepHeadFile, outcome), 1);
        const bool plan = view == vh::contourcore::kViewPlan;
        // Node 6 lies at y 1 (z 105) and in the second element too; node 7 only in the third.
        const float pressureHead = 16.0f - (plan ? 105.0f : 1.0f);
        EXPECT_FLOAT_EQ(FieldOf(problem_).nodeValues[5].values[kWordPressureHead], pressureHead) << view;
        EXPECT_FLOAT_EQ(FieldOf(problem_).nodeValues[5].values[kWordPressure], pressureHead * kUnitWeight)
            << view;
        // Node 7 touches only the element without a function, so its pressure stays at 0 although
        // its head of 17 is loaded.
        EXPECT_EQ(FieldOf(problem_).nodeValues[6].values[kWordPressureHead], 0.0f) << view;
        EXPECT_EQ(FieldOf(problem_).nodeValues[6].values[kWordPressure], 0.0f) << view;
        EXPECT_EQ(problem_.nodes[6].primaryValue, 17.0f) << view;
    }
}

TEST_F(SeepageStepResults, MissingFileIsNamedAndItsQuantitiesShowNothing) {
    std::filesystem::remove(Path('m'));
    StepLoadOutcome outcome;
    // An absent file does not fail the load. It is listed for the caller, and only the quantities
    // drawn from it report 0 when computed, while those of the velocity file still work.
    ASSERT_EQ(LoadSeepageStep(problem_, 0, 0xFFFF, outcome), 1);
    EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{Path('m')});
    float min = 0, max = 0;
    for (const int index : {9, 10, 11})
        EXPECT_EQ(ComputeSeepageNodeValues(problem_, index, false, min, max), 0);
    EXPECT_EQ(ComputeSeepageNodeValues(problem_, 3, false, min, max), 1);
}

TEST_F(SeepageStepResults, TheLoadedStepIsNotReadAgain) {
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadSeepageStep(problem_, 0, 0xFFFF, outcome), 1);
    // The caller marks the step as loaded; the loader then answers from the values held. With the
    // files removed on the next line, a second read could not bring back the head of 12.
    FieldOf(problem_).loadedStep = 0;
    for (const char letter : {'h', 'v', 'm', 'f'}) std::filesystem::remove(Path(letter));
    EXPECT_EQ(LoadSeepageStep(problem_, 0, 0xFFFF, outcome), 1);
    EXPECT_EQ(problem_.nodes[1].primaryValue, 12.0f);
    // The problem has one step, so 1 and -1 are both out of range. They are refused even though a
    // valid step is held.
    EXPECT_EQ(LoadSeepageStep(problem_, 1, 0xFFFF, outcome), 0);
    EXPECT_EQ(LoadSeepageStep(problem_, -1, 0xFFFF, outcome), 0);
}

// Asked for again after the shell let it go (steps chosen anew, a new-results check), the step the node
// values still hold is read again only when something its values come from changed. The head file is
// first rewritten with other heads under its old size and time, so a read shows in node 2's head.
TEST_F(SeepageStepResults, AStepAskedForAgainIsReadAgainOnlyWhenAFileOrATableChanged) {
    const auto touch = [](const std::string& path) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // One nanosecond is the smallest change a file time can show. The remainder keeps the
        // field within the range utimensat accepts: 999999999 becomes 0, which is still a
        // different time.
        const timespec times[2] = {info.st_atim,
                                   {info.st_mtim.tv_sec, (info.st_mtim.tv_nsec + 1) % 1000000000}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    // `change` is what happens between the two loads, empty for nothing; `flags` are the files
    // asked for the second time; `read` says whether the files must be read again.
    struct Case {
        const char* what;
        std::function<void()> change;
        int flags;
        bool read;
    };
    const Case cases[] = {
        {"nothing changed", nullptr, 0xFFFF, false},
        {"head file a nanosecond newer", [&] { touch(Path('h')); }, 0xFFFF, true},
        {"velocity file a nanosecond newer", [&] { touch(Path('v')); }, 0xFFFF, true},
        {"head file a line longer", [&] { RewriteHeads(1.0, "   \r\n"); }, 0xFFFF, true},
        {"material file gone", [&] { std::filesystem::remove(Path('m')); }, 0xFFFF, true},
        {"other files asked for", nullptr, kStepHeadFile, true},
        {"material hidden since", [&] { problem_.materials[0].hidden = 1; }, 0xFFFF, true},
        {"node table read again", [&] { problem_.nodes[1].primaryValue = 0; }, 0xFFFF, true},
        {"forgotten", [&] { vh::contourcore::ForgetLoadedStep(problem_); }, 0xFFFF, true},
    };
    for (const Case& c : cases) {
        WriteStep();
        // With the flux file gone from the start, the first load has a missing file to report. A
        // load answered from memory must report it again without looking for it.
        std::filesystem::remove(Path('f'));
        problem_ = Fixture(headPath_);
        StepLoadOutcome first;
        ASSERT_EQ(LoadSeepageStep(problem_, 0, 0xFFFF, first), 1) << c.what;
        // The step is first marked as loaded, as the shell would do, and its time cleared. The
        // time must be back after the second load in both outcomes, so it cannot simply be left
        // over.
        FieldOf(problem_).loadedStep = 0;
        problem_.steps[0].elapsedTime = 0;
        // This comes before the case's own change because it restores the old times; done
        // afterwards it would undo the touch of the head file.
        RewriteHeads(1.0, "");
        if (c.change) c.change();
        // Letting the step go removes the shortcut for a loaded step, so the loader has to decide
        // from the files and tables whether the values still hold.
        FieldOf(problem_).loadedStep = -1;
        StepLoadOutcome again;
        ASSERT_EQ(LoadSeepageStep(problem_, 0, c.flags, again), 1) << c.what;
        // Node 2 had the head 12 and the rewritten file gives 13, so the value itself tells
        // whether the file was read.
        EXPECT_EQ(problem_.nodes[1].primaryValue, c.read ? 13.0f : 12.0f) << c.what;
        EXPECT_EQ(problem_.steps[0].elapsedTime, 3600.0f) << c.what;
        if (!c.read) {
            EXPECT_EQ(again.missingFiles, first.missingFiles) << c.what;
            // The flux file is absent from the set because it was missing, which shows that the
            // set records files actually read and not files asked for.
            EXPECT_EQ(FieldOf(problem_).stepFilesRead, kStepHeadFile | kStepVelocityFile | kStepMaterialFile)
                << c.what;
        }
    }
}

TEST_F(SeepageStepResults, IntegrationPointBlockHoldsEveryPointOfTheElementsAboutTheOneAsked) {
    vh::contourcore::GaussPointBlock block;
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadSeepageGaussPointBlock(problem_, block, 1, outcome), 1) << outcome.failedLine;
    // The element is given by its index from 0, and the block covers its neighbours too: asking
    // for 1 brings in 0 to 2, the whole of this small mesh. Points are also counted from 0 in
    // `At`.
    EXPECT_EQ(block.First(), 0);
    EXPECT_EQ(block.Last(), 2);
    EXPECT_FLOAT_EQ(block.At(0, kGaussXConductivity, 3), 1e-4f);
    EXPECT_FLOAT_EQ(block.At(0, kGaussYConductivity, 3), 0.5e-4f);
    // Point 2 of element 2 keeps its 0 here. The replacement by the element's mean belongs to the
    // node values and is not applied to the points.
    EXPECT_EQ(block.At(1, kGaussXConductivity, 1), 0.0f);  // the point as the file has it
    EXPECT_FLOAT_EQ(block.At(1, kGaussWaterContent, 0), 0.4f);
    EXPECT_FLOAT_EQ(block.At(1, kGaussWaterContentSlope, 0), 1e-3f);
    EXPECT_FLOAT_EQ(block.At(1, kGaussPressure, 2), -5.0f);
    EXPECT_FLOAT_EQ(block.At(2, kGaussXYGradient, 0), std::hypot(9.0f, 9.0f));
    EXPECT_FLOAT_EQ(block.At(0, kGaussYVelocity, 0), -2e-3f);
    // Held already: the files are not read again.
    for (const char letter : {'v', 'm'}) std::filesystem::remove(Path(letter));
    // Element 2 lies within the range held, so the block answers for it with both files gone.
    EXPECT_EQ(LoadSeepageGaussPointBlock(problem_, block, 2, outcome), 1);
    EXPECT_FLOAT_EQ(block.At(0, kGaussXConductivity, 3), 1e-4f);
}

TEST_F(SeepageStepResults, StepFileNamesTakeTheExtensionFromTheFileNameOnly) {
    std::string name;
    // Only the first letter of the extension changes, so "h03" becomes "v03" and "hin" becomes
    // "fin". A dot in a folder name is no extension, and without one in the file name no name can
    // be formed.
    ASSERT_TRUE(SeepageStepFileName("/a.b/dam.h03", 'v', name));
    EXPECT_EQ(name, "/a.b/dam.v03");
    ASSERT_TRUE(SeepageStepFileName("/a.b/dam.hin", 'f', name));
    EXPECT_EQ(name, "/a.b/dam.fin");
    EXPECT_FALSE(SeepageStepFileName("/a.b/dam", 'm', name));
    problem_.steps[0].resultPath = folder_ + ".x/dam";
    StepLoadOutcome outcome;
    // A name that cannot be formed fails the load as a file that cannot be opened. It is not
    // listed as merely missing, unlike a proper name with no file behind it.
    EXPECT_EQ(LoadSeepageStep(problem_, 0, kStepVelocityFile, outcome), 0);
    EXPECT_EQ(outcome.failedFile, kStepVelocityFile);
    EXPECT_TRUE(outcome.cannotOpen);
}

// Rows or tables that name what is not there: each refused with the line where it shows.
TEST_F(SeepageStepResults, FilesOfAnotherMeshAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        char letter;
        std::function<void(ResultProblem&)> change;
        std::string appended;  // a row added to the file
        int failedFile;
        std::string failedLine;
    };
    const std::string elementPastTable =
        "    4    1 +1.000000E+000 +1.000000E+000 +1.000000E+000 +1.000000E+000";
    const std::string negativeElement =
        "   -1    1 +1.000000E+000 +1.000000E+000 +1.000000E+000 +1.000000E+000";
    // The first two cases add a row to the file, the others alter the problem's tables so that a
    // good file no longer fits them. Limits just exceeded are element 4 of 3, node 9 of 8,
    // material 3 of 2 and flux section 2 of 1. With three sections in the table the file runs out
    // of summaries, which shows at the rule of equal signs that ends them.
    const Case cases[] = {
        {"velocity row of an element past the table", 'v', nullptr, elementPastTable, kStepVelocityFile,
         elementPastTable},
        {"material row of a negative element", 'm', nullptr, negativeElement, kStepMaterialFile,
         negativeElement},
        {"element naming a node past the table", 'v', [](ResultProblem& p) { p.elements[0].nodes[2] = 9; },
         "", kStepVelocityFile, ""},
        {"element naming a negative node", 'm', [](ResultProblem& p) { p.elements[1].nodes[0] = -3; }, "",
         kStepMaterialFile, ""},
        {"element naming a material past the table", 'm',
         [](ResultProblem& p) { p.elements[2].material = 3; }, "", kStepMaterialFile, ""},
        {"flux section the file does not hold", 'f',
         [](ResultProblem& p) { FieldOf(p).fluxSections.resize(3); }, "", kStepFluxFile,
         std::string(71, '=')},
        {"flux summary of a section past the table", 'f',
         [](ResultProblem& p) { FieldOf(p).fluxSections.resize(1); }, "", kStepFluxFile,
         "Section     2 :   1.0000E+000   1.0000E+000  -0.0000E+000  -0.0000E+000"},
    };
    for (const Case& c : cases) {
        WriteStep();
        problem_ = Fixture(headPath_);
        if (c.change) c.change(problem_);
        if (!c.appended.empty()) {
            const std::string text = vh::test::ReadWholeFile(Path(c.letter));
            // The row is added with the line end CR LF, while the expected line has none: the
            // loader reports lines without their ends.
            vh::test::WriteWholeFile(Path(c.letter), text + c.appended + "\r\n");
        }
        StepLoadOutcome outcome;
        // Only the head file and the file under test are asked for, so a failure cannot come from
        // another file.
        EXPECT_EQ(LoadSeepageStep(problem_, 0, kStepHeadFile | c.failedFile, outcome), 0) << c.name;
        EXPECT_EQ(outcome.failedFile, c.failedFile) << c.name;
        EXPECT_EQ(outcome.failedPath, Path(c.letter)) << c.name;
        EXPECT_FALSE(outcome.cannotOpen) << c.name;
        if (!c.failedLine.empty()) {
            EXPECT_EQ(outcome.failedLine, c.failedLine) << c.name;
        }
        EXPECT_FALSE(outcome.failedLine.empty()) << c.name;
    }
}

// The velocity and material files are read at once; when both fail, or one is missing and the other
// fails, the outcome is that of reading them one after the other: the first failure in the files' order,
// after the missing files before it.
TEST_F(SeepageStepResults, OfTwoFailingFilesTheFirstInTheStepsOrderIsNamed) {
    // The row names element 9 in a mesh of three. The same row serves both files, so the failed
    // file, not the line, tells which one was reported.
    const std::string badRow = "    9    1 +1.000000E+000 +1.000000E+000 +1.000000E+000 +1.000000E+000";
    const auto damage = [&](char letter) {
        vh::test::WriteWholeFile(Path(letter), vh::test::ReadWholeFile(Path(letter)) + badRow + "\r\n");
    };
    struct Case {
        const char* name;
        const char* damaged;
        const char* removed;
        int failedFile;
        std::vector<std::string> missing;
    };
    // In the last case the missing material file is not listed, because the velocity failure comes
    // before it in order. In the second the velocity file is listed, because its turn came before
    // the failure.
    const Case cases[] = {
        {"both damaged", "vm", "", kStepVelocityFile, {}},
        {"velocities missing, materials damaged", "m", "v", kStepMaterialFile, {Path('v')}},
        {"velocities damaged, materials missing", "v", "m", kStepVelocityFile, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStep();
        problem_ = Fixture(headPath_);
        for (const char* l = c.damaged; *l != '\0'; ++l) damage(*l);
        for (const char* l = c.removed; *l != '\0'; ++l) std::filesystem::remove(Path(*l));
        StepLoadOutcome outcome;
        EXPECT_EQ(LoadSeepageStep(problem_, 0, 0xFFFF, outcome), 0);
        EXPECT_EQ(outcome.failedFile, c.failedFile);
        EXPECT_EQ(outcome.failedLine, badRow);
        EXPECT_EQ(outcome.missingFiles, c.missing);
    }
}

// A step file damaged or of another kind: cut off at the start of a line, given the other point file's
// titles, its rows out of the solver's order, a value that is no finite number. Each refused with the file
// and the line where that shows, never shown with the elements it lost at 0.
TEST_F(SeepageStepResults, DamagedPointFilesAreRefusedWithTheirNameAndLine) {
    // The row is copied into a string because the buffer it was formed in ends with this call.
    const auto rowOf = [](int element, int point) {
        vh::FixedRow row;
        return std::string(SeepageGaussPointRow(row, element, point, 1.0, 1.0, 1.0, 1.0));
    };
    const auto withoutLastLine = [](const std::string& text) {
        // The search starts at the last character but one, so it skips the final line end and
        // finds the one before it: "a\r\nb\r\n" becomes "a\r\n". The text needs at least two
        // characters.
        return text.substr(0, text.rfind('\n', text.size() - 2) + 1);
    };
    // Text without a match comes back unchanged instead of making replace throw.
    const auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        char letter;
        std::function<std::string(const std::string&)> damage;
        std::string failedLine;  // empty: any line
    };
    const std::string lastVelocityRow =
        "    3    3 +1.000000E+000 +1.000000E+000 +9.000000E+000 +9.000000E+000";
    // A cut at a line start leaves only whole rows, so it shows just by the points missing from
    // the last element. The swap goes through a marker as long as the text it replaces; without
    // it, the second replacement would find the first one's result and undo it. It exchanges point
    // numbers only, as the four points have equal values, so nothing but the order is wrong.
    const Case cases[] = {
        {"velocity file cut at the start of the last row", 'v', withoutLastLine, lastVelocityRow},
        {"velocity file cut before the last element", 'v',
         [&](const std::string& t) { return t.substr(0, t.find(rowOf(3, 1).substr(0, 10))); }, ""},
        {"material file given as the velocity file", 'v',
         [&](const std::string&) { return vh::test::ReadWholeFile(Path('m')); },
         "Elem# Pnt#  Pressure       Conductivity   Slope of W/C   WaterContent"},
        {"velocity file given as the material file", 'm',
         [&](const std::string&) { return vh::test::ReadWholeFile(Path('v')); },
         "Elem# Pnt#  Velocity X     Velocity Y     Gradient X     Gradient Y "},
        {"an element's rows repeated", 'm',
         [&](const std::string& t) {
             return t + rowOf(1, 1) + "\r\n" + rowOf(1, 2) + "\r\n" + rowOf(1, 3) + "\r\n" + rowOf(1, 4) +
                    "\r\n";
         },
         rowOf(1, 1)},
        {"two points swapped", 'v',
         [&](const std::string& t) {
             const std::string a = "    2    2 ", b = "    2    3 ";
             std::string s = replace(t, a, "@@@@@@@@@@@");
             s = replace(s, b, a);
             return replace(s, "@@@@@@@@@@@", b);
         },
         ""},
        {"a velocity of nan", 'v', [&](const std::string& t) { return replace(t, "+1.000000E-003", "nan"); },
         ""},
        {"a conductivity of infinity", 'm',
         [&](const std::string& t) { return replace(t, "+1.000000E-004", "inf"); }, ""},
    };
    for (const Case& c : cases) {
        WriteStep();
        problem_ = Fixture(headPath_);
        const int file = c.letter == 'v' ? kStepVelocityFile : kStepMaterialFile;
        // The damage is applied to the file as just written for this case, so damage from earlier
        // cases does not add up.
        const std::string damaged = c.damage(vh::test::ReadWholeFile(Path(c.letter)));
        vh::test::WriteWholeFile(Path(c.letter), damaged);
        StepLoadOutcome outcome;
        EXPECT_EQ(LoadSeepageStep(problem_, 0, kStepHeadFile | file, outcome), 0) << c.name;
        EXPECT_EQ(outcome.failedFile, file) << c.name;
        EXPECT_EQ(outcome.failedPath, Path(c.letter)) << c.name;
        EXPECT_FALSE(outcome.cannotOpen) << c.name;
        // Some line is required even where the case does not fix which, so the user is given a
        // place to look.
        EXPECT_FALSE(outcome.failedLine.empty()) << c.name;
        if (!c.failedLine.empty()) {
            EXPECT_EQ(outcome.failedLine, c.failedLine) << c.name;
        }
    }
}

}  // namespace
