// A transport step's files, written by hand after the solver's layouts, read into the display's node
// values: the heads of whole concentration rows, velocities and dispersion coefficients averaged as
// logarithms, Peclet numbers of short rows and negative means, masses per element, the particle display's
// heads from its pressures, and the particle paths grown over the steps.
#include "transport/contour/transport_step_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/gauss_point_block.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "framework/core/data_file_path.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"
#include "transport/files/transport_result_layouts.h"

extern const vh::StringTable g_mirren3StringTable;

using namespace vh::transport;
namespace cc = vh::contourcore;

namespace {

const char* const kTitleLines = "Plume\r\n\r\n26/12/16\r\n08:00:00\r\n";

std::string StepLine(int step, double time) {
    return vh::Format("%d   %+12.4E  = Step Number, Elapsed time\r\n   \r\n", step, time);
}

// Two four-point quadrilaterals side by side, 2 wide and 2 high each: nodes 1-3 along y = 0, 4-6 along
// y = 2.
cc::ResultProblem TwoElements() {
    cc::ResultProblem p;
    const float xs[] = {0, 2, 4, 0, 2, 4};
    const float ys[] = {0, 0, 0, 2, 2, 2};
    for (int n = 1; n <= 6; ++n) {
        cc::ResultNode node;
        node.number = n;
        node.x = xs[n - 1];
        node.y = ys[n - 1];
        node.z = 10.0f * n;
        p.nodes.push_back(node);
    }
    FieldOf(p).nodeValues.resize(6);
    cc::ResultElement a;
    a.number = 1;
    a.nodes[0] = 1, a.nodes[1] = 2, a.nodes[2] = 5, a.nodes[3] = 4;
    a.material = 1;
    a.integrationOrder = 4;
    cc::ResultElement b = a;
    b.number = 2;
    b.nodes[0] = 2, b.nodes[1] = 3, b.nodes[2] = 6, b.nodes[3] = 5;
    p.elements = {a, b};
    cc::ResultMaterial m;
    m.number = 1;
    m.model = 1;
    p.materials = {m};
    p.unitWeightOfWater = 9.81f;
    return p;
}

class TransportStepResults : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = vh::test::MakeTestFolder("transport_steps_");
        problem = TwoElements();
        display.elementMasses.resize(2);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        vh::test::WriteWholeFile(path, bytes);
        return path;
    }

    // An integration-point file of the kind with the rows given, element by element, point by point.
    std::string PointFile(const std::string& name, TransportResultKind kind,
                          const std::vector<std::vector<double>>& reals) {
        std::string text = std::string(kTitleLines) + StepLine(7, 100);
        if (kind == TransportResultKind::ParticleProperty)
            text = std::string(kTitleLines) +
                   "7   +1.0000E+002 2 = Step #, Elapsed time, # of Particles\r\n   \r\n";
        if (kind == TransportResultKind::Mass) {
            text +=
                "System Mass Data :  Total mass in flow system =   3.0000E+000 \r\n"
                "                          Mass in fluid phase =   2.0000E+000 \r\n"
                "                          Mass in solid phase =   1.0000E+000 \r\n   \r\n";
        }
        text += "titles\r\n" + std::string(70, '=') + "\r\n";
        std::size_t r = 0;
        for (int e = 1; e <= 2; ++e) {
            for (int p = 1; p <= 4; ++p, ++r) {
                std::string row = vh::Format("%5d%4d", e, p);
                for (double v : reals[r % reals.size()]) row += vh::Format(" %+14.6E", v);
                text += row + "\r\n";
            }
        }
        return Write(name, text);
    }

    float Value(int node, int slot) const { return FieldOf(problem).nodeValues[node - 1].values[slot]; }

    std::string folder_;
    cc::ResultProblem problem;
    TransportDisplay display;
};

