// The convergence test on a hand-made model: the norm, the percentage change, the bound on the
// conductivity change, the convergence file's creation and lines, and the seepage-face review.
#include "seepage/solve/run/convergence.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "framework/core/text_file.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/run/seepage_face_review.h"
#include "tests/seepage/solve/run/run_test_support.h"

using namespace vh::fe;
using namespace vh::linalg;
using namespace vh::seepage;

namespace {

struct ModelNode {
    float y;
    float head;
    int reviewKind = 0;
    int code = NODE_FREE;
    float z = 0;
    bool ownsStorage = true;  // false: the node belongs to no element
};

class ConvergenceTest : public SeepageRunTest {
  protected:
    // Nodes that each own one equation; results are named after "model" in the test's folder.
    void BuildModel(const std::vector<ModelNode>& nodes) {
        SolverProblem& p = problem_;
        SeepageRunState& run = run_;
        p.resultBasePath = PathOf("model");
        p.projectTitle = "Model";
        p.unitWeightOfWater = 1;
        p.nodes.assign(nodes.size(), SolverNode{});
        p.nodeHeads.assign(nodes.size(), NodeHeadRecord{});
        run.nodeCodes.clear();
        run.diagonalAddresses.clear();
        int address = -1;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            p.nodes[i].y = nodes[i].y;
            p.nodes[i].z = nodes[i].z;
            p.nodes[i].reviewKind = nodes[i].reviewKind;
            p.nodes[i].boundaryType = nodes[i].reviewKind != 0 ? 2 : 0;
            p.nodeHeads[i].head = nodes[i].head;
            run.nodeCodes.push_back(nodes[i].code);
            if (nodes[i].ownsStorage) ++address;
            run.diagonalAddresses.push_back(address);
        }
    }

    // One call at the given iteration with the single node's head giving the norm.
    int TestWithNorm(int iteration, float norm, int restarted = 0) {
        run_.iteration = iteration;
        problem_.nodeHeads[0].head = norm - 1.0f;
        return TestSeepageConvergence(job_, restarted);
    }

    std::string ConvergenceFile() const { return ReadFile(PathOf("model.cnv")); }
};

TEST_F(ConvergenceTest, FactorIsDividedEachTimeTheNormTurnsAround) {
    const struct {
        const char* name;
        float norms[4];
        float rate, minimum;
        float factor;
    } cases[] = {
        {"down, up, down", {10, 8, 9, 7}, 2.0f, 0.0001f, 0.25f},
        {"an unchanged norm counts as rising", {10, 8, 8, 6}, 2.0f, 0.0001f, 0.25f},
        {"always falling", {10, 8, 6, 4}, 2.0f, 0.0001f, 1.0f},
        {"rate of change 1", {10, 8, 9, 7}, 1.0f, 0.0001f, 1.0f},
        {"held at the minimum", {10, 8, 9, 7}, 4.0f, 0.1f, 0.1f},
    };
    for (const auto& c : cases) {
        BuildModel({{0.0f, 0.0f}});
        problem_.kRateOfChange = c.rate;
        problem_.kMinChange = c.minimum;
        problem_.kChangeFactor = 1.0f;
        for (int iteration = 1; iteration <= 4; ++iteration) {
            ASSERT_GE(TestWithNorm(iteration, c.norms[iteration - 1]), 0) << c.name;
        }
        EXPECT_FLOAT_EQ(problem_.kChangeFactor, c.factor) << c.name;
    }
}

TEST_F(ConvergenceTest, FirstIterationNeverConvergesAndAnUnchangedFieldDoes) {
    BuildModel({{0.0f, 0.0f}});
    problem_.tolerancePercent = 999.0f;
    EXPECT_EQ(TestWithNorm(1, 1.0f), 0);
    // At rest every node stands at its elevation: norm 1 exactly and no change.
    EXPECT_EQ(TestWithNorm(2, 1.0f), 1);
    problem_.tolerancePercent = 1.0f;
    EXPECT_EQ(TestWithNorm(3, 1.02f), 0);  // 2 %
    EXPECT_EQ(TestWithNorm(4, 1.025f), 1);
}

TEST_F(ConvergenceTest, NormMeasuresHeadsAgainstTheElevationOfTheView) {
    for (int view : {kTwoDimensional, kPlanView}) {
        // Heads 4 and 5 over y = 1, 2 and z = 4, 5: 3 + 1 in section, 0 + 1 in plan.
        BuildModel({{1.0f, 4.0f, 0, NODE_FREE, 4.0f},
                    {2.0f, 5.0f, 0, NODE_FREE, 5.0f},
                    {0.0f, 99.0f, 0, NODE_UNUSED}});
        problem_.view = view;
        run_.iteration = 1;
        ASSERT_EQ(TestSeepageConvergence(job_, 0), 0);
        const float expected = view == kPlanView ? 1.0f : std::sqrt(18.0f) + 1.0f;
        const std::string line = ConvergenceFile().substr(ConvergenceFile().rfind("Vector Norm: ") + 13);
        EXPECT_NEAR(std::stof(line), expected, 1e-5f) << view;
    }
}

