// Large meshes have their element stiffnesses worked out on several threads; the run must come out the
// same to the bit as one whose matrices are formed element by element in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fe/assembly_threads.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "stress/solve/stress_update.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// The solver's own routines, asked for one element at a time.
class InTurnModels final : public StressModelRoutines {
  public:
    explicit InTurnModels(StressSoilModels& own) : own_(own) {}
    int Stiffness(const StressJob& job, int e, double* k) override { return own_.Stiffness(job, e, k); }
    void ReportFailure(const StressJob& job, int e, int code) override { own_.ReportFailure(job, e, code); }
    int UpdateStresses(const StressJob& job, const StressEquationLayout& layout,
                       const StressStepVectors& vectors, int e) override {
        return own_.UpdateStresses(job, layout, vectors, e);
    }

  private:
    StressSoilModels& own_;
};

// Routines that tell every seventh element they update and fail at one, on several threads or in turn.
class TellingModels final : public StressModelRoutines {
  public:
    TellingModels(bool concurrent, int failAt) : concurrent_(concurrent), failAt_(failAt) {}
    bool ComputesConcurrently() const override { return concurrent_; }
    int Stiffness(const StressJob&, int, double*) override { return 0; }
    void ReportFailure(const StressJob&, int, int) override {}
    int UpdateStresses(const StressJob& job, const StressEquationLayout&, const StressStepVectors&,
                       int e) override {
        if (e % 7 == 0) job.Message(kFirstTold + e);
        return e == failAt_ ? 0 : 1;
    }
    static constexpr int kFirstTold = 100000;

  private:
    bool concurrent_;
    int failAt_;
};

constexpr int kThreadedElements = vh::fe::assembly::kConcurrentElements;

// A block of `side` x `side` 8-node elements under its own weight, base fixed and sides held in x, the
// left half elastic and the right half Mohr-Coulomb weak enough to yield, run over a step of two
// iterations.
class Block : public StressTestRun {
  public:
    explicit Block(int side) {
        problem.dataFilePath = folder + "/block.stv";
        problem.analysisType = 1;
        problem.view = 1;
        problem.version = kStressDilationSince;
        problem.maxIterations = 2;
        problem.timeSteps = {{1, 1, 1}};
        StressSolverMaterial plastic = ElasticMaterial(1e4f, 0.3f, 20);
        plastic.model = kElasticPlastic;
        plastic.p[1] = 0.1f;  // c
        plastic.q[1] = 20;    // phi
        plastic.q[2] = 20;    // psi
        problem.materials = {ElasticMaterial(1e4f, 0.3f, 20), plastic};
        const int points = 2 * side + 1;
        std::vector<int> number(static_cast<std::size_t>(points * points), 0);
        for (int r = 0; r < points; ++r) {
            for (int c = 0; c < points; ++c) {
                if (r % 2 == 1 && c % 2 == 1) continue;
                const int n = AddNode(problem, 0.5f * c, 0.5f * r);
                StressSolverNode& node = problem.nodes[static_cast<std::size_t>(n - 1)];
                if (c == 0 || c == points - 1) node.xType = kDisplacementCondition;
                if (r == 0) node.xType = node.yType = kDisplacementCondition;
                number[static_cast<std::size_t>(r * points + c)] = n;
            }
        }
        const auto at = [&](int r, int c) { return number[static_cast<std::size_t>(r * points + c)]; };
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                const int r0 = 2 * r, c0 = 2 * c;
                StressSolverElement e;
                const int nodes[8] = {at(r0, c0),     at(r0, c0 + 2),     at(r0 + 2, c0 + 2), at(r0 + 2, c0),
                                      at(r0, c0 + 1), at(r0 + 1, c0 + 2), at(r0 + 2, c0 + 1), at(r0 + 1, c0)};
                std::copy(nodes, nodes + 8, e.nodes);
                e.thickness = 1;
                e.material = c < side / 2 ? 1 : 2;
                e.integrationOrder = 4;
                problem.elements.push_back(e);
            }
        }
        // Copies placed only at a later step make the mesh one the assembly shares among threads.
        const std::size_t active = problem.elements.size();
        while (problem.elements.size() < static_cast<std::size_t>(kThreadedElements)) {
            StressSolverElement copy = problem.elements[problem.elements.size() % active];
            copy.fillStep = 2;
            problem.elements.push_back(copy);
        }
    }
    bool Run(StressModelRoutines* models) {
        work.models = models;
        return PrepareStressMaterial(job, 1) && PrepareStressMaterial(job, 2) &&
               PrepareStressStart(job, work.layout) && RunStressAnalysis(job, work) == 1;
    }
    StressRunWork work;
};

}  // namespace

TEST(StressThreadedAssemblyTest, AMeshLargeEnoughForThreadsRunsAsOneFormedElementByElement) {
    Block threaded(30), inTurn(30);
    InTurnModels oneByOne(inTurn.work.soilModels);
    ASSERT_TRUE(threaded.Run(nullptr));
    ASSERT_TRUE(inTurn.Run(&oneByOne));
    const StressPointArrays& a = threaded.run.points;
    const StressPointArrays& b = inTurn.run.points;
    EXPECT_GT(std::count_if(a.yieldState.begin(), a.yieldState.end(), [](int y) { return y > 0; }), 500);
    EXPECT_EQ(a.stress, b.stress);
    EXPECT_EQ(a.strain, b.strain);
    EXPECT_EQ(a.yieldState, b.yieldState);
    EXPECT_EQ(threaded.run.totalDisplacement, inTurn.run.totalDisplacement);
    EXPECT_EQ(threaded.work.reactions, inTurn.work.reactions);
}

// The update's threads hold what the elements say: it is told in the elements' order, and nothing of the
// elements after the first that failed, though later ranges were already updated.
TEST(StressThreadedAssemblyTest, TheStressUpdateTellsItsMessagesInTheElementsOrderUpToTheFailure) {
    constexpr int kFailAt = 20 * 30 + 20;  // a Mohr-Coulomb element in the third range of elements
    std::vector<int> told[2];
    for (const bool concurrent : {false, true}) {
        Block block(30);
        ASSERT_TRUE(PrepareStressMaterial(block.job, 1) && PrepareStressMaterial(block.job, 2) &&
                    PrepareStressStart(block.job, block.work.layout));
        block.work.vectors.Allocate(block.run.equationCount, block.problem.NodeCount());
        TellingModels models(concurrent, kFailAt);
        EXPECT_EQ(UpdateElementStresses(block.job, block.work.layout, block.work.vectors, &models), 0);
        told[concurrent ? 1 : 0] = block.MessageIds();
    }
    ASSERT_FALSE(told[0].empty());
    EXPECT_EQ(told[0].back(), TellingModels::kFirstTold + kFailAt - kFailAt % 7);
    EXPECT_TRUE(std::is_sorted(told[0].begin(), told[0].end()));
    EXPECT_GT(std::count_if(told[0].begin(), told[0].end(),
                            [](int id) { return id >= TellingModels::kFirstTold + 256; }),
              10);
    EXPECT_EQ(told[1], told[0]);
}

}  // namespace vh::stress::test
