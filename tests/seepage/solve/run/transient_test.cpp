// Transient runs: a saturated column after a step change of head against the series solution of the
// diffusion equation, and the water balance of an unsaturated column.
#include <cmath>
#include <sstream>

#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/run/run_test_support.h"

using namespace vh::seepage;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Head in a column of length 1 and diffusivity 1 that starts at h0 everywhere, has h1 at x = 0 from t = 0
// on and no flow at x = 1.
double ColumnHead(double x, double t, double h0, double h1) {
    double sum = 0;
    for (int n = 0; n < 200; ++n) {
        const double lambda = (2 * n + 1) * kPi / 2;
        sum += 4 / ((2 * n + 1) * kPi) * std::sin(lambda * x) * std::exp(-lambda * lambda * t);
    }
    return h1 + (h0 - h1) * sum;
}

constexpr int kColumnElements = 40;
constexpr float kEndTime = 0.2f;

// Unit weight of water 1, K 1 and a water-content slope of 1: storage 1, diffusivity 1. The column lies
// along x, saturated under a water table at 10; the head at x = 0 becomes 11.
TestProblem ColumnProblem(int steps) {
    TestProblem column = RectangleProblem(kColumnElements, 1, 1.0f, 0.1f);
    column.analysisType = kTransient;
    column.unitWeightOfWater = 1;
    column.conductivityFunctions = {ConstantFunction(1.0f)};
    column.waterContentFunctions = {LinearFunction(0.3f, 1.0f)};
    column.materialWaterContent = 1;
    column.hasWaterTable = true;
    column.waterTableElevation = 10;
    for (int j = 0; j <= 1; ++j) {
        column.nodes[RectangleNode(1, 0, j) - 1].boundaryType = 1;
        column.nodes[RectangleNode(1, 0, j) - 1].boundaryValue = 11;
    }
    const float dt = kEndTime / static_cast<float>(steps);
    for (int s = 1; s <= steps; ++s) {
        column.timeSteps.push_back({dt, dt * static_cast<float>(s), s == steps ? 1 : 0});
    }
    return column;
}

class TransientRunTest : public SeepageRunTest {};

TEST_F(TransientRunTest, ColumnFollowsTheSeriesSolutionCloserAsTheStepShrinks) {
    std::vector<double> errors;
    for (int steps : {5, 10, 20}) {
        ASSERT_TRUE(PrepareProblem(ColumnProblem(steps), "column.wnd")) << steps;
        ASSERT_EQ(RunAnalysis(), 1) << steps;
        double worst = 0;
        for (int i = 0; i <= kColumnElements; ++i) {
            const int node = RectangleNode(1, i, 0);
            const double x = problem_.nodes[node - 1].x;
            worst = std::max(worst, std::fabs(Head(node) - ColumnHead(x, kEndTime, 10, 11)));
        }
        errors.push_back(worst);
        // Only the last step is saved; the steps before it still add to its volumes.
        EXPECT_TRUE(Exists(
            PathOf(steps < 10 ? "column.h0" + std::to_string(steps) : "column.h" + std::to_string(steps))))
            << steps;
        EXPECT_FALSE(Exists(PathOf("column.h01"))) << steps;
        TearDown();  // a clean solver for the next time step
        SetUp();
    }
    EXPECT_LT(errors[1], 0.7 * errors[0]);
    EXPECT_LT(errors[2], 0.7 * errors[1]);
    EXPECT_LT(errors[2], 0.01);
}

// Rows of a result file after its rule line, as numbers.
std::vector<std::vector<double>> ResultRows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(text);
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        if (!data) {
            data = line.rfind("==============", 0) == 0;
            continue;
        }
        std::istringstream fields(line);
        std::vector<double> row;
        for (double value; fields >> value;) row.push_back(value);
        rows.push_back(row);
    }
    return rows;
}

// Water held by the column: each of the 2 x 2 points of a 1 x 0.1 rectangle stands for a quarter of it.
double StoredWater(const std::string& materialFile) {
    double sum = 0;
    for (const std::vector<double>& row : ResultRows(materialFile)) sum += row.at(5) * 0.1 / 4;
    return sum;
}

double BoundaryVolume(const std::string& headFile) {
    double sum = 0;
    for (const std::vector<double>& row : ResultRows(headFile)) sum += row.at(3);
    return sum;
}

TEST_F(TransientRunTest, BoundaryVolumesBalanceTheChangeOfStoredWater) {
    ASSERT_TRUE(PrepareProblem(DrainingColumnProblem(10), "drain.wnd"));
    ASSERT_EQ(RunAnalysis(), 1);
    const double drained =
        BoundaryVolume(ReadFile(PathOf("drain.h10"))) - BoundaryVolume(ReadFile(PathOf("drain.h01")));
    const double storageChange =
        StoredWater(ReadFile(PathOf("drain.m10"))) - StoredWater(ReadFile(PathOf("drain.m01")));
    EXPECT_LT(drained, -0.05);
    EXPECT_NEAR(drained, storageChange, 1e-3 * std::fabs(storageChange));
}

// The column under its water table with the base held at the same head: nothing flows. The volumes that
// pass the base must stay nothing over many steps, however the conductivities vary up the column; a
// flux computed from other matrix terms than the heads were solved with lets them drift step by step.
TEST_F(TransientRunTest, AColumnAtRestPassesNoWaterThroughItsBase) {
    TestProblem column = DrainingColumnProblem(26);
    for (TestNode& node : column.nodes) {
        if (node.boundaryType == 1) node.boundaryValue = column.waterTableElevation;
    }
    ASSERT_TRUE(PrepareProblem(column, "rest.wnd"));
    ASSERT_EQ(RunAnalysis(), 1);
    const std::string last = ReadFile(PathOf("rest.h26"));
    const double held = StoredWater(ReadFile(PathOf("rest.m26")));
    double passed = 0;
    for (const std::vector<double>& row : ResultRows(last)) passed += std::fabs(row.at(3));
    // The drift once found was 1.5e-6 of the water held; what is left is the rounding of a single step.
    EXPECT_LT(passed, 1e-9 * held);
}

}  // namespace
