/*
 * Gives the data file tests a fresh problem, a recorded list of message boxes, a folder to write
 * in and a comparison of two whole problems. A test usually loads a file, takes a copy of the
 * current problem, loads or saves again and compares the copies, because the problem itself lives
 * in globals that the next load changes. The comparison walks table by table and names the table,
 * slot and field of each difference. SetUp installs the strings, the message handler and the
 * product before any file is touched, and TearDown withdraws them.
 */
#include "tests/seepage/define/datafile/datafile_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/new_problem.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"
#include "testsupport/test_folder.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// The tests compare message texts literally, so a changed entry here also changes what they must
// expect. Entry 1866 ends in a line break because the offending line of the file is appended to
// it. Entry 1867 takes the node number first and the function number second.
constexpr vh::StringEntry kEntries[] = {
    {1031, "Wendal DEFINE"},
    {1032, "*.wnd"},
    {1033, ".wn2"},
    {1036, "Cannot open file."},
    {1085, "Cannot access memory handle."},
    {1570, "WENDAL"},
    {1680,
     "This data file was created by an earlier\nversion of Wendal.  Check all functions\nto ensure that they "
     "are defined correctly."},
    {1865, "Cannot write to disk."},
    {1866, "Cannot read file.  Line:\n"},
    {1867, "Node %d uses function %d.\nFunction numbers above 99 cannot be saved in the data file."},
    {1868, "Numbers too large for the data file.  Line:\n"},
    {1869, "Not enough memory available."},
    {61207,
     "This problem was created by an earlier version of Wendal.\nThe element numbering may change if you "
     "choose "
     "the Verify/Sort command."},
};
// The count is worked out from the array, so an added entry is included without further change.
constexpr vh::StringTable kTable = {"wendal1", kEntries, sizeof kEntries / sizeof kEntries[0]};

// Lives for the whole program, because StartNewSeepageProblem leaves a pointer to it installed
// after it returns.
SeepageDefineTraits g_traits;

}  // namespace

// Can be called again within a test, for instance between two files, so that nothing of the last
// problem is left. The traits go in before NewProblem so that the problem is made for this
// product. The water table lines are a table of their own outside the problem's tables and are
// cleared separately. A failed assertion leaves only this function, not the calling test.
void StartNewSeepageProblem() {
    SetProductTraits(&g_traits);
    ASSERT_EQ(NewProblem(1, 0), 1);
    g_waterTableLines.Clear();
}

void SeepageFileTest::SetUp() {
    vh::SetActiveStringTable(&kTable);
    // Answers each box with the default for its style, so no test waits for a user. Text and
    // caption are pushed together and share an index. The handler holds a pointer to this fixture
    // and must be replaced before the fixture is destroyed.
    previous_ = vh::SetMessageBoxHandler(
        [this](vh::Window*, const std::string& text, const std::string& caption, unsigned style) {
            messages.push_back(text);
            captions.push_back(caption);
            return vh::DefaultMessageBoxAnswer(style);
        });
    // An error code left by an earlier test must not be taken for one of this test.
    vh::SetLastSystemError(0);
    StartNewSeepageProblem();
    // Whatever the set-up itself reported is dropped, so a test can expect an exact list.
    messages.clear();
    captions.clear();
}

void SeepageFileTest::TearDown() {
    vh::SetMessageBoxHandler(previous_);
    SetProductTraits(nullptr);
    vh::SetActiveStringTable(nullptr);
    // An empty name means the test never asked for a folder, so there is nothing to remove.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string SeepageFileTest::WorkFolder() {
    // The folder is made on the first call and the same one is returned afterwards, so tests that
    // write nothing create none.
    if (folder_.empty()) folder_ = vh::test::MakeTestFolder("wndfile_");
    return folder_;
}

std::string FixturePath(const std::string& name) {
    return std::string(VH_FIXTURES) + "/seepage/" + name;
}

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps line ends and bytes above 127 as they are, so the length of the string is
    // the length of the file. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Replaces what the file held. The stream is closed when the function returns, so the file can
    // be read at once.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is walked in no fixed order; sorting lets a test compare the list as a whole.
    // The names carry no folder, and subfolders are listed but not entered.
    std::sort(names.begin(), names.end());
    return names;
}

// The settings and the water table lines are kept outside the problem's tables, so a copy of the
// tables alone would miss changes in them.
SeepageProblemCopy CopyCurrentProblem() {
    return {g_problem.tables, g_problem.project, g_seepage, g_waterTableLines.Slots()};
}

