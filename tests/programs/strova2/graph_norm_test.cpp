// Strova2's convergence graph draws the norm chosen in its Options: after a run the graph reads the last
// step back from the convergence file, and with "Unbalanced Load Norm" chosen it plots the file's load
// column under that title, with "Displacement Norm" the displacement column. Run in this process,
// headless, by a script as the user works.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/chart/line_chart.h"
#include "programs/strova2/strova2_traits.h"
#include "solvecore/convergence_graph.h"

namespace {

class Strova2Graph : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "s2graph_XXXXXX";
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        // The bundled column as a load step under its weight.
        std::ifstream in(VH_FIXTURES "/stress/contour/column.stv", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string inSitu = "     3     1 +9.8070e+000";
        ASSERT_NE(text.find(inSitu), std::string::npos);
        text.replace(text.find(inSitu), inSitu.size(), "     1     1 +9.8070e+000");
        data_ = folder_ + "/column.stv";
        std::ofstream(data_, std::ios::binary) << text;
    }
    void TearDown() override {
        unsetenv("VARNHOLT_SCRIPT");
        std::filesystem::remove_all(folder_);
    }
    int Play(const std::string& script) {
        const std::string path = folder_ + "/run.script";
        std::ofstream(path) << script;
        setenv("VARNHOLT_SCRIPT", path.c_str(), 1);
        char name[] = "strova2";
        char* argv[] = {name, data_.data(), nullptr};
        testing::internal::CaptureStdout();
        const int code = strova2::RunStrova2(2, argv);
        out_ = testing::internal::GetCapturedStdout();
        return code;
    }
    // The displacement and load columns of the convergence file's rows of `step`.
    void Columns(int step, std::vector<double>& displacement, std::vector<double>& load) const {
        std::ifstream in(folder_ + "/column.cns", std::ios::binary);
        std::string line;
        for (int n = 0; std::getline(in, line); ++n) {
            int s = 0, iteration = 0;
            double d = 0, a = 0, b = 0;
            if (n < 11 || std::sscanf(line.c_str(), "%d %d %lf %lf %lf", &s, &iteration, &d, &a, &b) < 4)
                continue;
            if (s != step) continue;
            displacement.push_back(d);
            // The first row of a step has no per-cent change: its load norm stands one column sooner.
            load.push_back(iteration == 1 ? a : b);
        }
    }

    std::string folder_, data_, out_;
};

TEST_F(Strova2Graph, TheNormChosenInTheOptionsIsTheOnePlotted) {
    // The column's steps are elastic, of one iteration each: the range shown is widened to take them.
    ASSERT_EQ(Play("click Start\nwait run-end\nclick Graph\n"
                   "command 125 Convergence\nclick 1102\nset 152 5\nclick 1\nquit\n"),
              0);
    vh::stress::StressSolverTraits& strova2 = strova2::Strova2();
    vh::solvecore::ConvergenceGraphSource& source = *strova2.GraphSource();
    const vh::solvecore::ConvergenceGraphState& g = source.Graph();
    ASSERT_GT(g.step, 0) << out_;
    std::vector<double> displacement, load;
    Columns(g.step, displacement, load);
    ASSERT_FALSE(load.empty());
    ASSERT_NE(load, displacement);
    EXPECT_EQ(g.plottedSeries, 1);
    vh::LineChart chart;
    vh::solvecore::PlotConvergenceGraph(chart, g, false, source.GraphTexts());
    EXPECT_EQ(chart.LeftTitle(), "Unbalanced Load Norm");
    ASSERT_EQ(chart.YData().size(), load.size());
    for (std::size_t i = 0; i < load.size(); ++i) EXPECT_NEAR(chart.YData()[i], load[i], 1e-4 * load[i]) << i;

    ASSERT_EQ(Play("click Graph\ncommand 125 Convergence\nclick 1101\nset 152 5\nclick 1\nquit\n"), 0);
    EXPECT_EQ(strova2::Strova2().GraphSource()->Graph().plottedSeries, 0);
    vh::LineChart back;
    vh::solvecore::PlotConvergenceGraph(back, strova2::Strova2().GraphSource()->Graph(), false,
                                        source.GraphTexts());
    EXPECT_EQ(back.LeftTitle(), "Displacement Norm");
    ASSERT_EQ(back.YData().size(), displacement.size());
    for (std::size_t i = 0; i < displacement.size(); ++i)
        EXPECT_NEAR(back.YData()[i], displacement[i], 1e-4 * displacement[i]) << i;
}

}  // namespace
