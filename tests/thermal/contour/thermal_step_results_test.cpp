// The thermal display's step loading on a slab of two four-point quadrilaterals whose result files were
// written by hand: node values from every file, the contour quantities, the element vectors and section
// totals of a single step, the integration-point block, the freeze-thaw lines, missing files and damaged
// ones.
#include "thermal/contour/thermal_step_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/step_load_messages.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "testsupport/file_cuts.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::thermal;
using vh::contourcore::GaussPointBlock;
using vh::contourcore::ResultElement;
using vh::contourcore::ResultNode;
using vh::contourcore::ResultProblem;

namespace {

const std::string kFixtures = std::string(VH_FIXTURES) + "/thermal/";

// Nodes 1-3 along y = 0 at x = 0, 1, 2 and 4-6 above them at y = 1; element 1 on the left, 2 on the right.
ResultProblem Slab(const std::string& temperaturePath) {
    ResultProblem p;
    const float xy[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (const auto& c : xy) p.nodes.push_back(ResultNode{static_cast<int>(p.nodes.size() + 1), c[0], c[1]});
    p.elements = {ResultElement{1, {5, 4, 1, 2}, 0, 0, 1, 4}, ResultElement{2, {6, 5, 2, 3}, 0, 0, 1, 4}};
    p.materials.resize(1);
    p.materials[0].number = 1;
    p.materials[0].model = 1;
    p.steps.push_back({temperaturePath, 0.0f, 0});
    FieldOf(p).fluxSections.resize(2);
    return p;
}

constexpr int kEveryFile = kStepTemperatureFile | kStepGradientFile | kStepMaterialFile | kStepFluxFile;

class ThermalStepResults : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("thermal_contour_");
    }
    // The slab's files of the letters given, copied into the test's folder; a file of `damaged` letter is
    // replaced by `text`.
    std::string Copy(const std::string& letters, char damaged = 0, const std::string& text = "") {
        const std::pair<char, const char*> files[] = {
            {'t', "slab.t00"}, {'g', "slab.g00"}, {'r', "slab.r00"}, {'j', "slab.j00"}};
        for (const auto& [letter, name] : files) {
            if (letters.find(letter) == std::string::npos) continue;
            const std::string to = folder_ + "/" + name;
            if (letter == damaged) {
                vh::test::WriteWholeFile(to, text);
            } else {
                std::filesystem::copy_file(kFixtures + name, to,
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        return folder_ + "/slab.t00";
    }
    std::string folder_;
};

float Word(const ResultProblem& p, int node, int word) {
    return FieldOf(p).nodeValues[node - 1].values[word];
}

TEST_F(ThermalStepResults, EveryFileOfAStepGivesItsNodeValues) {
    ResultProblem p = Slab(kFixtures + "slab.t00");
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadThermalStep(p, 0, kEveryFile, outcome), 1) << outcome.failedPath << outcome.failedLine;
    EXPECT_TRUE(outcome.missingFiles.empty());
    EXPECT_EQ(FieldOf(p).stepFilesRead, kEveryFile);
    EXPECT_EQ(p.nodes[0].primaryValue, 10.0f);
    EXPECT_EQ(p.nodes[2].primaryValue, 6.0f);
    EXPECT_EQ(Word(p, 1, kWordNodalHeatFlux), 0.25f);
    EXPECT_EQ(Word(p, 3, kWordNodalHeatFlux), -0.25f);
    // Unit fluxes are geometric means over the elements at a node; the point with no y flux takes the mean
    // of its element's others instead of dragging the node to 1e-30.
    EXPECT_NEAR(std::log10(Word(p, 1, kWordXUnitFlux)), -3.0, 1e-5);
    EXPECT_NEAR(std::log10(Word(p, 2, kWordXUnitFlux)), -4.0, 1e-5);
    EXPECT_NEAR(std::log10(Word(p, 3, kWordXUnitFlux)), -5.0, 1e-5);
    EXPECT_NEAR(Word(p, 1, kWordYUnitFlux), 2e-4f, 1e-9);
    EXPECT_NEAR(Word(p, 2, kWordXYUnitFlux), std::hypot(1e-4, 2e-4), 1e-9);
    EXPECT_NEAR(Word(p, 2, kWordXUnitFluxSigned), (1e-3 + 1e-5) / 2, 1e-9);
    EXPECT_NEAR(Word(p, 5, kWordXGradient), 2.0f, 1e-6);
    EXPECT_NEAR(Word(p, 5, kWordXYGradient), 2.0f, 1e-6);
    // Conductivity log-averaged (2 and 0.5 give 1), the others arithmetically.
    EXPECT_NEAR(Word(p, 1, kWordConductivity), 2.0f, 1e-5);
    EXPECT_NEAR(Word(p, 2, kWordConductivity), 1.0f, 1e-5);
    EXPECT_NEAR(Word(p, 2, kWordUnfrozenWaterContent), 0.2f, 1e-6);
    EXPECT_NEAR(Word(p, 6, kWordUnfrozenSlope), 0.01f, 1e-7);
    EXPECT_NEAR(Word(p, 4, kWordHeatCapacity), 2.0e6f, 1.0f);
    EXPECT_FLOAT_EQ(FieldOf(p).fluxSections[0].totalFlux, 1.5f);
    EXPECT_FLOAT_EQ(FieldOf(p).fluxSections[1].totalFlux, 0.5f);
}

TEST_F(ThermalStepResults, ContourQuantitiesTakeTheirNodeValuesAndLogarithms) {
    ResultProblem p = Slab(kFixtures + "slab.t00");
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadThermalStep(p, 0, kEveryFile, outcome), 1);
    struct Case {
        int quantity;
        float min, max;
    };
    const Case cases[] = {{0, 6.0f, 10.0f}, {1, -5.0f, -3.0f}, {2, -3.69897f, -3.69897f},
                          {4, 2.0f, 2.0f},  {5, 0.0f, 0.0f},   {6, 2.0f, 2.0f},
                          {7, 0.5f, 2.0f},  {8, 0.1f, 0.3f},   {9, 2.0e6f, 2.0e6f}};
    for (const Case& c : cases) {
        float min = 99, max = -99;
        ASSERT_EQ(ComputeThermalNodeValues(p, c.quantity, false, min, max), 1) << c.quantity;
        EXPECT_NEAR(min, c.min, std::fabs(c.min) * 1e-5 + 1e-6) << c.quantity;
        EXPECT_NEAR(max, c.max, std::fabs(c.max) * 1e-5 + 1e-6) << c.quantity;
    }
    for (int q = 0; q < 10; ++q) EXPECT_EQ(IsThermalLogQuantity(q), q >= 1 && q <= 3) << q;
    float min = 0, max = 0;
    EXPECT_EQ(ComputeThermalNodeValues(p, 10, false, min, max), 0);
    EXPECT_EQ(ComputeThermalNodeValues(p, -1, false, min, max), 0);
}

TEST_F(ThermalStepResults, MissingFilesAreNamedAndTheirQuantitiesShowNothing) {
    ResultProblem p = Slab(Copy("t"));
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadThermalStep(p, 0, kEveryFile, outcome), 1);
    const std::vector<std::string> missing = {folder_ + "/slab.g00", folder_ + "/slab.r00",
                                              folder_ + "/slab.j00"};
    EXPECT_EQ(outcome.missingFiles, missing);
    EXPECT_EQ(FieldOf(p).stepFilesRead, kStepTemperatureFile);
    float min = 99, max = -99;
    EXPECT_EQ(ComputeThermalNodeValues(p, 0, false, min, max), 1);
    for (const int quantity : {1, 4, 7, 9}) {
        EXPECT_EQ(ComputeThermalNodeValues(p, quantity, false, min, max), 0) << quantity;
    }
    // A step without a gradient file keeps none of the flow directions of the step loaded before it.
    ResultProblem before = Slab(kFixtures + "slab.t00");
    StepLoadOutcome full;
    ASSERT_EQ(LoadThermalStep(before, 0, kEveryFile, full), 1);
    ASSERT_NE(Word(before, 2, kWordXUnitFluxSigned), 0.0f);
    before.steps.push_back({folder_ + "/slab.t00", 0.0f, 1});
    FieldOf(before).loadedStep = 0;
    ASSERT_EQ(LoadThermalStep(before, 1, kEveryFile, full), 1);
    EXPECT_EQ(Word(before, 2, kWordXUnitFluxSigned), 0.0f);
    EXPECT_EQ(Word(before, 2, kWordYUnitFluxSigned), 0.0f);
    // Loading the loaded step again reads nothing; a step outside the selected ones is refused.
    FieldOf(p).loadedStep = 0;
    StepLoadOutcome again;
    EXPECT_EQ(LoadThermalStep(p, 0, kEveryFile, again), 1);
    EXPECT_TRUE(again.missingFiles.empty());
    EXPECT_EQ(LoadThermalStep(p, 1, kEveryFile, again), 0);
    EXPECT_EQ(LoadThermalStep(p, -1, kEveryFile, again), 0);
}

