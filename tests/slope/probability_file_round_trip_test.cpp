// The probability file as the solver writes it and the CONTOUR problem reads it back: every method's
// statistics and trials, and every damaged file refused at the line it stopped at.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "slope/files/probability_file_reader.h"
#include "slope/solve/probability_file.h"

namespace vh::slope {
namespace {

// Satisfies the message parameter of the solver's writer and drops whatever it is told, so
// Written() judges the write by its return value alone.
class SilentProbabilitySink : public SlopeMessageSink {
  public:
    void ShowMessage(int, std::string_view) override {}
    void ShowBox(std::string_view, std::string_view) override {}
};

// Carries one probability file through both sides: Written() has the solver's writer produce the
// bytes, a test may edit them, and Read() stores them and runs the CONTOUR reader into the members
// below. Each test gets its own folder and its own members, but successive Read() calls within a
// test share them.
class ProbabilityFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "slope_pro_XXXXXX";
        // mkdtemp fills in the X's in place, which is why the pattern is a modifiable string and
        // is kept as the folder's name only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // What the solver writes for `method` (1-8) over three trials, the second without a solution.
    std::string Written(int method) {
        SlopeSolverProblem p;
        p.method = method;
        p.title = "=== Probabilistic slope ===";  // a title line that looks like a rule
        p.comments = "Three trials";
        p.date = "12/15/26";
        p.time = "14:30";
        MonteCarloResult result;
        // One row per trial, with columns in the order of the series set below: Ordinary, Bishop,
        // Janbu, Moment, Force, FiniteElement. The 999 and 994 entries stand for factors that were
        // not found. Janbu, Force and FiniteElement do have a factor in the second trial, so their
        // last statistic is 3 where the others have 2.
        result.trials = {{1.234f, 1.25f, 1.1f, 1.3f, 1.35f, 1.567f},
                         {999, 994, 1.1f, 999, 1.2f, 1.4f},
                         {1.111f, 1.05f, 1.3f, 1.2f, 1.125f, 1.6f}};
        // The statistics are set by hand, not computed from the trials: Bishop's mean is 1.25
        // although its two solved trials average 1.15. A mean recomputed on reading would
        // therefore show up. The third value agrees with the first two as (mean - 1) / deviation,
        // for Bishop 0.25 / 0.1 = 2.5.
        const auto set = [&](TrialSeries s, MethodStatistics m) {
            result.statistics[static_cast<std::size_t>(s)] = m;
        };
        set(TrialSeries::Ordinary, {1.2f, 0.1f, 2.0f, 0.02275f, 2});
        set(TrialSeries::Bishop, {1.25f, 0.1f, 2.5f, 0.00621f, 2});
        set(TrialSeries::Janbu, {1.1f, 0.05f, 2.0f, 0.02275f, 3});
        set(TrialSeries::Moment, {1.3f, 0.15f, 2.0f, 0.02275f, 2});
        set(TrialSeries::Force, {1.275f, 0.075f, 3.667f, 0.00012f, 3});
        set(TrialSeries::FiniteElement, {1.567f, 0.2f, 2.835f, 0.00229f, 3});
        const std::string path = folder_ + "/written.pro";
        std::ofstream(path, std::ios::binary | std::ios::trunc);
        SilentProbabilitySink sink;
        EXPECT_EQ(WriteProbabilityFile(path, p, result, sink), 1);
        // Binary mode keeps the \r\n line ends, which the replacements in the damaged-file test
        // match literally.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // `method` and `trials` are what the problem expects, not what `bytes` holds; a mismatch
    // between the two is how a test provokes a refusal. The default of 3 matches the rows
    // Written() supplies.
    int Read(const std::string& bytes, int method, int trials = 3) {
        problem_.settings.method = OptionFromFile<AnalysisMethod>(method, kAnalysisMethodBase);
        problem_.settings.monteCarloTrials = trials;
        const std::string path = folder_ + "/read.pro";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
        // The reader works on the open descriptor, so the file is closed only after
        // ReadProbabilityFile has returned.
        vh::framework::FileReader reader(fd);
        const int result = ReadProbabilityFile(reader, problem_, tables_, failure_);
        vh::CloseFile(fd);
        return result;
    }

    std::string folder_;
    SlopeProblem problem_;
    // Overwritten by the next Read(), so check a file's tables before reading another.
    ProbabilityTables tables_;
    ResultFileFailure failure_;
};

TEST_F(ProbabilityFileTest, EveryMethodsStatisticsAndTrialsComeBackInTheirSlots) {
    struct Case {
        int method;
        std::vector<float> mean;                  // by slot
        std::vector<std::vector<double>> trials;  // by slot
    };
    const std::vector<double> ordinary = {1.234, 999, 1.111}, bishop = {1.25, 994, 1.05},
                              janbu = {1.1, 1.1, 1.3};
    // Slots 0 to 2 hold Ordinary, Bishop and Janbu, and slot 3 the method's own series: Moment for
    // method 2, Force for 5, FiniteElement for 8. Method 1 leaves slot 3 empty. Method 8 fills
    // slot 3 alone, and as it is read after method 5 into the same tables, its empty slots also
    // show that earlier results are cleared.
    const Case cases[] = {
        {1, {1.2f, 1.25f, 1.1f, 0}, {ordinary, bishop, janbu, {}}},
        {2, {1.2f, 1.25f, 1.1f, 1.3f}, {ordinary, bishop, janbu, {1.3, 999, 1.2}}},
        // The Corps of Engineers' label holds a blank: its row is still read.
        {5, {1.2f, 1.25f, 1.1f, 1.275f}, {ordinary, bishop, janbu, {1.35, 1.2, 1.125}}},
        {8, {0, 0, 0, 1.567f}, {{}, {}, {}, {1.567, 1.4, 1.6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        ASSERT_EQ(Read(Written(c.method), c.method), 1) << failure_.line;
        for (int slot = 0; slot < kMethodSlots; ++slot) {
            const ProbabilitySummary& s = tables_[static_cast<std::size_t>(slot)];
            EXPECT_FLOAT_EQ(s.mean, c.mean[static_cast<std::size_t>(slot)]) << slot;
            const std::vector<double>& expected = c.trials[static_cast<std::size_t>(slot)];
            // Must stop the test on a mismatch, since the loop below indexes s.trials by the
            // expected length.
            ASSERT_EQ(s.trials.size(), expected.size()) << slot;
            // The file prints factors to three decimals, so a value may come back up to half a
            // thousandth off.
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(s.trials[i], expected[i], 5e-4) << slot;
        }
    }
    // The written statistics of the Spencer file, and the range of its trials without the failed ones.
    ASSERT_EQ(Read(Written(2), 2), 1);
    const ProbabilitySummary& own = tables_[3];
    EXPECT_FLOAT_EQ(own.standardDeviation, 0.15f);
    EXPECT_FLOAT_EQ(own.reliabilityIndex, 2.0f);
    EXPECT_FLOAT_EQ(own.probabilityOfFailure, 0.02275f);
    // Slot 3 holds 1.3, 999 and 1.2; with 999 left out the range is 1.2 to 1.3.
    EXPECT_FLOAT_EQ(own.minimum, 1.2f);
    EXPECT_FLOAT_EQ(own.maximum, 1.3f);
    // Bishop's trials are 1.25, 994 and 1.05, so 994 has to be left out of the range just as 999
    // is.
    EXPECT_FLOAT_EQ(tables_[1].minimum, 1.05f);
    EXPECT_FLOAT_EQ(tables_[1].maximum, 1.25f);
}

TEST_F(ProbabilityFileTest, DamagedFilesAreRefusedAtTheirLine) {
    const std::string good = Written(2);
    // Changes only the first match, so the patterns take in neighbouring text to pick their place:
    // 1.300 followed by a line end and "    2" is the last factor of trial 1. A pattern that is
    // not found fails the test instead of passing the good file off as a damaged one.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        // Passed to Read() as the problem's settings. The intact file of method 2 is refused for
        // method 3, and its three trials are refused when the problem runs 4 or 2.
        int method, trials;
        std::string line;  // a part of the line named
    };
    const Case cases[] = {
        {"a file of another method", good, 3, 3, "Spencer"},
        {"a statistic that is no number", replaced("1.300      0.150", "inf      0.150"), 2, 3, "inf"},
        {"a summary row without its last number", replaced("      0.02275\r\nBishop", "\r\nBishop"), 2, 3,
         "Ordinary"},
        {"trials out of their order", replaced("    3 ", "    4 "), 2, 3, "    4 "},
        {"a trial without its own factor", replaced("      1.300\r\n    2", "\r\n    2"), 2, 3, "    1 "},
        {"a trial factor that is no number", replaced("    994.000", "        nan"), 2, 3, "nan"},
        // A field that ends in a letter was read up to it: "0.x745" gave 0.
        {"a letter inside the last factor of a trial",
         replaced("      1.300\r\n    2", "     0.x745\r\n    2"), 2, 3, "0.x745"},
        {"a letter after a statistic", replaced("      0.02275\r\nBishop", "      0.02275x\r\nBishop"), 2, 3,
         "Ordinary"},
        {"fewer trials than the problem runs", good, 2, 4, "    3 "},
        {"more trials than the problem runs", good, 2, 2, "    3 "},
        {"a file cut inside its last line", good.substr(0, good.size() - 3), 2, 3, "    3 "},
        {"a file cut before its trials", good.substr(0, good.find("Trial #")), 2, 3, ""},
        {"an empty file", "", 2, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.text, c.method, c.trials), 0);
        EXPECT_EQ(failure_.message, kCannotReadResultLine);
        // The line reported must be the one where reading stopped. With 4 trials expected that is
        // the last one present, trial 3; with 2 expected it is the first one too many, again trial
        // 3.
        EXPECT_NE(failure_.line.find(c.line), std::string::npos) << failure_.line;
        // Nothing of a refused file is kept to be shown.
        EXPECT_TRUE(tables_[0].trials.empty());
    }
    // Blank lines after the last trial are no trials.
    EXPECT_EQ(Read(good + " \r\n\r\n", 2), 1) << failure_.line;
}

}  // namespace
}  // namespace vh::slope
