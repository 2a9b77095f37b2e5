/*
 * Checks the text that WriteProbabilityFile leaves on disk, character for character, for methods
 * 1, 2, 6 and 8. A Fixture supplies the problem, two trials, the statistics of six series and an
 * empty file in a test folder. The writer fills that file, and the test reads it back and compares
 * it with a common head plus the tables of the method. A last test asks for a path where no file
 * was made and expects one message and a return of 0.
 */
#include "slope/solve/probability_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

namespace vh::slope {
namespace {

using test::MessageLog;

// Ends every line with CR LF, the last one included, so the comparison also covers the line ends
// and a missing or extra final one.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

struct Fixture {
    SlopeSolverProblem problem;
    MonteCarloResult result;
    std::string path;

    explicit Fixture(int method) {
        problem.method = method;
        problem.title = "Test slope";
        problem.comments = "Two trials";
        problem.date = "12/14/26";
        problem.time = "15:40";
        result.seed = 12345;
        TrialFactors first, second;
        // The six factors stand in the order Ordinary, Bishop, Janbu, moment, force, finite
        // element. The fourth column of the trial table shows which one a method picks: 1.300 for
        // method 2, but 1.350 for method 6.
        first = {1.234f, 1.25f, 1.1f, 1.3f, 1.35f, 1.567f};
        second = {999, 994, 1.1f, 999, 1.2f, 1.4f};  // trials without a solution are written as computed
        result.trials = {first, second};
        auto set = [&](TrialSeries s, MethodStatistics m) {
            result.statistics[static_cast<std::size_t>(s)] = m;
        };
        set(TrialSeries::Ordinary, {1.2f, 0.1f, 2.0f, 0.02275f, 1});
        set(TrialSeries::Bishop, {1.25f, 0.1f, 2.5f, 0.00621f, 1});
        set(TrialSeries::Janbu, {1.1f, 0.05f, 2.0f, 0.02275f, 2});
        set(TrialSeries::Moment, {1.3f, 0.15f, 2.0f, 0.02275f, 1});
        set(TrialSeries::Force, {1.275f, 0.075f, 3.667f, 0.00012f, 2});
        set(TrialSeries::FiniteElement, {1.567f, 0.2f, 2.835f, 0.00229f, 2});
        // The empty file has to exist before the writer is called: the last test shows that a path
        // without a file is refused.
        path = vh::test::MakeTestFolder("slope_pro_") + "/slope.pro";
        vh::test::WriteWholeFile(path, "");
    }
};

const std::vector<std::string> kHead = {
    "Test slope",
    "Two trials",
    "12/14/26",
    "15:40",
    " ",
    " ",
    "Method     Mean_FOS   SD_FOS     R_Index    F_Prob",
    std::string(51, '='),
};

// Takes `lines` by value, so appending leaves kHead and threeMethods as they were for the next
// case.
std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

TEST(ProbabilityFile, TheLayoutOfEachMethod) {
    const std::vector<std::string> threeMethods = {
        "Ordinary   1.200      0.100      2.000      0.02275",
        "Bishop     1.250      0.100      2.500      0.00621",
        "Janbu      1.100      0.050      2.000      0.02275",
    };
    struct Case {
        int method;
        std::vector<std::string> tables;
    };
    // The rule under the trial heading differs with the method (41, 51, 52 and 18 signs), and the
    // heading of method 1 ends in a space. Factors are right-aligned in 11 columns, which is why
    // 999.000 starts two columns before 1.234.
    const Case cases[] = {
        {1, With(threeMethods,
                 {" ", "Trial #    Ordinary   Bishop     Janbu ", std::string(41, '='),
                  "    1      1.234      1.250      1.100", "    2    999.000    994.000      1.100"})},
        {2, With(threeMethods, {"Spencer    1.300      0.150      2.000      0.02275", " ",
                                "Trial #    Ordinary   Bishop     Janbu      Spencer", std::string(51, '='),
                                "    1      1.234      1.250      1.100      1.300",
                                "    2    999.000    994.000      1.100    999.000"})},
        {6, With(threeMethods, {"C. Eng#2   1.275      0.075      3.667      0.00012", " ",
                                "Trial #    Ordinary   Bishop     Janbu      C. Eng#2", std::string(52, '='),
                                "    1      1.234      1.250      1.100      1.350",
                                "    2    999.000    994.000      1.100      1.200"})},
        {8,
         {"FEM        1.567      0.200      2.835      0.00229", " ", "Trial #    FEM", std::string(18, '='),
          "    1      1.567", "    2      1.400"}},
    };
    for (const Case& c : cases) {
        MessageLog log;
        Fixture f(c.method);
        ASSERT_EQ(WriteProbabilityFile(f.path, f.problem, f.result, log), 1) << c.method;
        EXPECT_EQ(vh::test::ReadWholeFile(f.path), Lines(With(kHead, c.tables))) << c.method;
        EXPECT_TRUE(log.shown.empty());
    }
}

TEST(ProbabilityFile, AFileThatCannotBeOpenedIsTold) {
    MessageLog log;
    Fixture f(1);
    EXPECT_EQ(WriteProbabilityFile(f.path + ".gone", f.problem, f.result, log), 0);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].stringId, 1740);
}

}  // namespace
}  // namespace vh::slope