TEST_F(ThermalStepResults, TheInitialStateWithoutCopiesNamesNoMissingFile) {
    // A run from the data file's temperatures leaves the initial state's .tin alone: the other files of that
    // state are copies of given initial files, and a load names none of them as missing.
    std::filesystem::copy_file(kFixtures + "slab.t00", folder_ + "/slab.tin");
    ResultProblem p = Slab(folder_ + "/slab.tin");
    p.steps[0].stepNumber = vh::contourcore::kStepInitialState;
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadThermalStep(p, 0, kEveryFile, outcome), 1);
    EXPECT_TRUE(outcome.missingFiles.empty()) << testing::PrintToString(outcome.missingFiles);
    EXPECT_EQ(FieldOf(p).stepFilesRead, kStepTemperatureFile);
    EXPECT_EQ(p.nodes[0].primaryValue, 10.0f);
    // A saved step's files are the solver's own: the same files missing there are named.
    std::filesystem::copy_file(kFixtures + "slab.t00", folder_ + "/slab.t01");
    ResultProblem saved = Slab(folder_ + "/slab.t01");
    saved.steps[0].stepNumber = 1;
    StepLoadOutcome named;
    ASSERT_EQ(LoadThermalStep(saved, 0, kEveryFile, named), 1);
    EXPECT_EQ(named.missingFiles.size(), 3u);
}