TEST_F(ConvergenceTest, NormThatIsNotANumberStopsTheRunWithoutWriting) {
    BuildModel({{0.0f, 0.0f}});
    ASSERT_EQ(TestWithNorm(1, std::numeric_limits<float>::quiet_NaN()), 0);
    const std::string before = ConvergenceFile();
    EXPECT_EQ(TestWithNorm(2, 5.0f), -1);
    EXPECT_TRUE(HasMessage(1136));
    EXPECT_EQ(ConvergenceFile(), before);
}

TEST_F(ConvergenceTest, FileThatCannotBeCreatedIsToldAsNotOpened) {
    BuildModel({{0.0f, 0.0f}});
    std::filesystem::create_directory(PathOf("model.cnv"));
    EXPECT_EQ(TestWithNorm(1, 5.0f), -1);
    EXPECT_TRUE(HasMessage(1025));
    EXPECT_FALSE(HasMessage(1038));
}

// A run that starts at step 5 creates the file there; a review's restart and later steps add to it.
TEST_F(ConvergenceTest, FileIsCreatedAtTheFirstIterationOfARunOnly) {
    BuildModel({{0.0f, 0.0f}});
    WriteTextFile(PathOf("model.cnv"), "an older run\r\n");
    run_.startStep = 5;
    run_.currentStep = 5;
    problem_.kChangeFactor = 1;
    ASSERT_EQ(TestWithNorm(1, 12.34568f), 0);
    ASSERT_EQ(TestWithNorm(2, 12.0f), 0);
    ASSERT_GE(TestWithNorm(1, 12.0f, 1), 0);
    run_.currentStep = 6;
    ASSERT_GE(TestWithNorm(1, 12.0f), 0);
    EXPECT_EQ(ConvergenceFile(),
              "Model\r\n\r\n\r\n\r\n  \r\n  \r\nConvergence information.\r\n" + std::string(77, '=') +
                  "\r\n"
                  "   \r\n StepNum:     5 ItNum:     1 Vector Norm: 1.234568E+001\r\n"
                  " StepNum:     5 ItNum:     2 Vector Norm: 1.200000E+001 %Change:  2.8000E+000 \r\n"
                  "   \r\n StepNum:     5 ItNum:     1 Vector Norm: 1.200000E+001\r\n"
                  "   \r\n StepNum:     6 ItNum:     1 Vector Norm: 1.200000E+001\r\n");
    ASSERT_GE(PanelLines().size(), 2u);
    EXPECT_EQ(PanelLines()[0], "    5\t1\t1.234568E+001");
    EXPECT_EQ(PanelLines()[1], "    5\t2\t1.200000E+001\t2.8000E+000");
    EXPECT_TRUE(SeepageConvergenceDataExist(run_));
}

class SeepageFaceReviewTest : public ConvergenceTest {
  protected:
    // The model with its convergence file started, as after a step's first iteration.
    void StartReview(const std::vector<ModelNode>& nodes, int view = kTwoDimensional) {
        BuildModel(nodes);
        problem_.view = view;
        run_.iteration = 1;
        ASSERT_GE(TestSeepageConvergence(job_, 0), 0);
        PanelLines().clear();
    }
};

