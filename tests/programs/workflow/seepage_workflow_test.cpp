// A new user's seepage problem from an empty page to its results: Wendal1 played by a script as the user
// clicks and types (a meshed region, a conductivity function and a material, heads on two sides and a
// seepage face on a third, a flux section, Verify/Sort, Save), Wendal2 solving the saved file, and the heads
// compared with those of the same problem written by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/programs/workflow/program_run.h"
#include "testsupport/seepage_test_problem.h"
#include "testsupport/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The dam of the bundled examples, as examples/seepage/build-dam.script builds it: 10 m square, reservoir 10
// m on the left, tailwater 2 m on the right, a seepage face above it, saturated conductivity 1 falling a
// decade per half metre of suction.
const std::vector<std::pair<float, float>> kConductivity = {
    {-1000, 1e-6f}, {-4, 1e-6f}, {-3, 1e-5f}, {-2, 1e-4f}, {-1.5f, 1e-3f}, {-1, 1e-2f},
    {-0.5f, 1e-1f}, {0, 1},      {1, 1},      {10, 1},     {1000, 1}};
constexpr int kMaxIterations = 200;
constexpr float kTolerancePercent = 0.001f;

// The same problem written by hand: nodes column by column from x = 0 and each element's corners from its
// lower left, as the region numbers them.
TestProblem DamByHand() {
    TestProblem dam = RectangleProblem(10, 10, 10.0f, 10.0f);
    dam.elements.clear();
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j)
            dam.elements.push_back({RectangleNode(10, i, j), RectangleNode(10, i + 1, j),
                                    RectangleNode(10, i + 1, j + 1), RectangleNode(10, i, j + 1)});
    }
    dam.maxIterations = kMaxIterations;
    dam.tolerancePercent = kTolerancePercent;
    dam.conductivityFunctions = {kConductivity};
    for (TestNode& node : dam.nodes) {
        if (node.x == 0) {
            node.boundaryType = 1;
            node.boundaryValue = 10;
        } else if (node.x == 10 && node.y <= 2) {
            node.boundaryType = 1;
            node.boundaryValue = 2;
        } else if (node.x == 10) {
            node.boundaryType = 2;
            node.reviewKind = 1;
        }
    }
    dam.fluxSections = {{5, -0.5f, 5, 10.5f}};
    return dam;
}

class SeepageWorkflow : public testing::Test {
  protected:
    void SetUp() override { folder_ = vh::test::MakeTestFolder("workflow_"); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder_);
    }

    // Runs a program on a script in the test's folder; its exit code, its output in output_.
    int Run(const std::string& program, const std::string& script, const std::string& argument = "") {
        return vh::test::RunHeadless(folder_, program, script, argument, output_);
    }

    int Solve(const std::string& name) { return Run(VH_WENDAL2, "click Start\nwait run-end\nquit\n", name); }

    // Head per node position: the NODE section of the data file gives the positions, the head file the
    // heads by node number.
    std::map<std::pair<float, float>, double> HeadsByPosition(const std::string& name) const {
        std::map<int, std::pair<float, float>> positions;
        std::ifstream data(folder_ + "/" + name + ".wnd");
        int count = 0;
        for (std::string line; std::getline(data, line);) {
            std::istringstream words(line);
            std::string keyword;
            if (count == 0 && words >> keyword && keyword == "NODE") {
                words >> count;
                continue;
            }
            if (count > 0) {
                int number = 0;
                float x = 0, y = 0;
                std::istringstream(line) >> number >> x >> y;
                positions[number] = {x, y};
                --count;
            }
        }
        std::map<std::pair<float, float>, double> heads;
        std::ifstream result(folder_ + "/" + name + ".h00");
        bool below = false;
        for (std::string line; std::getline(result, line);) {
            if (!below) {
                below = line.rfind("==========", 0) == 0;
                continue;
            }
            int number = 0;
            double head = 0;
            if (std::istringstream(line) >> number >> head && positions.count(number))
                heads[positions[number]] = head;
        }
        return heads;
    }

    // The horizontal and vertical scale of a DEFINE drawing file: the line after the units' under
    // ENGINEERING.
    static std::string DrawingScale(const std::string& path) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("ENGINEERING", 0) == 0 && std::getline(in, line) && std::getline(in, line))
                return line.substr(0, line.find_last_not_of("\r ") + 1);
        return {};
    }

    std::string folder_;
    std::string output_;
};

TEST_F(SeepageWorkflow, AProblemBuiltWithTheMouseSolvesAsTheSameProblemWrittenByHand) {
    std::ifstream example(VH_EXAMPLES "/build-dam.script");
    std::ostringstream script;
    script << example.rdbuf();
    ASSERT_FALSE(script.str().empty());
    ASSERT_EQ(Run(VH_WENDAL1, script.str()), 0) << output_;
    ASSERT_TRUE(fs::exists(folder_ + "/built-dam.wnd")) << output_;
    EXPECT_EQ(output_.find("message:"), std::string::npos) << output_;
    // Drawn at the bundled dam's scale, it fills its printed page as that one does.
    EXPECT_EQ(DrawingScale(folder_ + "/built-dam.wn2"), DrawingScale(VH_EXAMPLES "/dam.wn2"));
    EXPECT_FALSE(DrawingScale(VH_EXAMPLES "/dam.wn2").empty());
    ASSERT_TRUE(WriteTextFile(folder_ + "/hand.wnd", DamByHand().DataFileText()));

    ASSERT_EQ(Solve("built-dam.wnd"), 0) << output_;
    ASSERT_EQ(Solve("hand.wnd"), 0) << output_;
    const auto built = HeadsByPosition("built-dam");
    const auto hand = HeadsByPosition("hand");
    ASSERT_EQ(hand.size(), 121u);
    ASSERT_EQ(built.size(), hand.size());
    for (const auto& [position, head] : hand) {
        ASSERT_TRUE(built.count(position)) << position.first << ", " << position.second;
        EXPECT_NEAR(built.at(position), head, 1e-5 * std::fabs(head))
            << "at " << position.first << ", " << position.second;
    }
}

}  // namespace