const char kPointTop[] = "t\r\nc\r\nd\r\ntm\r\n0 0\r\n   \r\nElem#\r\n=====\r\n";

std::string PointRows(const std::vector<std::string>& rows) {
    std::string text = kPointTop;
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

// The temperature file's row of `node`, as the slab's fixture holds it.
std::string TRow(int node) {
    const float temperatures[] = {10, 8, 6, 10, 8, 6};
    return vh::Format("%5d %+.6E %+.6E", node, temperatures[node - 1], 0.0);
}
std::string Rows(std::initializer_list<int> nodes) {
    std::string text;
    for (const int node : nodes) text += TRow(node) + "\r\n";
    return text;
}

std::vector<std::string> GoodGradientRows() {
    std::vector<std::string> rows;
    for (int e = 1; e <= 2; ++e) {
        for (int p = 1; p <= 4; ++p) rows.push_back(vh::Format("%5d%5d 1e-3 2e-4 2 0", e, p));
    }
    return rows;
}

// Every damaged file is refused with its kind and the line where the damage shows; no number of it
// becomes an index outside its table.
TEST_F(ThermalStepResults, DamagedFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        char letter;
        std::string text;
        int failedFile;
        std::string failedLine;
    };
    std::vector<std::string> elementThree = GoodGradientRows();
    elementThree[4] = "    3    1 1e-3 2e-4 2 0";
    std::vector<std::string> negative = GoodGradientRows();
    negative[0] = "   -1    1 1e-3 2e-4 2 0";
    std::vector<std::string> fivePoints = GoodGradientRows();
    fivePoints.insert(fivePoints.begin() + 4, "    1    5 1e-3 2e-4 2 0");
    std::vector<std::string> threePoints = GoodGradientRows();
    threePoints.erase(threePoints.begin() + 3);
    std::vector<std::string> shortRow = GoodGradientRows();
    shortRow[6] = "    2    3 1e-3 2e-4";
    std::vector<std::string> material = {"    1    1 9 2 0 0 1", "    1    2 9 2 0 0"};
    std::vector<std::string> nanRow = GoodGradientRows();
    nanRow[1] = "    1    2 nan 2e-4 2 0";
    std::vector<std::string> elementOneOnly = GoodGradientRows();
    elementOneOnly.resize(4);
    std::vector<std::string> swapped = GoodGradientRows();
    std::rotate(swapped.begin(), swapped.begin() + 4, swapped.end());
    const std::string tTop = "t\r\nc\r\nd\r\ntm\r\n0 0\r\n   \r\nNode#\r\n===\r\n";
    const Case cases[] = {
        {"element outside the table", 'g', PointRows(elementThree), kStepGradientFile,
         "    3    1 1e-3 2e-4 2 0"},
        {"negative element", 'g', PointRows(negative), kStepGradientFile, "   -1    1 1e-3 2e-4 2 0"},
        {"more points than the element has", 'g', PointRows(fivePoints), kStepGradientFile,
         "    2    1 1e-3 2e-4 2 0"},
        {"fewer points than the element has", 'g', PointRows(threePoints), kStepGradientFile,
         "    2    1 1e-3 2e-4 2 0"},
        {"short gradient row", 'g', PointRows(shortRow), kStepGradientFile, "    2    3 1e-3 2e-4"},
        {"material row without heat capacity", 'r', PointRows(material), kStepMaterialFile,
         "    1    2 9 2 0 0"},
        {"gradient file without a rule", 'g', "t\r\nc\r\n", kStepGradientFile, "c"},
        {"node past the table", 't', tTop + "    7 1 0\r\n", kStepTemperatureFile, "    7 1 0"},
        {"node -2", 't', tTop + "   -2 1 0\r\n", kStepTemperatureFile, "   -2 1 0"},
        {"flux file ends in the summaries", 'j', tTop + "Section 1 : 1 1 0\r\n", kStepFluxFile,
         "Section 1 : 1 1 0"},
        // A node lost or named twice: a node would show another's value, or 0.
        {"node 3 lost", 't', tTop + Rows({1, 2, 4, 5, 6}), kStepTemperatureFile, TRow(6)},
        {"node 2 twice", 't', tTop + Rows({1, 2, 2, 3, 4, 5, 6}), kStepTemperatureFile, TRow(2)},
        {"a temperature of nan", 't', tTop + Rows({1, 2}) + "    3 nan 0\r\n" + Rows({4, 5, 6}),
         kStepTemperatureFile, "    3 nan 0"},
        {"an infinite heat flux", 't', tTop + Rows({1, 2, 3, 4}) + "    5 8 -inf\r\n" + Rows({6}),
         kStepTemperatureFile, "    5 8 -inf"},
        {"a gradient of nan", 'g', PointRows(nanRow), kStepGradientFile, "    1    2 nan 2e-4 2 0"},
        {"element 2 lost", 'g', PointRows(elementOneOnly), kStepGradientFile, "    1    4 1e-3 2e-4 2 0"},
        {"gradient rows of element 2 first", 'g', PointRows(swapped), kStepGradientFile,
         "    2    1 1e-3 2e-4 2 0"},
        {"gradient file cut after its head", 'g', PointRows({}), kStepGradientFile, "====="},
    };
    for (const Case& c : cases) {
        ResultProblem p = Slab(Copy("tgrj", c.letter, c.text));
        StepLoadOutcome outcome;
        EXPECT_EQ(LoadThermalStep(p, 0, kEveryFile, outcome), 0) << c.name;
        EXPECT_EQ(outcome.failedFile, c.failedFile) << c.name;
        EXPECT_FALSE(outcome.cannotOpen) << c.name;
        EXPECT_EQ(outcome.failedLine, c.failedLine) << c.name;
    }
    // An element naming a node the table does not hold refuses the file rather than reaching past it.
    ResultProblem p = Slab(Copy("tgrj"));
    p.elements[1].nodes[0] = 7;
    StepLoadOutcome outcome;
    EXPECT_EQ(LoadThermalStep(p, 0, kStepGradientFile, outcome), 0);
    EXPECT_EQ(outcome.failedFile, kStepGradientFile);
}

