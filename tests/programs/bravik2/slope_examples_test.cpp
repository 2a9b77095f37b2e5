// The bundled slope examples, solved by the real program without a display as the README's main job
// solves them. The factors are held to what the problems are known to give: a closed form for the
// undrained circle, the referee band of a published study for the homogeneous slope, and the values these
// runs gave when they were checked, so that any change of a factor is seen.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "testsupport/solver_batch.h"

namespace {

using vh::test::RunOutcome;

const std::string kExamples = VH_SLOPE_EXAMPLES;
const char kStart[] = "click 234\nwait run-end\nquit\n";

struct Summary {
    std::optional<float> ordinary, bishop, janbu;
};

class SlopeExamples : public vh::test::SolverBatch {
  protected:
    RunOutcome Solve(const std::string& name, const std::string& answers = "") {
        return RunSolver(VH_BRAVIK2, Copy(kExamples + "/" + name + ".brv", name + ".brv"), answers + kStart);
    }
    // The minimum factors of the summary of a factor-of-safety file.
    Summary ReadSummary(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name);
        Summary summary;
        std::optional<float>* next = nullptr;
        for (std::string line; std::getline(in, line);) {
            if (next) {
                const std::size_t end = line.find("=F.S.");
                if (end != std::string::npos) {
                    const std::size_t start = line.find_last_of(' ', end) + 1;
                    *next = std::stof(line.substr(start, end - start));
                }
                next = nullptr;
            } else if (line.find("FELLENIUS OR ORDINARY METHOD") != std::string::npos) {
                next = &summary.ordinary;
            } else if (line.find("BISHOP SIMPLIFIED METHOD") != std::string::npos) {
                next = &summary.bishop;
            } else if (line.find("JANBU SIMPLIFIED METHOD") != std::string::npos) {
                next = &summary.janbu;
            }
        }
        return summary;
    }
};

// A homogeneous 2:1 slope 10 high, c' = 3 kPa, phi' = 19.6 degrees, unit weight 20, circles through the
// toe: the slope of the study of Giam and Donald (1989), example 1(a), whose referee factor is 1.00 and
// whose careful searches report 0.98 to 0.99.
TEST_F(SlopeExamples, TheHomogeneousSlopeFallsInTheRefereeBand) {
    const RunOutcome run = Solve("homogeneous");
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const Summary s = ReadSummary("homogeneous.fac");
    ASSERT_TRUE(s.ordinary && s.bishop && s.janbu);
    EXPECT_GE(*s.bishop, 0.97f);
    EXPECT_LE(*s.bishop, 1.03f);
    EXPECT_NEAR(*s.bishop, 0.985f, 0.0015f);
    EXPECT_NEAR(*s.ordinary, 0.942f, 0.0015f);
    EXPECT_NEAR(*s.janbu, 0.935f, 0.0015f);
}

// Undrained clay and one circle: the moment methods give the cohesion times the arc times the radius over
// the moment of the weight about the centre, integrated here finely and apart from the program's slices.
TEST_F(SlopeExamples, TheUndrainedCircleGivesTheClosedFormFactor) {
    const RunOutcome run = Solve("clay-circle");
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const double cx = 30, cy = 25, r = 26, c = 20, gamma = 18;
    const auto ground = [](double x) { return x <= 20 ? 10 : x >= 40 ? 0 : 10 - 0.5 * (x - 20); };
    const auto base = [&](double x) { return cy - std::sqrt(std::fmax(r * r - (x - cx) * (x - cx), 0.0)); };
    // The ends: where the circle's lower arc meets the ground, by bisection from the centre outwards.
    const auto end = [&](double inside, double outside) {
        for (int i = 0; i < 200; ++i) {
            const double m = 0.5 * (inside + outside);
            (ground(m) - base(m) > 0 ? inside : outside) = m;
        }
        return 0.5 * (inside + outside);
    };
    const double left = end(cx, cx - r + 1e-9), right = end(cx, cx + r - 1e-9);
    const double arc =
        r * std::fabs(std::atan2(ground(right) - cy, right - cx) - std::atan2(ground(left) - cy, left - cx));
    double moment = 0;
    const int n = 100000;
    const double dx = (right - left) / n;
    for (int i = 0; i < n; ++i) {
        const double x = left + (i + 0.5) * dx;
        moment += gamma * (ground(x) - base(x)) * dx * (x - cx);
    }
    const double expected = c * arc * r / std::fabs(moment);  // 0.831
    const Summary s = ReadSummary("clay-circle.fac");
    ASSERT_TRUE(s.ordinary && s.bishop && s.janbu);
    EXPECT_NEAR(*s.ordinary, expected, 0.003);
    EXPECT_NEAR(*s.bishop, expected, 0.003);
    EXPECT_NEAR(*s.janbu, 0.807f, 0.0015f);
}

// The dam of the seepage example with its shoulder cut back: Wendal2 solves the dam, and its heads give
// the pore pressures of the slope. Without them the factors would be higher.
TEST_F(SlopeExamples, TheDamShoulderTakesItsPorePressuresFromTheSeepageHeads) {
#ifndef VH_WENDAL2
    GTEST_SKIP() << "Wendal2 is not built";
#else
    Copy(std::string(VH_SEEPAGE_EXAMPLES) + "/dam.wnd", "dam.wnd");
    const std::string script = folder_ + "/seepage.script";
    std::ofstream(script) << "click 189\nwait run-end\nquit\n";
    const RunOutcome seepage =
        RunCommand("VARNHOLT_UI=headless VARNHOLT_SCRIPT='" + script + "' '" VH_WENDAL2 "' dam.wnd");
    ASSERT_EQ(seepage.exitCode, 0) << testing::PrintToString(seepage.lines);
    ASSERT_TRUE(Exists("dam.h00"));

    const RunOutcome run = Solve("dam-shoulder", "file " + folder_ + "/dam.h00\n");
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    for (const std::string& l : run.lines) EXPECT_EQ(l.rfind("message: ", 0), std::string::npos) << l;
    const Summary wet = ReadSummary("dam-shoulder.fac");
    ASSERT_TRUE(wet.ordinary && wet.bishop && wet.janbu);
    EXPECT_NEAR(*wet.ordinary, 0.993f, 0.0015f);
    EXPECT_NEAR(*wet.bishop, 1.072f, 0.0015f);
    EXPECT_NEAR(*wet.janbu, 0.993f, 0.0015f);

    // The same problem without pore pressures.
    std::ifstream in(folder_ + "/dam-shoulder.brv", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string wetAnalysis = "     1     7     1 +9.8070e+000",
                      dryAnalysis = "     1     0     1 +9.8070e+000";
    ASSERT_NE(text.find(wetAnalysis), std::string::npos);
    text.replace(text.find(wetAnalysis), wetAnalysis.size(), dryAnalysis);
    std::ofstream(folder_ + "/dry.brv", std::ios::binary) << text;
    ASSERT_EQ(RunSolver(VH_BRAVIK2, folder_ + "/dry.brv", kStart).exitCode, 0);
    const Summary dry = ReadSummary("dry.fac");
    ASSERT_TRUE(dry.bishop);
    EXPECT_GT(*dry.bishop, *wet.bishop + 0.05f);
#endif
}

}  // namespace