TEST_F(TransportStepResults, VelocitiesAndDispersionAreAveragedAsLogarithmsAndAZeroPointTakesTheOthers) {
    // Point 1 of each element has no velocity in x: it takes the mean logarithm of the element's others
    // instead of pulling the nodes towards 0; Dxy is negative everywhere and averaged by its magnitude.
    const std::vector<std::vector<double>> rows = {{0.0, 1e-4, 0.3, 1e-2, 1e-6, -1e-5},
                                                   {1e-3, 1e-4, 0.3, 1e-2, 1e-6, -1e-5},
                                                   {1e-3, 1e-4, 0.3, 1e-2, 1e-6, -1e-5},
                                                   {1e-3, 1e-4, 0.3, 1e-2, 1e-6, -1e-5}};
    StepLoadOutcome outcome;
    ASSERT_EQ(ReadDispersionFileToNodes(problem, PointFile("a.k07", TransportResultKind::Dispersion, rows),
                                        outcome),
              1);
    for (int node = 1; node <= 6; ++node) {
        EXPECT_NEAR(Value(node, kNodeVelocityX), 1e-3, 1e-8) << node;
        EXPECT_NEAR(Value(node, kNodeVelocityY), 1e-4, 1e-9) << node;
        EXPECT_NEAR(Value(node, kNodeVelocityXY), std::hypot(1e-3, 1e-4), 1e-8) << node;
        EXPECT_NEAR(Value(node, kNodeWaterContent), 0.3, 1e-6) << node;
        EXPECT_NEAR(Value(node, kNodeDispersionXY), 1e-5, 1e-10) << node;
    }
}

TEST_F(TransportStepResults, PecletNumbersOfShortRowsServeBothDirectionsAndANegativeMeanIsNone) {
    // Element 1's rows give (Peclet, Courant) only; element 2's X-Peclet numbers are negative.
    std::string text =
        std::string(kTitleLines) + StepLine(7, 100) + "titles\r\n" + std::string(70, '=') + "\r\n";
    for (int p = 1; p <= 4; ++p) text += vh::Format("%5d%5d%+15.6E%+15.6E\r\n", 1, p, 2.0, 0.5);
    for (int p = 1; p <= 4; ++p)
        text += vh::Format("%5d%5d%+15.6E%+15.6E%+15.6E%+15.6E\r\n", 2, p, -8.0, 4.0, 0.25, 0.75);
    StepLoadOutcome outcome;
    ASSERT_EQ(ReadPecletCourantFileToNodes(problem, Write("a.n07", text), outcome), 1);
    EXPECT_FLOAT_EQ(Value(1, kNodePecletX), 2.0f);
    EXPECT_FLOAT_EQ(Value(1, kNodePecletY), 2.0f);
    EXPECT_FLOAT_EQ(Value(1, kNodeCourantX), 0.5f);
    EXPECT_FLOAT_EQ(Value(1, kNodeCourantY), 0.5f);
    EXPECT_FLOAT_EQ(Value(3, kNodePecletX), 0.0f);  // -8 alone
    EXPECT_FLOAT_EQ(Value(2, kNodePecletX), 0.0f);  // (2 - 8) / 2
    EXPECT_FLOAT_EQ(Value(2, kNodePecletY), 3.0f);
    EXPECT_FLOAT_EQ(Value(3, kNodeCourantY), 0.75f);
}

TEST_F(TransportStepResults, TheMassFileSumsEachElementsPointsAndStatesTheSystem) {
    const std::vector<std::vector<double>> rows = {{0.1, 1.5, 1.0, 0.5, 0.01, 0.2}};
    StepLoadOutcome outcome;
    ASSERT_EQ(
        ReadMassFileToNodes(problem, display, PointFile("a.b07", TransportResultKind::Mass, rows), outcome),
        1);
    ASSERT_EQ(display.elementMasses.size(), 2u);
    EXPECT_FLOAT_EQ(display.elementMasses[1].total, 6.0f);
    EXPECT_FLOAT_EQ(display.elementMasses[1].fluid, 4.0f);
    EXPECT_FLOAT_EQ(display.elementMasses[1].solid, 2.0f);
    EXPECT_DOUBLE_EQ(display.systemMass[0], 3.0);
    EXPECT_FLOAT_EQ(Value(5, kNodeTotalMass), 1.5f);
    EXPECT_FLOAT_EQ(Value(5, kNodeAdsorption), 0.2f);
}