namespace {

// Both macros need e (expected), a (actual) and where in the scope that uses them. More text can
// be streamed after them, which an index needs because the field is printed as written:
// VH_SAME(nodes[k]) << " " << k reports "element slot 1 nodes[k] 3".
#define VH_SAME(field) EXPECT_EQ(e.field, a.field) << where << " " #field
#define VH_SAME_FIELD(field) EXPECT_EQ(ScalarFields(e).field, ScalarFields(a).field) << where << " " #field

template <class Record, class Compare>
void ExpectSameSlots(const std::vector<Record>& expected, const std::vector<Record>& actual,
                     const char* table, Compare compare) {
    // Unequal sizes stop here, before the loop could read past the shorter table. The assertion
    // leaves only this function, so the caller goes on to the next table. Unused slots are
    // compared as well, so a gap in the numbers must be the same on both sides.
    ASSERT_EQ(expected.size(), actual.size()) << table << " slot count";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Slots are named from 1, as Slot() counts them: index 0 of the nodes is reported as "node
        // slot 1".
        compare(expected[i], actual[i], std::string(table) + " slot " + std::to_string(i + 1));
    }
}

void ExpectSameSegments(const std::vector<LineSegment>& expected, const std::vector<LineSegment>& actual,
                        const std::string& owner) {
    ASSERT_EQ(expected.size(), actual.size()) << owner << " segment count";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LineSegment& e = expected[i];
        const LineSegment& a = actual[i];
        // The owner's name is carried on, as in "flux section slot 3 segment 2".
        const std::string where = owner + " segment " + std::to_string(i + 1);
        VH_SAME(x1);
        VH_SAME(y1);
        VH_SAME(x2);
        VH_SAME(y2);
    }
}

}  // namespace