// A step file cut off anywhere, as a full disk or a failed copy leaves it, is refused: none is shown with
// the values it lost at 0.
TEST_F(ThermalStepResults, AStepFileCutOffAnywhereIsRefused) {
    const std::pair<char, int> files[] = {
        {'t', kStepTemperatureFile}, {'g', kStepGradientFile}, {'r', kStepMaterialFile}};
    for (const auto& [letter, file] : files) {
        const std::string name = std::string("slab.") + letter + "00";
        const std::string whole = vh::test::ReadWholeFile(kFixtures + name);
        for (const std::size_t length : vh::test::CutLengths(whole)) {
            ResultProblem p = Slab(Copy("tgrj", letter, whole.substr(0, length)));
            StepLoadOutcome outcome;
            EXPECT_EQ(LoadThermalStep(p, 0, kEveryFile, outcome), 0) << name << " cut at " << length;
            EXPECT_EQ(outcome.failedFile, file) << name << " cut at " << length;
        }
    }
}

// An empty step file is told as the file that cannot be read, with its name: it was taken for a lack of
// memory.
TEST_F(ThermalStepResults, AnEmptyStepFileIsNamedNotTakenForALackOfMemory) {
    std::vector<std::string> shown;
    const vh::MessageBoxHandler previous = vh::SetMessageBoxHandler(
        [&](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            shown.push_back(text);
            return vh::DefaultMessageBoxAnswer(style);
        });
    for (const char letter : {'t', 'g', 'r', 'j'}) {
        ResultProblem p = Slab(Copy("tgrj", letter, ""));
        StepLoadOutcome outcome;
        EXPECT_EQ(LoadThermalStep(p, 0, kEveryFile, outcome), 0) << letter;
        shown.clear();
        vh::contourcore::ShowStepLoadFailure(outcome);
        ASSERT_EQ(shown.size(), 1u) << letter;
        EXPECT_NE(shown[0].find(std::string("slab.") + letter + "00"), std::string::npos) << shown[0];
    }
    vh::SetMessageBoxHandler(previous);
}

