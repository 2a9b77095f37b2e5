// Problems keyed in through Bravik DEFINE's dialogs, saved, and solved by Bravik SOLVE: the file written is
// the one a user would write by hand, and the factors are those the solver's own tests hold its engine to.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/slice_force_table.h"
#include "testsupport/solver_batch.h"

namespace {

using vh::test::RunOutcome;

const std::string kFixtures = VH_FIXTURES "/slope/keyed/";

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a data file but its last-saved date and time (its sixth and seventh lines).
std::string LinesButTheStamp(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    for (int n = 1; std::getline(in, line); ++n)
        if (n != 6 && n != 7) out += line + "\n";
    return out;
}

class KeyedProblems : public vh::test::SolverBatch {
  protected:
    // Bravik DEFINE opens the copy of the fixture, plays the script and saves.
    std::string Key(const std::string& fixture, const std::string& steps) {
        const std::string path = Copy(kFixtures + fixture, fixture);
        std::ofstream(folder_ + "/define.script") << "answer ok\n" << steps << "command 104\nquit\n";
        const RunOutcome run = RunCommand(
            "XDG_CONFIG_HOME='" + folder_ +
            "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=define.script '" BRAVIK1_EXE "' '" + path + "'");
        EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
        return path;
    }
    // Bravik SOLVE's least factor of the method whose summary heading holds `method`.
    std::optional<float> Solve(const std::string& path, const std::string& method) {
        const RunOutcome run = RunSolver(VH_BRAVIK2, path, "click 234\nwait run-end\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
        std::ifstream in(path.substr(0, path.size() - 4) + ".fac");
        bool next = false;
        for (std::string line; std::getline(in, line);) {
            if (next) {
                const std::size_t end = line.find("=F.S.");
                if (end == std::string::npos) return std::nullopt;
                const std::size_t start = line.find_last_of(' ', end) + 1;
                return std::stof(line.substr(start, end - start));
            }
            next = line.find(method) != std::string::npos;
        }
        return std::nullopt;
    }
};

// Ru of 0.25 for the one soil of the homogeneous slope: the file is the example with that Ru, and the
// pore pressure takes the Bishop factor below the dry slope's 0.985.
TEST_F(KeyedProblems, RuKeyedInForTheSoilLowersTheFactor) {
    const std::string path =
        Key("homogeneous-ru.brv", "command 161\nset 273 1\nset 1291 0.25\nclick Copy\nclick OK\n");
    EXPECT_EQ(LinesButTheStamp(ReadWhole(path)),
              LinesButTheStamp(ReadWhole(kFixtures + "homogeneous-ru-0.25.brv")));
    const std::optional<float> bishop = Solve(path, "BISHOP SIMPLIFIED METHOD");
    ASSERT_TRUE(bishop);
    EXPECT_LT(*bishop, 0.985f - 0.05f);
    EXPECT_GT(*bishop, 0.5f);
}

// The examples opened, verified and saved by Bravik DEFINE are solved by Bravik SOLVE to the factors its
// own tests hold the examples to.
TEST_F(KeyedProblems, VerifiedAndSavedExamplesKeepTheirFactors) {
    const struct {
        const char* name;
        const char* method;
        float factor;
    } examples[] = {
        {"homogeneous.brv", "BISHOP SIMPLIFIED METHOD", 0.985f},
        {"clay-circle.brv", "BISHOP SIMPLIFIED METHOD", 0.831f},
    };
    for (const auto& e : examples) {
        SCOPED_TRACE(e.name);
        const std::string path = Copy(std::string(VH_SLOPE_EXAMPLES "/") + e.name, e.name);
        std::ofstream(folder_ + "/define.script")
            << "answer ok\ncommand 221\nclick Verify\nclick Done\ncommand 104\nquit\n";
        const RunOutcome run = RunCommand(
            "XDG_CONFIG_HOME='" + folder_ +
            "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=define.script '" BRAVIK1_EXE "' '" + path + "'");
        ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
        const std::optional<float> factor = Solve(path, e.method);
        ASSERT_TRUE(factor);
        EXPECT_NEAR(*factor, e.factor, 0.003f);
    }
}

// The undrained clay example keyed in from an empty page through the dialogs only (points, soil, line, the
// analysis tolerance, the one circle of the Grid & Radius dialog), verified, saved and solved: both
// moment methods give the closed-form factor of the circle, c L r / (moment of the sliding mass), 0.831.
TEST_F(KeyedProblems, TheClayCircleKeyedInFromNothingSolvesToTheClosedForm) {
    const char* points[][3] = {{"1", "0", "10"}, {"2", "20", "10"}, {"3", "40", "0"},
                               {"4", "60", "0"}, {"5", "30", "25"}, {"6", "30", "-1"}};
    std::string script = "command 153\n";
    for (const auto& p : points)
        script +=
            std::string("set 273 ") + p[0] + "\nset 254 " + p[1] + "\nset 255 " + p[2] + "\nclick 241\n";
    script +=
        "click 1\ncommand 155\nset 273 1\nselect 321 1\nset 263 18\nset 330 20\nset 440 Soft clay\n"
        "click 241\nclick 1\ncommand 154\n";
    for (int n = 1; n <= 4; ++n)
        script += "set 316 " + std::to_string(n) + "\nset 273 " + std::to_string(n) + "\nclick 241\n";
    // The grid is point 5 alone and the radius reaches point 6: one circle.
    script +=
        "click 1\ncommand 152\nset 371 0.0001\nclick OK\n"
        "command 157\nselect 347 4\nselect 348 4\nselect 349 4\n"
        "select 351 5\nselect 352 5\nselect 354 5\nselect 353 5\nclick OK\n"
        "command 221\nclick Verify\nclick Done\ncommand 105\nfile clay.brv\nquit\n";
    std::ofstream(folder_ + "/define.script") << script;
    const RunOutcome run =
        RunCommand("XDG_CONFIG_HOME='" + folder_ +
                   "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=define.script '" BRAVIK1_EXE "'");
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::string path = folder_ + "/clay.brv";
    const std::string text = ReadWhole(path);
    EXPECT_NE(text.find(" GRID      \r\n     5     5     5     0     0"), std::string::npos) << text;
    EXPECT_NE(text.find(" RADIUS    \r\n     6     6     6     6     0     6     6\r\n"), std::string::npos)
        << text;
    const std::optional<float> ordinary = Solve(path, "FELLENIUS OR ORDINARY METHOD");
    const std::optional<float> bishop = Solve(path, "BISHOP SIMPLIFIED METHOD");
    ASSERT_TRUE(ordinary && bishop);
    EXPECT_NEAR(*ordinary, 0.831, 0.003);
    EXPECT_NEAR(*bishop, 0.831, 0.003);
}

// One plane keyed in point by point under a 1:2 face, crest on the left: the force method's factor is the
// wedge's, (c L + W cos a tan phi) / (W sin a), with the plane entering the crest at x = 11.667 and
// leaving the face at (32.5, 3.75).
double WedgeFactor() {
    const double c = 8, phi = 25, gamma = 18;
    const double xa = 5 + 2.0 / 0.3, ya = 10, xb = 20, yb = 10, xc = 32.5, yc = 3.75;
    const double area = 0.5 * std::fabs((xb - xa) * (yc - ya) - (xc - xa) * (yb - ya));
    const double w = gamma * area, length = std::hypot(xc - xa, yc - ya), alpha = std::atan(0.3);
    return (c * length + w * std::cos(alpha) * std::tan(phi * M_PI / 180)) / (w * std::sin(alpha));
}

const char kPlane[] =
    "command 160\nset 316 1\nset 273 5\nclick Copy\nset 316 2\nset 273 6\nclick Copy\nclick OK\n"
    "command 159\nselect 273 6\nclick OK\n";

TEST_F(KeyedProblems, APlaneKeyedInGivesTheWedgeFactor) {
    const std::string path = Key("planar-wedge.brv", kPlane);
    const std::string text = ReadWhole(path);
    EXPECT_NE(text.find(" SLIP           1\r\n     1     2\r\n     5\r\n     6\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" AXIS      \r\n     7\r\n"), std::string::npos);
    const std::optional<float> janbu = Solve(path, "JANBU SIMPLIFIED METHOD");
    ASSERT_TRUE(janbu);
    EXPECT_NEAR(*janbu, WedgeFactor(), 0.002 * WedgeFactor());
}

// A crack keyed in by its angle over the homogeneous slope, moving right to left: the solver takes the
// TENSION line as written (it refuses an angle outside the direction's range) and searches the circles.
TEST_F(KeyedProblems, ACrackKeyedInAsAnAngleIsSolvedAsWritten) {
    const std::string path =
        Key("homogeneous-crack.brv", "command 156\nset 263 9.81\nset 340 1\nset 620 60\nclick OK\n");
    EXPECT_NE(ReadWhole(path).find(" TENSION   \r\n     1 +9.8100e+000 +1.0000e+000 +6.0000e+001     0\r\n"),
              std::string::npos);
    const std::optional<float> bishop = Solve(path, "BISHOP SIMPLIFIED METHOD");
    ASSERT_TRUE(bishop);
    EXPECT_GT(*bishop, 0.5f);
    EXPECT_LT(*bishop, 1.5f);
}

// The piezometric line keyed in along the ground and given to the soil: at each slice's base the pore
// pressure is the water's unit weight times the depth below the ground, and the slice carries it over its
// base length.
TEST_F(KeyedProblems, APiezometricLineAtTheGroundGivesHydrostaticPressures) {
    std::string steps = "command 161\n";
    for (int point = 1; point <= 4; ++point)
        steps += "set 316 " + std::to_string(point) + "\nset 273 " + std::to_string(point) + "\nclick Copy\n";
    const std::string path = Key("homogeneous-piez.brv", steps + "click All\nclick OK\n");
    EXPECT_NE(ReadWhole(path).find(" PIEZ           1 +0.0000e+000\r\n     1     4     1\r\n"),
              std::string::npos);
    ASSERT_TRUE(Solve(path, "BISHOP SIMPLIFIED METHOD"));
    const std::string frc = path.substr(0, path.size() - 4) + ".frc";
    const auto geometry = vh::test::SliceForceRows(frc, "Mid_Height");
    const auto forces = vh::test::SliceForceRows(frc, "Pore_Water");
    ASSERT_EQ(geometry.size(), 30u);
    ASSERT_EQ(forces.size(), geometry.size());
    const double gammaW = 9.81;
    for (std::size_t i = 0; i < geometry.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const double width = geometry[i][3] - geometry[i][0], depth = geometry[i][6];
        const double alpha = forces[i][2] * M_PI / 180;
        const double expected = gammaW * depth * width / std::cos(alpha);
        EXPECT_NEAR(forces[i][1], expected, 0.005 * expected + 1e-4);
    }
}

}  // namespace