TEST_F(TransportStepResults, PointFilesOfAnotherMeshOrOutOfOrderAreRefusedAtTheirRow) {
    const std::vector<std::vector<double>> rows = {{1e-3, 1e-4, 0.3, 1e-2, 1e-6, 1e-5}};
    const std::string whole =
        vh::test::ReadWholeFile(PointFile("a.k07", TransportResultKind::Dispersion, rows));
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    const std::vector<Case> cases = {
        {"an element beyond the table", "    2   1", "    3   1"},
        {"a point doubled", "    1   2", "    1   1"},
        {"elements swapped", "    1   1", "    2   1"},
        {"a point beyond nine", "    2   4", "    2  10"},
    };
    for (const Case& c : cases) {
        std::string text = whole;
        text.replace(text.find(c.from), c.from.size(), c.to);
        StepLoadOutcome outcome;
        EXPECT_EQ(ReadDispersionFileToNodes(problem, Write("b.k07", text), outcome), 0) << c.what;
        EXPECT_EQ(outcome.failedFile, kStepDispersionFile) << c.what;
        EXPECT_EQ(outcome.failedLine.substr(0, 9), c.to) << c.what;
    }
    // The file cut after its first element.
    std::string cut = whole.substr(0, whole.find("    2   1"));
    StepLoadOutcome outcome;
    EXPECT_EQ(ReadDispersionFileToNodes(problem, Write("c.k07", cut), outcome), 0);
}

TEST_F(TransportStepResults, TheParticleDisplaysHeadsComeFromItsPressuresAndElevations) {
    const std::vector<std::vector<double>> rows = {{1e-3, 2e-3, 0.25, 19.62}};
    for (float unitWeight : {9.81f, 0.0f}) {
        problem.unitWeightOfWater = unitWeight;
        StepLoadOutcome outcome;
        ASSERT_EQ(ReadParticleVelocityFileToNodes(
                      problem, PointFile("a.a07", TransportResultKind::ParticleProperty, rows), outcome),
                  1)
            << outcome.failedLine;
        const float head = unitWeight != 0 ? 2.0f : 0.0f;
        EXPECT_NEAR(Value(4, kNodePressure), 19.62f, 1e-4f);
        EXPECT_NEAR(Value(4, kNodePressureHead), head, 1e-5f) << unitWeight;
        EXPECT_NEAR(Value(4, kNodeTotalHead), head + 2.0f, 1e-5f) << unitWeight;  // node 4's y
        EXPECT_NEAR(Value(4, kNodeVelocityY), 2e-3f, 1e-8f);
    }
    // In plan view the elevation is z.
    problem.analysisView = cc::kViewPlan;
    StepLoadOutcome outcome;
    ASSERT_EQ(ReadParticleVelocityFileToNodes(
                  problem, PointFile("b.a07", TransportResultKind::ParticleProperty, rows), outcome),
              1);
    EXPECT_NEAR(Value(4, kNodeTotalHead), 40.0f, 1e-5f);
}

TEST_F(TransportStepResults, APointsTotalHeadInTheInformationBlockTakesTheElevationOfThePointItself) {
    // A pressure head of 1 everywhere: the total head at a point is 1 above the point, whichever node or
    // element stands first in the tables.
    const std::vector<std::vector<double>> rows = {{1e-3, 2e-3, 0.25, 9.81}};
    PointFile("site.a07", TransportResultKind::ParticleProperty, rows);
    problem.steps = {{folder_ + "/site.p07", 0, 7}};
    display.kind = TransportDisplayKind::Particle;
    cc::GaussPointBlock block;
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadTransportGaussPointBlock(problem, display, block, 1, outcome), 1) << outcome.failedLine;
    ASSERT_TRUE(block.Holds(0));
    ASSERT_TRUE(block.Holds(1));
    float low = 1e9f, high = -1e9f;
    for (int e = 0; e < 2; ++e) {
        for (int p = 0; p < 4; ++p) {
            const float elevation =
                ElevationAtPoint(problem, problem.elements[static_cast<std::size_t>(e)], p + 1);
            EXPECT_NEAR(block.At(e, kGaussPressureHead, p), 1.0f, 1e-5f);
            EXPECT_NEAR(block.At(e, kGaussTotalHead, p), 1.0f + elevation, 1e-5f) << e << " " << p;
            low = std::min(low, elevation), high = std::max(high, elevation);
        }
    }
    // The points lie a Gauss distance above and below the middle of the elements' height.
    EXPECT_NEAR(low, 1.0f - 1.0f / std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(high, 1.0f + 1.0f / std::sqrt(3.0f), 1e-5f);
}