TEST_F(ThermalStepResults, ASingleStepGetsItsElementVectorsAndSectionTotals) {
    ResultProblem p = Slab(kFixtures + "slab.t00");
    FieldOf(p).fluxSections[0].totalFlux = FieldOf(p).fluxSections[1].totalFlux = -7;
    LargestVector largest;
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadSingleStepGradientFluxFiles(p, 2.0, 1.0, largest, outcome), 1) << outcome.failedLine;
    EXPECT_EQ(p.vectorsAvailable, 1);
    EXPECT_EQ(p.fluxesAvailable, 1);
    // Element 1: mean x 1e-3, mean y 1.5e-4 (one point of 0); the angle sees y at twice the scale of x.
    EXPECT_NEAR(p.elements[0].vectorAngle, std::atan2(3e-4, 1e-3) * 180 / 3.14159265358979, 1e-3);
    EXPECT_NEAR(p.elements[0].vectorMagnitude, std::hypot(1e-3, 1.5e-4), 1e-9);
    EXPECT_NEAR(p.elements[1].vectorMagnitude, std::hypot(1e-5, 2e-4), 1e-9);
    EXPECT_FLOAT_EQ(largest.magnitude, p.elements[0].vectorMagnitude);
    EXPECT_NEAR(largest.x, 1e-3, 1e-9);
    EXPECT_NEAR(largest.y, 1.5e-4, 1e-9);
    EXPECT_FLOAT_EQ(FieldOf(p).fluxSections[0].totalFlux, 1.5f);

    // Without a gradient file the step loads without vectors; with two steps nothing is read.
    ResultProblem alone = Slab(Copy("tj"));
    StepLoadOutcome without;
    ASSERT_EQ(LoadSingleStepGradientFluxFiles(alone, 1.0, 1.0, largest, without), 1);
    EXPECT_EQ(alone.vectorsAvailable, 0);
    EXPECT_EQ(alone.fluxesAvailable, 1);
    EXPECT_EQ(without.missingFiles, std::vector<std::string>{folder_ + "/slab.g00"});
    p.steps.push_back(p.steps[0]);
    EXPECT_EQ(LoadSingleStepGradientFluxFiles(p, 1.0, 1.0, largest, outcome), 1);
    EXPECT_EQ(p.vectorsAvailable, 0);
    EXPECT_EQ(p.fluxesAvailable, 0);
    // A temperature file whose name has no extension, in a folder whose name has one, names no other file.
    ResultProblem plain = Slab("/results.d/slab");
    StepLoadOutcome noName;
    EXPECT_EQ(LoadSingleStepGradientFluxFiles(plain, 1.0, 1.0, largest, noName), 0);
    EXPECT_TRUE(noName.cannotOpen);
}