// Values are compared exactly, floats included, so a number that changes in its last digit on the
// way through a file counts as a difference. A new field in a record or in the settings is not
// noticed until it is added here.
void ExpectSameProblem(const SeepageProblemCopy& expected, const SeepageProblemCopy& actual) {
    const ProblemTables& et = expected.tables;
    const ProblemTables& at = actual.tables;
    ExpectSameSlots(MeshOf(et).nodes.Slots(), MeshOf(at).nodes.Slots(), "node",
                    [](const NodeRecord& e, const NodeRecord& a, const std::string& where) {
                        VH_SAME(number);
                        VH_SAME(x);
                        VH_SAME(y);
                        VH_SAME(z);
                        VH_SAME_FIELD(boundaryValue);
                        VH_SAME_FIELD(concentration);
                        VH_SAME_FIELD(boundaryType);
                        VH_SAME_FIELD(boundaryFunction);
                        VH_SAME_FIELD(modifierFunction);
                        VH_SAME_FIELD(review);
                    });
    ExpectSameSlots(MeshOf(et).elements.Slots(), MeshOf(at).elements.Slots(), "element",
                    [](const ElementRecord& e, const ElementRecord& a, const std::string& where) {
                        VH_SAME(number);
                        // All node slots are compared, those an element leaves unused included.
                        for (int k = 0; k < kElementNodeSlots; ++k) VH_SAME(nodes[k]) << " " << k;
                        VH_SAME(material);
                        VH_SAME(integrationOrder);
                        VH_SAME(thickness);
                        VH_SAME(xInfinity);
                        VH_SAME(yInfinity);
                    });
    // Edges are matched by position, so the same edges in another order count as different.
    ExpectSameSlots(MeshOf(et).edges, MeshOf(at).edges, "edge",
                    [](const EdgeRecord& e, const EdgeRecord& a, const std::string& where) {
                        VH_SAME(node1);
                        VH_SAME(node2);
                        VH_SAME(element1);
                        VH_SAME(element2);
                        VH_SAME_FIELD(value);
                        VH_SAME_FIELD(boundaryFunction);
                        VH_SAME_FIELD(modifierFunction);
                        VH_SAME_FIELD(hasBoundary);
                    });
    const auto* expectedSeepage = dynamic_cast<const SeepageTables*>(et.product.get());
    const auto* actualSeepage = dynamic_cast<const SeepageTables*>(at.product.get());
    // The product's tables are reached through a base pointer, and the cast gives null for another
    // product's. This assertion ends the whole comparison, so functions, sections and settings are
    // then not compared.
    ASSERT_TRUE(expectedSeepage && actualSeepage) << "both problems hold the seepage tables";
    ExpectSameSlots(expectedSeepage->materials.Slots(), actualSeepage->materials.Slots(), "material",
                    [](const MaterialRecord& e, const MaterialRecord& a, const std::string& where) {
                        VH_SAME(number);
                        VH_SAME(conductivityFunction);
                        VH_SAME(waterContentFunction);
                        VH_SAME(conductivityRatio);
                        VH_SAME(conductivityDirection);
                        VH_SAME(colour);
                    });
    for (int kind = 0; kind < kFunctionKinds; ++kind) {
        // Kinds are indexed from 0 but named from 1, so the first is reported as "function kind 1
        // slot 1".
        const std::string table = "function kind " + std::to_string(kind + 1);
        ExpectSameSlots(et.functions[kind].Slots(), at.functions[kind].Slots(), table.c_str(),
                        [](const FunctionRecord& e, const FunctionRecord& a, const std::string& where) {
                            VH_SAME(number);
                            VH_SAME(description);
                            VH_SAME(fitWeight);
                            VH_SAME(exponent);
                            VH_SAME(boundaryType);
                            // The estimate is read through EstimateOf and not as a field of the
                            // record, so the macros do not fit and the four values are compared by
                            // hand.
                            const FunctionEstimate ee = EstimateOf(e), ae = EstimateOf(a);
                            EXPECT_EQ(ee.waterContentFunction, ae.waterContentFunction)
                                << where << " estimate";
                            EXPECT_EQ(ee.pointCount, ae.pointCount) << where << " estimate";
                            EXPECT_EQ(ee.minPressure, ae.minPressure) << where << " estimate";
                            EXPECT_EQ(ee.maxPressure, ae.maxPressure) << where << " estimate";
                            VH_SAME(cycle);
                            // Guards the loop below against reading past the shorter list. It
                            // leaves only this lambda, so the remaining functions are still
                            // compared.
                            ASSERT_EQ(e.points.size(), a.points.size()) << where << " point count";
                            for (std::size_t i = 0; i < e.points.size(); ++i) {
                                VH_SAME(points[i].x) << " " << i;
                                VH_SAME(points[i].y) << " " << i;
                            }
                        });
    }
    ExpectSameSlots(MeshOf(et).timeSteps, MeshOf(at).timeSteps, "time step",
                    [](const TimeStepRecord& e, const TimeStepRecord& a, const std::string& where) {
                        VH_SAME(increment);
                        VH_SAME(elapsedTime);
                        VH_SAME(save);
                    });
    ExpectSameSlots(MeshOf(et).fluxSections.Slots(), MeshOf(at).fluxSections.Slots(), "flux section",
                    [](const FluxSectionRecord& e, const FluxSectionRecord& a, const std::string& where) {
                        VH_SAME(number);
                        ExpectSameSegments(e.segments, a.segments, where);
                    });
    ExpectSameSlots(
        expected.waterTableLines, actual.waterTableLines, "water table",
        [](const WaterTableLineRecord& e, const WaterTableLineRecord& a, const std::string& where) {
            VH_SAME(number);
            VH_SAME(maxNegativePressureHead);
            ExpectSameSegments(e.segments, a.segments, where);
        });
    {
        // The block keeps these names to itself, so that e, a and where can be declared again for
        // the settings below.
        const ProjectIdentification& e = expected.project;
        const ProjectIdentification& a = actual.project;
        const std::string where = "project";
        VH_SAME(title);
        VH_SAME(comments);
        VH_SAME(lastSavedDate);
        VH_SAME(lastSavedTime);
    }
    // The pole and the number of infinite elements belong to the settings, not to the mesh tables,
    // so they are compared here.
    const SeepageSettings& e = expected.settings;
    const SeepageSettings& a = actual.settings;
    const std::string where = "settings";
    VH_SAME(analysisKind);
    VH_SAME(analysisView);
    VH_SAME(unitWeightOfWater);
    VH_SAME(sortDirection);
    VH_SAME(referenceConcentration);
    VH_SAME(relativeDensity);
    VH_SAME(convergence.maxIterations);
    VH_SAME(convergence.tolerancePercent);
    VH_SAME(convergence.maxConductivityChange);
    VH_SAME(convergence.conductivityChangeRate);
    VH_SAME(convergence.minConductivityChange);
    VH_SAME(timeStepGeneration.startingTime);
    VH_SAME(timeStepGeneration.initialIncrement);
    VH_SAME(timeStepGeneration.maxIncrement);
    VH_SAME(timeStepGeneration.expansionFactor);
    VH_SAME(timeStepGeneration.stepCount);
    VH_SAME(timeStepGeneration.startSavingAt);
    VH_SAME(timeStepGeneration.saveMultiplesOf);
    VH_SAME(infiniteElementCount);
    VH_SAME(pole.x);
    VH_SAME(pole.y);
}