TEST_F(TransportStepResults, OnlyAWholeConcentrationRowStatesTheHeads) {
    std::string text =
        std::string(kTitleLines) + StepLine(7, 100) + "titles\r\n" + std::string(80, '=') + "\r\n";
    for (int n = 1; n <= 6; ++n) {
        if (n == 6) {
            text += vh::Format("%5d %+14.6E\r\n", n, 0.5);
            continue;
        }
        text +=
            vh::Format("%5d %+14.6E %+14.6E %+14.6E %+14.6E %+14.6E\r\n", n, 0.1 * n, 1e-3, 2e-3, 12.0, 3e-3);
    }
    problem.steps = {{folder_ + "/a.c07", 0, 7}};
    StepLoadOutcome outcome;
    ASSERT_EQ(ReadConcentrationFileToNodes(problem, 0, Write("a.c07", text), outcome), 1);
    EXPECT_FLOAT_EQ(problem.steps[0].elapsedTime, 100.0f);
    EXPECT_FLOAT_EQ(problem.nodes[2].primaryValue, 0.3f);
    EXPECT_FLOAT_EQ(Value(3, kNodeSumBoundaryMassFlux), 2e-3f);
    EXPECT_FLOAT_EQ(Value(4, kNodePressureHead), 10.0f);
    EXPECT_FLOAT_EQ(Value(4, kNodePressure), 98.1f);
    EXPECT_FLOAT_EQ(problem.nodes[5].primaryValue, 0.5f);
    EXPECT_FLOAT_EQ(Value(6, kNodePressureHead), 0.0f);
}

TEST_F(TransportStepResults, AGraphOfVelocitiesReadsOnlyTheDispersionFilesOfItsSteps) {
    // A step whose other files are gone: a full load misses them, a load of the velocities does not ask.
    const std::vector<std::vector<double>> rows = {{1e-3, 1e-4, 0.3, 1e-2, 1e-6, 1e-5}};
    PointFile("site.k07", TransportResultKind::Dispersion, rows);
    problem.steps = {{folder_ + "/site.c07", 0, 7}};
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadTransportStep(problem, display, 0, kStepDispersionFile, outcome), 1) << outcome.failedLine;
    EXPECT_EQ(FieldOf(problem).stepFilesRead, kStepDispersionFile);
    EXPECT_TRUE(outcome.missingFiles.empty());
    EXPECT_NEAR(Value(1, kNodeVelocityX), 1e-3, 1e-8);

    FieldOf(problem).loadedStep = -1;
    StepLoadOutcome full;
    EXPECT_EQ(LoadTransportStep(problem, display, 0, kAllTransportStepFiles, full), 0);
    EXPECT_EQ(full.failedFile, kStepConcentrationFile);
    EXPECT_TRUE(full.cannotOpen);
}

// The file written again over `path` with its size and modification time kept: a load that trusts its
// stamp reads the old values from the tables, one that reads it finds the new.
void RewriteKeepingStamp(const std::string& path, const std::string& bytes) {
    const auto time = std::filesystem::last_write_time(path);
    ASSERT_EQ(vh::test::ReadWholeFile(path).size(), bytes.size());
    vh::test::WriteWholeFile(path, bytes);
    std::filesystem::last_write_time(path, time);
}

// A concentration file of the two elements' six nodes, node n at c = scale n.
std::string ConcentrationText(double scale) {
    std::string text =
        std::string(kTitleLines) + StepLine(7, 100) + "titles\r\n" + std::string(80, '=') + "\r\n";
    for (int n = 1; n <= 6; ++n)
        text +=
            vh::Format("%5d %+14.6E %+14.6E %+14.6E %+14.6E %+14.6E\r\n", n, scale * n, 0.0, 0.0, 1.0, 0.0);
    return text;
}

// The shown step is read file by file as its quantities are first asked for: what it read stays and is
// not read again, until the solver writes the step again; then the next file asked for reads the whole
// step afresh, so that no view mixes two runs.
TEST_F(TransportStepResults, TheShownStepReadsEachFileWhenFirstAskedAndAgainAfterANewRun) {
    const std::vector<std::vector<double>> first = {{1e-3, 1e-4, 0.3, 1e-2, 1e-6, 1e-5}},
                                           second = {{2e-3, 1e-4, 0.3, 1e-2, 1e-6, 1e-5}};
    const std::string k = PointFile("site.k07", TransportResultKind::Dispersion, first);
    PointFile("site.b07", TransportResultKind::Mass, {{0.1, 1.5, 1.0, 0.5, 0.01, 0.2}});
    problem.steps = {{folder_ + "/site.c07", 0, 7}};
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadTransportStep(problem, display, 0, kStepDispersionFile, outcome), 1) << outcome.failedLine;
    FieldOf(problem).loadedStep = 0;
    EXPECT_FLOAT_EQ(Value(5, kNodeTotalMass), 0.0f);

    RewriteKeepingStamp(
        k, vh::test::ReadWholeFile(PointFile("other.k07", TransportResultKind::Dispersion, second)));
    ASSERT_EQ(LoadTransportStep(problem, display, 0, kStepDispersionFile | kStepMassFile, outcome), 1)
        << outcome.failedLine;
    EXPECT_EQ(FieldOf(problem).stepFilesRead, kStepDispersionFile | kStepMassFile);
    EXPECT_NEAR(Value(1, kNodeVelocityX), 1e-3, 1e-8);
    EXPECT_FLOAT_EQ(Value(5, kNodeTotalMass), 1.5f);
    EXPECT_DOUBLE_EQ(display.systemMass[0], 3.0);

    // A new run: the dispersion file is newer than when it was read.
    std::filesystem::last_write_time(k, std::filesystem::last_write_time(k) + std::chrono::seconds(5));
    ASSERT_EQ(LoadTransportStep(problem, display, 0, kStepPecletCourantFile, outcome), 1)
        << outcome.failedLine;
    EXPECT_EQ(FieldOf(problem).stepFilesRead, kStepDispersionFile | kStepMassFile);
    EXPECT_NEAR(Value(1, kNodeVelocityX), 2e-3, 1e-8);
    EXPECT_FLOAT_EQ(Value(5, kNodeTotalMass), 1.5f);
}

