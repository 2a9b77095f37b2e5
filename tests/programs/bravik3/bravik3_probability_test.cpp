// Bravik CONTOUR over the probability file of a probabilistic run Bravik SOLVE has just made: every
// method's statistics and trials come back in their slots, whatever the label of the method's row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_window.h"
#include "framework/app/help.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/print_service.h"
#include "platform/ui/window.h"
#include "slope/contour/shell/draw_probability_dialog.h"
#include "slope/files/probability_file_reader.h"
#include "tests/programs/bravik3/bravik3_session.h"
#include "tests/programs/bravik3/bravik3_solved_variants.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/whole_file.h"

using namespace vh::slope;
using namespace vh::contourcore;

namespace {

constexpr int kTrials = 60;

class Bravik3Probability : public Bravik3Solved {
  protected:
    static void SetUpTestSuite() {
        Bravik3Solved::SetUpTestSuite();
        // Corps of Engineers #1, whose summary row's label holds a blank.
        solvedOk_ = solvedOk_ && vh::test::SolveHomogeneousVariant(solved_, "corps1",
                                                                   vh::test::ProbabilisticRows(5, kTrials));
    }
    // File / New before the program finishes: the traits and the data file's path live on in the test's
    // process, and the next test's program starts without a problem.
    void TearDown() override {
        if (running_) {
            UseScript("command 101\n");
            RunAll();
        }
        Traits().Problem() = SlopeResultProblem{};
        Bravik3Solved::TearDown();
    }
    void Open(const std::string& path) {
        Start("command 102\nfile " + path + "\n");
        RunAll();
    }
};

struct SummaryRow {
    std::string label;
    float values[4] = {};
};

// The summary rows and the trial rows of a probability file, read plainly: a summary row is a label and
// four numbers at its end, a trial row a number and its factors.
void ReadWritten(const std::string& path, std::vector<SummaryRow>& summary,
                 std::vector<std::vector<float>>& trials) {
    std::ifstream in(path, std::ios::binary);
    int rules = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(' ') != std::string::npos && line[line.find_first_not_of(' ')] == '=') {
            ++rules;
            continue;
        }
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        if (line.find("Trial #") != std::string::npos) continue;  // the heading of the trials
        if (rules == 1) {
            SummaryRow row;
            std::istringstream words(line);
            std::vector<std::string> all;
            for (std::string w; words >> w;) all.push_back(w);
            ASSERT_GE(all.size(), 5u) << line;
            for (std::size_t i = 0; i + 4 < all.size(); ++i) row.label += (i ? " " : "") + all[i];
            for (int k = 0; k < 4; ++k) row.values[k] = std::stof(all[all.size() - 4 + k]);
            summary.push_back(row);
        } else if (rules == 2) {
            std::istringstream words(line);
            int number = 0;
            words >> number;
            std::vector<float> factors;
            for (float f; words >> f;) factors.push_back(f);
            trials.push_back(factors);
        }
    }
}

TEST_F(Bravik3Probability, ACorpsOfEngineersRunComesBackInEveryMethodsSlot) {
    std::vector<SummaryRow> summary;
    std::vector<std::vector<float>> trials;
    ReadWritten(work_ + "/corps1.pro", summary, trials);
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[3].label, "C. Eng#1");
    ASSERT_EQ(trials.size(), static_cast<std::size_t>(kTrials));

    Open(Data("corps1"));
    // The example has no DEFINE drawing file, and says so; nothing else.
    EXPECT_EQ(Messages().size(), 1u) << log_.str();
    const SlopeResultProblem& problem = Traits().Problem();
    ASSERT_TRUE(problem.probabilityAvailable) << log_.str();
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const ProbabilitySummary& read = problem.probability[static_cast<std::size_t>(slot)];
        EXPECT_FLOAT_EQ(read.mean, summary[slot].values[0]);
        EXPECT_FLOAT_EQ(read.standardDeviation, summary[slot].values[1]);
        EXPECT_FLOAT_EQ(read.reliabilityIndex, summary[slot].values[2]);
        EXPECT_FLOAT_EQ(read.probabilityOfFailure, summary[slot].values[3]);
        ASSERT_EQ(read.trials.size(), static_cast<std::size_t>(kTrials));
        for (int t = 0; t < kTrials; ++t)
            EXPECT_FLOAT_EQ(static_cast<float>(read.trials[t]), trials[t][slot]);
    }
    // The spread of the soil reaches the factors.
    EXPECT_GT(problem.probability[3].standardDeviation, 0.0f);
    EXPECT_LT(problem.probability[3].minimum, problem.probability[3].maximum);
}