TEST_F(SeepageFaceReviewTest, TurnsTheNodesTheReviewKindSelects) {
    const struct {
        const char* name;
        std::vector<ModelNode> nodes;  // pressure = head - y (unit weight 1)
        std::vector<int> turned;       // 1-based
    } cases[] = {
        {"lowest elevation, highest pressure there", {{2, 7, 1}, {1, 1, 1}, {1, 4, 1}}, {3}},
        {"lowest node below zero pressure: none", {{1, 0, 1}, {2, 7, 1}}, {}},
        {"lowest nodes sharing elevation and pressure", {{1, 1, 1}, {1, 1, 1}, {3, 9, 1}}, {1, 2}},
        {"maximum pressure, ties turned together", {{0, -2, 2}, {0, 0, 2}, {0, 0, 2}}, {2, 3}},
        {"all pressures negative: none", {{0, -2, 2}, {1, 0, 2}}, {}},
        {"a prescribed node is no candidate", {{0, 9, 2, NODE_PRESCRIBED}, {0, 1, 2}, {0, 0.5f, 2}}, {2}},
        {"a node without equation is a candidate", {{0, 1, 2, NODE_UNUSED}, {0, -1, 2}}, {1}},
        {"a node of no element is left out", {{0, 3, 2, NODE_UNUSED, 0, false}, {0, 1, 2}}, {2}},
        {"elevation kind first, then pressure kind", {{0, 1, 1}, {5, 6, 2}, {5, 7, 2}}, {1, 3}},
    };
    for (const auto& c : cases) {
        StartReview(c.nodes);
        EXPECT_EQ(ReviewSeepageFace(job_), c.turned.empty() ? 0 : 1) << c.name;
        std::vector<int> turned;
        for (std::size_t i = 0; i < c.nodes.size(); ++i) {
            if (c.nodes[i].code != NODE_PRESCRIBED && run_.nodeCodes[i] == NODE_PRESCRIBED) {
                turned.push_back(static_cast<int>(i + 1));
                EXPECT_EQ(problem_.nodes[i].boundaryValue, c.nodes[i].y) << c.name;
            }
        }
        EXPECT_EQ(turned, c.turned) << c.name;
        EXPECT_EQ(PanelLines().size(), c.turned.size()) << c.name;
    }
}

TEST_F(SeepageFaceReviewTest, PlanViewFixesTheHeadAtZAndReportsEachNode) {
    StartReview({{0.0f, 2.5f, 2, NODE_FREE, 2.5f}, {0.0f, 1.0f, 2, NODE_FREE, 2.0f}}, kPlanView);
    ASSERT_EQ(ReviewSeepageFace(job_), 1);
    EXPECT_EQ(run_.nodeCodes[0], NODE_PRESCRIBED);
    EXPECT_EQ(run_.nodeCodes[1], NODE_FREE);
    EXPECT_EQ(problem_.nodes[0].boundaryValue, 2.5f);
    const std::string line = " Node  1  adjusted to H =  2.5000E+000 ";
    ASSERT_EQ(PanelLines().size(), 1u);
    EXPECT_EQ(PanelLines()[0], line);
    const std::string file = ConvergenceFile();
    EXPECT_EQ(file.substr(file.size() - line.size() - 2), line + "\r\n");
    // Nothing is turned back, and a node with nothing to review leaves the file alone.
    EXPECT_EQ(ReviewSeepageFace(job_), 0);
    EXPECT_EQ(ConvergenceFile(), file);
}

TEST_F(SeepageFaceReviewTest, FileThatCannotBeReopenedStopsTheRun) {
    StartReview({{0.0f, 1.0f, 2}});
    std::remove(PathOf("model.cnv").c_str());
    EXPECT_EQ(ReviewSeepageFace(job_), -1);
    EXPECT_TRUE(HasMessage(1025));
    EXPECT_EQ(run_.nodeCodes[0], NODE_PRESCRIBED);
}

class ConvergenceFileOfARunTest : public SeepageRunTest {};

// A run that has saved steps and then meets a full disk stops with its convergence file cut after a whole
// line: what it holds is the beginning of the file an unhindered run writes. The disk is stood for by a
// limit on the size of a file, whose signal is ignored as a full disk raises none.
TEST_F(ConvergenceFileOfARunTest, AFileThatCannotGrowKeepsOnlyWholeLines) {
    // Above the size of every result file of a step, below the convergence file of the whole run.
    constexpr rlim_t kLimit = 6200 + 37;
    constexpr int kMsgCannotWrite = 1193;
    ASSERT_TRUE(PrepareProblem(DrainingColumnProblem(40), "drain.wnd"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As Wendal2 reads and writes its files; the run's end is told by the exit code, and the line
        // writer's own message needs no text here.
        vh::framework::SetTextFileProfile(vh::framework::kSolveTextFiles);
        vh::SetActiveStringTable(nullptr);
        const rlimit limit{kLimit, kLimit};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        const int result = RunAnalysis();
        _exit(result == 1 ? 0 : HasMessage(kMsgCannotWrite) ? 1 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // stopped, saying that the file could not be written
    EXPECT_TRUE(Exists(PathOf("drain.h01")));
    const std::string cut = ReadFile(PathOf("drain.cnv"));

    ASSERT_EQ(RunAnalysis(), 1);
    const std::string whole = ReadFile(PathOf("drain.cnv"));
    // It was the convergence file that met the limit, not a result file.
    EXPECT_GT(cut.size() + 80, kLimit);
    ASSERT_GE(cut.size(), 2u);
    EXPECT_EQ(cut.substr(cut.size() - 2), "\r\n");
    EXPECT_EQ(whole.substr(0, cut.size()), cut);
}

}  // namespace