// The open loads the selected steps (the last one's concentration file read for its water table) and then
// that step: its concentration file is not read a second time unless it changed in between.
TEST_F(TransportStepResults, TheOpenReadsTheLastStepsConcentrationFileOnce) {
    const std::string c = Write("site.c07", ConcentrationText(0.1));
    problem.steps = {{c, 0, 7}};
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadTransportSelectedSteps(problem, display, false, outcome), 1) << outcome.failedLine;
    RewriteKeepingStamp(c, ConcentrationText(0.2));
    ASSERT_EQ(LoadTransportStep(problem, display, 0, kStepConcentrationFile, outcome), 1)
        << outcome.failedLine;
    FieldOf(problem).loadedStep = 0;
    EXPECT_EQ(FieldOf(problem).stepFilesRead, kStepConcentrationFile);
    EXPECT_FLOAT_EQ(problem.nodes[2].primaryValue, 0.3f);

    // Changed in between, it is read; so is any later load of the step after another's.
    ASSERT_EQ(LoadTransportSelectedSteps(problem, display, false, outcome), 1) << outcome.failedLine;
    vh::test::WriteWholeFile(c, ConcentrationText(0.3));
    std::filesystem::last_write_time(c, std::filesystem::last_write_time(c) + std::chrono::seconds(5));
    FieldOf(problem).loadedStep = -1;
    ASSERT_EQ(LoadTransportStep(problem, display, 0, kStepConcentrationFile, outcome), 1)
        << outcome.failedLine;
    EXPECT_NEAR(problem.nodes[2].primaryValue, 0.9f, 1e-6);
}

// The files of the shown step's set that are not there, asked for or not: the concentration display's
// four (the flux file only with flux sections), the particle display's one.
TEST_F(TransportStepResults, TheMissingFilesOfTheShownStepAreListedWhetherAskedForOrNot) {
    PointFile("site.k07", TransportResultKind::Dispersion, {{1e-3, 1e-4, 0.3, 1e-2, 1e-6, 1e-5}});
    problem.steps = {{folder_ + "/site.c07", 0, 7}};
    EXPECT_EQ(MissingTransportStepFiles(problem, display, 0),
              (std::vector<std::string>{folder_ + "/site.n07", folder_ + "/site.b07"}));
    FieldOf(problem).fluxSections.resize(1);
    EXPECT_EQ(
        MissingTransportStepFiles(problem, display, 0),
        (std::vector<std::string>{folder_ + "/site.n07", folder_ + "/site.b07", folder_ + "/site.q07"}));
    display.kind = TransportDisplayKind::Particle;
    problem.steps = {{folder_ + "/site.p07", 0, 7}};
    EXPECT_EQ(MissingTransportStepFiles(problem, display, 0),
              std::vector<std::string>{folder_ + "/site.a07"});
    PointFile("site.a07", TransportResultKind::ParticleProperty, {{1e-3, 1e-4, 0.3, 1e-2, 1e-6}});
    EXPECT_TRUE(MissingTransportStepFiles(problem, display, 0).empty());
}

