// The bundled seepage examples, solved by the real program without a display as a user's script solves
// them, and checked against conservation of water rather than against output of earlier versions.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BundledExamples : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "w2examples_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directory(folder_ + "/runtime");
        fs::permissions(folder_ + "/runtime", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (folder_ + "/runtime").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Solves the example in the test's folder; the exit code of the program.
    int Solve(const std::string& name) {
        fs::copy_file(std::string(VH_EXAMPLES) + "/" + name + ".wnd", folder_ + "/" + name + ".wnd");
        std::ofstream(folder_ + "/start.script") << "click Start\nwait run-end\nquit\n";
        const std::string command = "cd '" + folder_ +
                                    "' && VARNHOLT_UI=headless VARNHOLT_SCRIPT=start.script '" + VH_WENDAL2 +
                                    "' " + name + ".wnd >solve.log 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The rows of a result file below its rule line, split into words.
    std::vector<std::vector<std::string>> Rows(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        std::vector<std::vector<std::string>> rows;
        bool below = false;
        for (std::string line; std::getline(in, line);) {
            if (!below) {
                below = line.rfind("==========", 0) == 0;
                continue;
            }
            std::istringstream words(line);
            std::vector<std::string> row;
            for (std::string w; words >> w;) row.push_back(w);
            if (!row.empty()) rows.push_back(row);
        }
        return rows;
    }

    // Column `column` of a head file summed over the nodes, and the sum of its magnitudes.
    void SumHeadColumn(const std::string& name, int column, double& sum, double& magnitude) const {
        sum = magnitude = 0;
        for (const auto& row : Rows(name)) {
            const double value = std::stod(row.at(static_cast<std::size_t>(column)));
            sum += value;
            magnitude += std::fabs(value);
        }
    }

    std::string folder_;
};

// The rectangular dam in steady state: what enters from the reservoir leaves through the seepage face
// and the tailwater. The nodal fluxes of the head file sum to zero up to the rounding of their seven
// printed digits, a few units of 1e-7 of the flux through the dam.
TEST_F(BundledExamples, TheDamPassesAsMuchWaterAsItTakesIn) {
    ASSERT_EQ(Solve("dam"), 0);
    double net = 0, magnitude = 0;
    SumHeadColumn("dam.h00", 2, net, magnitude);
    ASSERT_GT(magnitude, 1.0);
    EXPECT_LT(std::fabs(net), 1e-5 * magnitude) << net << " of " << magnitude;
}

// The draining column: the water that left through the drained base between the first and the last
// step equals what the soil lost from storage. The loss is the water content at the integration points
// times their share of the element (a quarter of the rectangle for its 2 x 2 points); the outflow is the
// change of the nodes' summed volumes. Both come from files of seven digits, so they agree to 1e-4.
TEST_F(BundledExamples, TheDrainingColumnLosesFromStorageWhatFlowsOut) {
    ASSERT_EQ(Solve("drainage"), 0);
    std::map<int, std::pair<double, double>> nodes;
    std::map<int, double> areas;
    {
        std::ifstream in(folder_ + "/drainage.wnd");
        std::string line;
        while (std::getline(in, line) && line.find("NODE") == std::string::npos) {
        }
        int count = std::stoi(line.substr(line.find("NODE") + 4));
        for (int i = 0; i < count && std::getline(in, line); ++i) {
            std::istringstream w(line);
            int n = 0;
            double x = 0, y = 0;
            w >> n >> x >> y;
            nodes[n] = {x, y};
        }
        std::getline(in, line);
        ASSERT_NE(line.find("ELEMENT"), std::string::npos);
        count = std::stoi(line.substr(line.find("ELEMENT") + 7));
        for (int i = 0; i < count && std::getline(in, line); ++i) {
            std::istringstream w(line);
            int e = 0, corner[4] = {}, unused = 0, order = 0;
            w >> e >> corner[0] >> corner[1] >> corner[2] >> corner[3];
            for (int k = 0; k < 5; ++k) w >> unused;  // the mid-side nodes and the material
            w >> order;
            ASSERT_EQ(order, 4) << "element " << e;
            double twice = 0;
            for (int k = 0; k < 4; ++k) {
                const auto& a = nodes.at(corner[k]);
                const auto& b = nodes.at(corner[(k + 1) % 4]);
                twice += a.first * b.second - b.first * a.second;
            }
            areas[e] = std::fabs(twice) / 2;
        }
    }
    const auto stored = [&](const std::string& file) {
        double water = 0;
        for (const auto& row : Rows(file)) water += std::stod(row.at(5)) * areas.at(std::stoi(row.at(0))) / 4;
        return water;
    };
    double first = 0, last = 0, unused = 0;
    SumHeadColumn("drainage.h01", 3, first, unused);
    SumHeadColumn("drainage.h10", 3, last, unused);
    const double outflow = last - first;
    const double storageChange = stored("drainage.m10") - stored("drainage.m01");
    ASSERT_LT(outflow, 0.0);  // the column drains
    EXPECT_NEAR(storageChange, outflow, 1e-4 * std::fabs(outflow));
}

}  // namespace