TEST_F(ThermalStepResults, TheIntegrationPointBlockHoldsEveryPointQuantity) {
    ResultProblem p = Slab(kFixtures + "slab.t00");
    p.materials[0].working[0] = 3;
    GaussPointBlock block;
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadThermalGaussPointBlock(p, block, 1, outcome), 1) << outcome.failedLine;
    EXPECT_EQ(block.First(), 0);
    EXPECT_EQ(block.Last(), 1);
    EXPECT_FLOAT_EQ(block.At(0, kGaussXUnitFlux, 0), 1e-3f);
    EXPECT_FLOAT_EQ(block.At(0, kGaussYUnitFlux, 0), 0.0f);
    EXPECT_FLOAT_EQ(block.At(1, kGaussXYUnitFlux, 3), std::hypot(1e-5f, 2e-4f));
    EXPECT_FLOAT_EQ(block.At(1, kGaussXYGradient, 2), 2.0f);
    EXPECT_FLOAT_EQ(block.At(0, kGaussTemperature, 1), 9.5f);
    EXPECT_FLOAT_EQ(block.At(1, kGaussConductivity, 0), 0.5f);
    EXPECT_FLOAT_EQ(block.At(1, kGaussWeightedConductivity, 0), 1.5f);
    EXPECT_FLOAT_EQ(block.At(0, kGaussUnfrozenSlope, 0), 0.01f);
    EXPECT_FLOAT_EQ(block.At(0, kGaussUnfrozenWaterContent, 0), 0.3f);
    EXPECT_FLOAT_EQ(block.At(0, kGaussHeatCapacity, 0), 2.0e6f);

    // Without the files the block holds zeros and names them.
    ResultProblem bare = Slab(Copy("t"));
    GaussPointBlock empty;
    StepLoadOutcome missing;
    ASSERT_EQ(LoadThermalGaussPointBlock(bare, empty, 0, missing), 1);
    EXPECT_EQ(missing.missingFiles.size(), 2u);
    EXPECT_EQ(empty.At(1, kGaussConductivity, 3), 0.0f);
    EXPECT_EQ(LoadThermalGaussPointBlock(bare, empty, 2, missing), 0);
}

TEST_F(ThermalStepResults, EverySelectedStepGetsItsFreezeThawLine) {
    vh::contourcore::ResetContourState();
    ResultProblem p = Slab(kFixtures + "slab.t00");
    p.steps.push_back({kFixtures + "slab.tin", 0.0f, -1});
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadSelectedThermalSteps(p, 9.0f, false, outcome), 1) << outcome.failedLine;
    ASSERT_EQ(vh::contourcore::g_contours.timeLines.size(), 2u);
    // The slab runs from 10 to 6 degrees: 9 crosses both elements at x = 0.5; the initial 5 degrees nowhere.
    const auto& line = vh::contourcore::g_contours.timeLines[0];
    ASSERT_FALSE(line.empty());
    for (const auto& segment : line) {
        EXPECT_NEAR(segment.x1, 0.5f, 1e-5);
        EXPECT_NEAR(segment.x2, 0.5f, 1e-5);
    }
    EXPECT_TRUE(vh::contourcore::g_contours.timeLines[1].empty());

    ResultProblem gone = Slab(folder_ + "/slab.t00");
    StepLoadOutcome failed;
    EXPECT_EQ(LoadSelectedThermalSteps(gone, 9.0f, false, failed), 0);
    EXPECT_TRUE(failed.cannotOpen);
    EXPECT_EQ(failed.failedFile, kStepTemperatureFile);
    vh::contourcore::ResetContourState();
}

}  // namespace