// Draw Probability over the same run: the histogram of the viewed method's trials with its normal curve,
// then the distribution with the probability of failure marked at a factor of 1, the statistics listed
// and copied; the command again closes the dialog and its graph.
TEST_F(Bravik3Probability, TheHistogramAndTheDistributionOfTheTrials) {
    Start("command 102\nfile " + Data("corps1") + "\nanswer ok\ncommand 40007\n");
    RunAll();
    ASSERT_NE(DrawProbabilityDialog(), nullptr) << log_.str();
    ASSERT_NE(GraphWindow(), nullptr);
    EXPECT_EQ(GraphWindow()->Text(), "Probabilistic Data");
    EXPECT_EQ(g_graphData.rows, 20);
    EXPECT_EQ(g_graphData.columns, 2);
    double percent = 0, normal = 0;
    for (int r = 0; r < g_graphData.rows; ++r) {
        percent += g_graphData.ValueAt(r, 0);
        normal += g_graphData.ValueAt(r, 1);
    }
    EXPECT_NEAR(percent, 100.0, 1e-9);
    EXPECT_NEAR(normal, 100.0, 1e-9);
    EXPECT_EQ(GraphChart().Scale(), vh::kChartBarsUnderLines);
    EXPECT_EQ(GraphChart().GraphTitle(), "Probability Density Function");
    EXPECT_EQ(GraphChart().XLabelStep(), 2);

    UseScript("click 2114\nclick 2117\nclick 2119\n");
    RunAll();
    EXPECT_EQ(g_graphData.rows, kDistributionPoints);
    EXPECT_EQ(g_graphData.columns, 1);
    EXPECT_EQ(GraphChart().Scale(), vh::kChartLinear);
    EXPECT_EQ(GraphChart().GraphTitle(), "Probability Distribution Function");
    // The failure probability of the method viewed, the analysis's own, at a factor of 1.
    const SlopeResultProblem& problem = Traits().Problem();
    const ProbabilitySummary& viewed = problem.probability[static_cast<std::size_t>(problem.viewedSlot)];
    ASSERT_EQ(GraphChart().OverlayLines().size(), 2u);
    EXPECT_DOUBLE_EQ(GraphChart().OverlayLines()[0].x1, 1.0);
    EXPECT_NEAR(GraphChart().OverlayLines()[0].y2, viewed.probabilityOfFailure * 100, 1e-4);
    const vh::Control* list = vh::GetDlgItem(DrawProbabilityDialog(), 3100);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 7);
    EXPECT_EQ(list->RowText(6), "# of Trials\t60");
    EXPECT_TRUE(list->IsVisible());
    // The curve's legend names the failure marker too.
    EXPECT_EQ(GraphChart().LegendTexts(), (std::vector<std::string>{"P (F of S < x)", "P (Failure)"}));

    // Print...: the statistics, then the graph on a page of its own.
    vh::ClearRecordedPrintJobs();
    const std::string pdf = work_ + "/probability.pdf";
    UseScript("select 1139 1\nclick 1\nfile " + pdf + "\n");
    vh::SendMessage(DrawProbabilityDialog(), WM_COMMAND, 2120);
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u) << log_.str();
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(pdf), pages, texts, fault)) << fault;
    EXPECT_EQ(pages, 2);
    auto shows = [&texts](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(),
                           [&text](const std::string& t) { return t.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("Reliability Index"));
    EXPECT_TRUE(shows("Probability Distribution Function"));

    // F1 in Graph Options over the probability graph: Draw Probability's topic, not the graph tools'.
    std::vector<int> help;
    vh::framework::SetHelpViewer([&help](const vh::framework::HelpRequest& r) {
        help.push_back(r.context);
        return true;
    });
    UseScript("command 120 Probabilistic Data\nhelp\nclick 2\n");
    RunAll();
    vh::framework::SetHelpViewer(nullptr);
    EXPECT_EQ(help, std::vector<int>{31505}) << log_.str();

    // The Graph button replots in place while the graph shows, and opens it again once it is closed.
    EXPECT_EQ(vh::GetDlgItemText(DrawProbabilityDialog(), 2078), "&Refresh");
    CloseGraphWindow();
    EXPECT_EQ(vh::GetDlgItemText(DrawProbabilityDialog(), 2078), "G&raph...");
    vh::SendMessage(DrawProbabilityDialog(), WM_COMMAND, 2078);
    ASSERT_NE(GraphWindow(), nullptr);
    EXPECT_EQ(vh::GetDlgItemText(DrawProbabilityDialog(), 2078), "&Refresh");

    UseScript("command 40007\n");
    RunAll();
    EXPECT_EQ(DrawProbabilityDialog(), nullptr);
    EXPECT_EQ(GraphWindow(), nullptr);
    EXPECT_FALSE(DrawProbabilityChoices().density);
    DrawProbabilityChoices() = ProbabilityChoices{};
}

}  // namespace