TEST_F(TransportStepResults, TimeIncrementsListTheConcentrationStepsOfTheTimeTable) {
    // Five saved steps: the initial state and steps 1 to 5 are offered; a step beyond the table and the
    // convergence file are not.
    const std::string dataPath = folder_ + "/site.mrn";
    cc::AnalysisTimeTable table;
    table.analysisCode = cc::kAnalysisTransient;
    for (int step = 1; step <= 5; ++step) table.timeSteps.push_back({10.0f, 10.0f * step, 1});
    for (const int step : {0, 1, 2, 3, 4, 5, 7}) {
        const std::string name = step == 0 ? "site.cin" : vh::Format("site.c%02d", step);
        Write(name, std::string(kTitleLines) + StepLine(step, 10.0 * step));
    }
    Write("site.cnc", "convergence\r\n");
    vh::SetActiveStringTable(&g_mirren3StringTable);  // the initial state's names
    const cc::AvailableIncrements listed = cc::ListAvailableIncrements(table, dataPath, ".c");
    vh::SetActiveStringTable(nullptr);
    std::vector<std::string> steps;
    for (const std::string& entry : listed.entries) steps.push_back(cc::EntryStepText(entry));
    EXPECT_EQ(steps, (std::vector<std::string>{"    (init)", "    1", "    2", "    3", "    4", "    5"}));
}

std::string ParticleFileText(int step, double time,
                             const std::vector<std::vector<std::vector<double>>>& blocks) {
    std::string text =
        std::string(kTitleLines) +
        vh::Format("%d   %+12.4E %d = Step #, Elapsed time, # of Particles\r\n   \r\ntitles\r\n", step, time,
                   static_cast<int>(blocks.size())) +
        std::string(97, '=') + "\r\n";
    vh::FixedRow row;
    for (std::size_t p = 0; p < blocks.size(); ++p) {
        for (std::size_t k = 0; k < blocks[p].size(); ++k) {
            TransportParticleRow r;
            r.particle = static_cast<int>(p + 1);
            r.point = static_cast<int>(k + 1);
            r.pointCount = static_cast<int>(blocks[p].size());
            r.x = blocks[p][k][0];
            r.y = blocks[p][k][1];
            r.element = 1;
            r.elapsedTime = time;
            text += std::string(FormatTransportParticleRow(row, r)) + "\r\n";
        }
    }
    return text;
}

TEST_F(TransportStepResults, TheParticleDisplayGrowsItsPathsFromTheFirstStepUpToTheChosenOne) {
    const std::string dataPath = folder_ + "/site.mrn";
    vh::framework::SetDataFilePath(dataPath);
    FieldOf(problem).timeSteps.resize(5);
    display.kind = TransportDisplayKind::Particle;
    display.particleCount = 2;
    display.shadingRegions = {{1, 2}, {2, 3}};
    Write("site.pin", ParticleFileText(0, 0, {{{0, 0}}, {{1, 0}}}));
    Write("site.p01", ParticleFileText(1, 10, {{{0.5, 0.5}}, {{1.5, 0.5}}}));
    Write("site.p02", ParticleFileText(2, 20, {{{1, 1}, {1.5, 1}}, {{1.5, 1.5}}}));
    Write("site.p03", ParticleFileText(3, 30, {{{2, 1}}, {{2, 2}}}));
    Write("site.p04", ParticleFileText(4, 40, {{{9, 9}}, {{9, 9}}}));
    problem.steps = {{folder_ + "/site.p03", 0, 3}};
    EXPECT_EQ(ParticlePathSteps(dataPath, 5, 3), (std::vector<int>{-1, 1, 2, 3}));

    StepLoadOutcome outcome;
    ASSERT_EQ(LoadTransportSelectedSteps(problem, display, false, outcome), 1) << outcome.failedLine;
    ASSERT_EQ(display.paths.size(), 2u);
    ASSERT_EQ(display.paths[0].size(), 5u);
    EXPECT_FLOAT_EQ(display.paths[0][4].x, 2.0f);
    ASSERT_EQ(display.paths[1].size(), 4u);
    EXPECT_FLOAT_EQ(display.paths[1][2].y, 1.5f);
    EXPECT_FLOAT_EQ(display.paths[1][3].y, 2.0f);
    ASSERT_EQ(problem.steps.size(), 1u);
    EXPECT_EQ(problem.steps[0].stepNumber, 3);
    EXPECT_FLOAT_EQ(problem.steps[0].elapsedTime, 30.0f);
    ASSERT_EQ(display.shadingRegions.size(), 1u);  // particle 3 is no particle of the problem
    vh::framework::SetDataFilePath("");
}

}  // namespace
