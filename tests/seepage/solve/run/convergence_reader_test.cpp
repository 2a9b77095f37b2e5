// Reading the convergence file back for the graph: the steps it lists and one step's norms, from a file
// with a review restart, a note of a step out of iterations and a stray lower step.
#include "seepage/solve/run/convergence_reader.h"

#include "seepage/solve/run/convergence.h"
#include "tests/seepage/solve/run/run_test_support.h"

using namespace vh::seepage;

namespace {

class ConvergenceReaderTest : public SeepageRunTest {};

std::vector<std::pair<int, int>> Entries(const ConvergenceFileIndex& index) {
    std::vector<std::pair<int, int>> entries;
    for (const ConvergenceStepEntry& e : index.steps) entries.emplace_back(e.step, e.iterations);
    return entries;
}

TEST_F(ConvergenceReaderTest, ScanListsEachStepWithAllItsIterations) {
    ConvergenceFileIndex index;
    ASSERT_EQ(ScanConvergenceFile(channel_, Fixture("restarts.cnv"), kTransient, 10, index), 1);
    EXPECT_EQ(Entries(index), (std::vector<std::pair<int, int>>{{3, 4}, {4, 1}, {5, 2}}));
    EXPECT_EQ(index.pointCount, 2);
    EXPECT_EQ(index.startIteration, 1);
    EXPECT_EQ(index.endIteration, 2);
    // No more entries than the time table has steps.
    ASSERT_EQ(ScanConvergenceFile(channel_, Fixture("restarts.cnv"), kTransient, 2, index), 1);
    EXPECT_EQ(Entries(index), (std::vector<std::pair<int, int>>{{3, 4}, {4, 1}}));

    ASSERT_EQ(ScanConvergenceFile(channel_, Fixture("strip.cnv"), kSteadyState, 0, index), 1);
    EXPECT_EQ(Entries(index), (std::vector<std::pair<int, int>>{{0, 2}}));
}

TEST_F(ConvergenceReaderTest, StepNormsAreNumberedOnAcrossARestart) {
    ConvergenceFileIndex index;
    ASSERT_EQ(ScanConvergenceFile(channel_, Fixture("restarts.cnv"), kTransient, 10, index), 1);
    std::vector<double> iterations, norms;
    ASSERT_EQ(
        ReadConvergenceGraphData(channel_, Fixture("restarts.cnv"), kTransient, index, 3, iterations, norms),
        1);
    EXPECT_EQ(iterations, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(norms, (std::vector<double>{15, 14, 13, 12.5}));
    // A step the scan did not list has no points, though a stray line names it.
    ASSERT_EQ(
        ReadConvergenceGraphData(channel_, Fixture("restarts.cnv"), kTransient, index, 2, iterations, norms),
        1);
    EXPECT_TRUE(iterations.empty());
}

TEST_F(ConvergenceReaderTest, UnreadableFilesAreReported) {
    WriteTextFile(PathOf("one.cnv"),
                  "T\r\n\r\n\r\n\r\n  \r\n  \r\nConvergence information.\r\n" + std::string(77, '=') +
                      "\r\n   \r\n StepNum:     0 ItNum:     1 Vector Norm: 1.000000E+000\r\n");
    WriteTextFile(PathOf("norule.cnv"), "T\r\n\r\n\r\n\r\n  \r\n  \r\nConvergence information.\r\n");
    const struct {
        const char* file;
        int analysisType;
        int message;
    } cases[] = {{"missing.cnv", kSteadyState, 1025},
                 {"one.cnv", kSteadyState, 1153},
                 {"norule.cnv", kTransient, 1153}};
    for (const auto& c : cases) {
        Messages().clear();
        ConvergenceFileIndex index;
        EXPECT_EQ(ScanConvergenceFile(channel_, PathOf(c.file), c.analysisType, 10, index), 0) << c.file;
        ASSERT_FALSE(Messages().empty()) << c.file;
        EXPECT_EQ(Messages().back().id, c.message) << c.file;
    }
}

}  // namespace
