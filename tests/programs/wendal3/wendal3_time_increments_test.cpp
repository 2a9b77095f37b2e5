// Choosing the steps to view in Wendal CONTOUR on the headless interface: the Time Increments dialog over
// a transient and a steady-state problem whose head files are written beside the data file, its lists and
// messages, and View / Time Increments, which loads the chosen steps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/timeincrements/time_increments_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/core/data_file_path.h"
#include "platform/base/fixed_row.h"
#include "platform/ui/dialog_help.h"
#include "seepage/files/result_file_layouts.h"
#include "tests/programs/wendal3/wendal3_session.h"
#include "testsupport/result_text_sink.h"
#include "testsupport/whole_file.h"

using namespace vh::contourcore;
using namespace vh::framework;

namespace {

// The draining soil column: 42 nodes, ten steps of 10000 s, every one saved.
constexpr int kNodes = 42;

float HeadOf(int step, int node) {
    return 1.0f + 0.1f * step + 0.001f * node;
}

// The rows the dialog's lists hold whenever F1 is pressed in it.
struct Lists {
    std::vector<std::string> available;
    std::vector<std::string> chosen;
};

class Wendal3TimeIncrements : public Wendal3Session {
  protected:
    void SetUp() override {
        Wendal3Session::SetUp();
        dataPath_ = folder_ + "/run.1/drainage.wnd";  // a '.' in the folder is no extension
        std::filesystem::create_directories(folder_ + "/run.1");
    }

    // The example with its ANALYSIS kind (1 steady, 2 transient) and step 5 not saved.
    void WriteDataFile(int kind) {
        std::string text = vh::test::ReadWholeFile(VH_FIXTURES "/../../examples/seepage/drainage.wnd");
        const std::string analysis = "     2     1 +9.8070e+000";
        text.replace(text.find(analysis), analysis.size(),
                     "     " + std::to_string(kind) + "     1 +9.8070e+000");
        const std::string row5 = "     5 +1.0000e+004 +5.0000e+004     1";
        text.replace(text.find(row5), row5.size(), "     5 +1.0000e+004 +5.0000e+004     0");
        vh::test::WriteWholeFile(dataPath_, text);
        // Its DEFINE drawing, as the open sequence reads it after a choice.
        std::filesystem::copy_file(VH_FIXTURES "/../../examples/seepage/drainage.wn2",
                                   folder_ + "/run.1/drainage.wn2",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A head file of the step ("in", "00", "04") stating the elapsed time.
    void WriteHeads(const std::string& suffix, int step, double elapsed) {
        vh::seepage::SeepageResultHeader header;
        header.title = "Draining soil column";
        header.step = step;
        header.elapsedTime = elapsed;
        vh::test::ResultTextSink sink;
        vh::FixedRow row;
        vh::seepage::WriteSeepageResultHead(sink, header, vh::seepage::SeepageResultKind::Head);
        for (int n = 1; n <= kNodes; ++n)
            sink.Line(vh::seepage::SeepageHeadRow(row, n, HeadOf(step, n), 0, 0));
        vh::test::WriteWholeFile(folder_ + "/run.1/drainage.h" + suffix, sink.text_);
    }

    // Initial state, steps 1, 2 and 6; step 4 holds another time, step 5 is not saved, step 3 has no file.
    void WriteTransientProblem() {
        WriteDataFile(2);
        WriteHeads("in", 0, 0);
        WriteHeads("01", 1, 1e4);
        WriteHeads("02", 2, 2e4);
        WriteHeads("04", 4, 3.5e4);
        WriteHeads("05", 5, 5e4);
        WriteHeads("06", 6, 6e4);
    }

    // Starts the program on the problem's data file, F1 in the dialog taking down its lists.
    void StartOn(const std::string& script) {
        Start(script);
        SetDataFilePath(dataPath_);
        vh::SetDialogHelpHandler([this](int templateId) {
            ASSERT_EQ(templateId, IDD_TIME_INCREMENTS);
            vh::Dialog* dialog = vh::TopmostDialog();
            Lists lists;
            for (int i = 0; i < vh::GetDlgItem(dialog, IDC_AVAILABLE_LIST)->Count(); ++i)
                lists.available.push_back(vh::GetDlgItem(dialog, IDC_AVAILABLE_LIST)->RowText(i));
            for (int i = 0; i < vh::GetDlgItem(dialog, IDC_CHOSEN_LIST)->Count(); ++i)
                lists.chosen.push_back(vh::GetDlgItem(dialog, IDC_CHOSEN_LIST)->RowText(i));
            seen_.push_back(lists);
        });
    }

    int RunDialog() { return RunTimeIncrementsDialog(g_viewWindow, TimeIncrementsRequest{}); }

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        std::istringstream in(log_.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("message: ", 0) == 0) messages.push_back(line.substr(9));
        return messages;
    }

    std::vector<int> StepNumbers() const {
        std::vector<int> numbers;
        for (const StepFileRecord& record : g_resultProblem.steps) numbers.push_back(record.stepNumber);
        return numbers;
    }

    std::string dataPath_;
    std::vector<Lists> seen_;
};

const std::vector<std::string> kTransientEntries = {"    (init)", "    1\t1.0000e+004", "    2\t2.0000e+004",
                                                    "    6\t6.0000e+004"};

TEST_F(Wendal3TimeIncrements, ListsTheStepsWhoseFilesHoldTheirTimeAndWarnsOfTheFirstThatDoesNot) {
    WriteTransientProblem();
    // The first entry starts selected: it is let go, steps 1 and 6 are chosen, then OK.
    StartOn("help\nselect 606 0\nselect 606 1\nselect 606 3\nclick 608\nhelp\nclick 1\n");
    g_resultProblem.watchResults = 1;
    g_resultProblem.openInProgress = 1;  // File / Open runs the dialog
    ASSERT_EQ(RunDialog(), 1);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].available, kTransientEntries);
    EXPECT_TRUE(seen_[0].chosen.empty());
    EXPECT_EQ(seen_[1].available, (std::vector<std::string>{"    (init)", "    2\t2.0000e+004"}));
    EXPECT_EQ(seen_[1].chosen, (std::vector<std::string>{"    1\t1.0000e+004", "    6\t6.0000e+004"}));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Wendal CONTOUR: Warning:  The results for Time Step 4 cannot be viewed,\\nbecause "
                  "the time sequence has been changed in DEFINE.\\nRe-analyze this problem using SOLVE."}));

    // The problem is reset for the load, named as before, with the analysis the data file gave.
    EXPECT_EQ(StepNumbers(), (std::vector<int>{1, 6}));
    EXPECT_EQ(g_resultProblem.steps[0].resultPath, folder_ + "/run.1/drainage.h01");
    EXPECT_EQ(g_resultProblem.steps[1].resultPath, folder_ + "/run.1/drainage.h06");
    EXPECT_EQ(g_dataFilePath, dataPath_);
    EXPECT_EQ(g_resultProblem.watchResults, 1);
    EXPECT_EQ(g_resultProblem.openInProgress, 1);  // the view's focus still asks nothing
    g_resultProblem.openInProgress = 0;
    EXPECT_EQ(g_resultProblem.analysisCode, kAnalysisTransient);
    EXPECT_FLOAT_EQ(g_resultProblem.unitWeightOfWater, 9.807f);
    EXPECT_EQ(FieldOf(g_resultProblem).timeSteps.size(), 10u);
    EXPECT_EQ(g_resultProblem.singleStepChosenByItself, 0);
}

// A saved step's head file that states no time was damaged, not outdated by DEFINE: it is not offered,
// and the user is told which step, which file and why, beside the warning of the outdated step 4.
TEST_F(Wendal3TimeIncrements, AStepWhoseFileStatesNoTimeIsNamedWithItsFileAndLine) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;  // given the path of step 7's head file
        std::string told;
    };
    const std::string path = folder_ + "/run.1/drainage.h07";
    const auto head = [&](int lines) {
        const std::string text = vh::test::ReadWholeFile(folder_ + "/run.1/drainage.h06");
        std::size_t at = 0;
        for (int i = 0; i < lines; ++i) at = text.find('\n', at) + 1;
        return text.substr(0, at);
    };
    const std::string cannotRead =
        "Error: The results for Time Step 7 cannot be viewed,\\nbecause its file cannot be "
        "read:\\n" +
        path + "\\nLine:\\n";
    const Case cases[] = {
        {"cut after its title lines", [&](const std::string& p) { vh::test::WriteWholeFile(p, head(4)); },
         cannotRead},  // the fourth line, the saved time, is empty
        {"its step line damaged",
         [&](const std::string& p) {
             vh::test::WriteWholeFile(p, head(4) + "7   = Step\r\n" + head(8).substr(head(5).size()));
         },
         cannotRead + "7   = Step"},
        {"a time that is no number",
         [&](const std::string& p) { vh::test::WriteWholeFile(p, head(4) + "7   nan  = Step\r\n"); },
         cannotRead + "7   nan  = Step"},
        {"a FIFO in its place", [&](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "Error: The results for Time Step 7 cannot be viewed,\\nbecause its file cannot be "
         "opened:\\n" +
             path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTransientProblem();
        std::filesystem::remove(path);
        c.damage(path);
        StartOn("help\nclick 2\n");
        EXPECT_EQ(RunDialog(), 0);
        ASSERT_EQ(seen_.size(), 1u);
        EXPECT_EQ(seen_[0].available, kTransientEntries);
        const std::vector<std::string> messages = Messages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_NE(messages[0].find("Time Step 4 cannot be viewed"), std::string::npos);
        EXPECT_EQ(messages[1], c.told);
        vh::framework::FinishProgram();
        running_ = false;
        seen_.clear();
    }
}

TEST_F(Wendal3TimeIncrements, AddAllRemoveAndDoubleClicksMoveEntriesAndKeepThemInStepOrder) {
    WriteTransientProblem();
    // All to view, step 2 back, then a double click on the initial state (row 0) and on step 2.
    StartOn(
        "click 610\nhelp\nselect 607 2\nclick 609\nhelp\ndblclick 607 0\nhelp\ndblclick 606 1\nhelp\n"
        "click 611\nhelp\ndblclick 606 1\nclick 1\n");
    ASSERT_EQ(RunDialog(), 1);
    ASSERT_EQ(seen_.size(), 5u);
    EXPECT_TRUE(seen_[0].available.empty());
    EXPECT_EQ(seen_[0].chosen, kTransientEntries);
    EXPECT_EQ(seen_[1].available, (std::vector<std::string>{"    2\t2.0000e+004"}));
    EXPECT_EQ(seen_[2].available, (std::vector<std::string>{"    (init)", "    2\t2.0000e+004"}));
    EXPECT_EQ(seen_[3].available, (std::vector<std::string>{"    (init)"}));
    EXPECT_EQ(seen_[3].chosen,
              (std::vector<std::string>{"    1\t1.0000e+004", "    2\t2.0000e+004", "    6\t6.0000e+004"}));
    EXPECT_EQ(seen_[4].available, kTransientEntries);
    EXPECT_EQ(StepNumbers(), (std::vector<int>{1}));
}

TEST_F(Wendal3TimeIncrements, OkWithNothingToViewKeepsTheDialogAndCancelLeavesTheProblem) {
    WriteTransientProblem();
    StartOn("click 1\nhelp\nclick 2\n");
    g_resultProblem.steps = {StepFileRecord{"/elsewhere/old.h03", 3.0f, 3}};
    g_resultProblem.analysisCode = kAnalysisSteadyState;
    g_resultProblem.nodes = {ResultNode{1, 0, 0}};
    EXPECT_EQ(RunDialog(), 0);
    EXPECT_EQ(seen_.size(), 1u);  // still open after OK
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Wendal CONTOUR: Warning:  The results for Time Step 4 cannot be viewed,\\nbecause "
                  "the time sequence has been changed in DEFINE.\\nRe-analyze this problem using SOLVE.",
                  "Error: At least one time increment must be selected."}));
    ASSERT_EQ(g_resultProblem.steps.size(), 1u);
    EXPECT_EQ(g_resultProblem.steps[0].resultPath, "/elsewhere/old.h03");
    EXPECT_EQ(g_resultProblem.analysisCode, kAnalysisSteadyState);
    EXPECT_EQ(g_resultProblem.nodes.size(), 1u);
}

TEST_F(Wendal3TimeIncrements, ASingleStepIsChosenWithoutTheDialogAndNoStepToShowIsSaid) {
    struct Case {
        const char* name;
        int kind;
        std::vector<std::string> heads;  // suffixes of the head files written
        int result;
        std::vector<int> steps;
        const char* message;
    };
    const Case cases[] = {
        {"steady state with its file", 1, {"00", "01"}, 1, {0}, nullptr},
        {"steady state without its file",
         1,
         {"01"},
         0,
         {},
         "Error: Steady-state head file (.h00) not found."},
        {"transient with only the initial state", 2, {"in"}, 1, {-1}, nullptr},
        {"transient without a file", 2, {"00"}, 0, {}, "Error: Cannot open head file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_ + "/run.1");
        std::filesystem::create_directories(folder_ + "/run.1");
        WriteDataFile(c.kind);
        for (const std::string& suffix : c.heads) WriteHeads(suffix, 0, 0);
        StartOn("help\n");  // would take the lists if the dialog showed
        EXPECT_EQ(RunDialog(), c.result);
        EXPECT_TRUE(seen_.empty());
        std::vector<std::string> expected;
        if (c.message) expected.push_back(c.message);
        EXPECT_EQ(Messages(), expected);
        if (c.result) {
            EXPECT_EQ(StepNumbers(), c.steps);
            EXPECT_EQ(g_resultProblem.singleStepChosenByItself, 1);
            // Choosing again has nothing to offer.
            EXPECT_FALSE(State(kCmdTimeIncrements).enabled);
        }
        vh::framework::FinishProgram();
        running_ = false;
        seen_.clear();
    }
}

TEST_F(Wendal3TimeIncrements, ADataFileThatCannotBeReadEndsTheDialogWithItsMessage) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no data file
        const char* message;
    };
    const Case cases[] = {
        {"no data file", nullptr, "Error: Cannot open file."},
        {"a step row missing", " ANALYSIS\n 2 1 9.807 1 0\n TIME 3 0 1 0 1 0 1 1\n 1 1.0 1.0 1\n",
         "Error: Cannot read file.  Line:\\n 1 1.0 1.0 1"},
        {"a coupled analysis without its stress file", " ANALYSIS\n 3 1 9.807 1 0\n",
         "Error: Error reading time steps from "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dataPath_);
        if (c.text) vh::test::WriteWholeFile(dataPath_, c.text);
        StartOn("");
        EXPECT_EQ(RunDialog(), 0);
        const std::vector<std::string> messages = Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].substr(0, std::string(c.message).size()), c.message);
        vh::framework::FinishProgram();
        running_ = false;
    }
}

TEST_F(Wendal3TimeIncrements, TimeIncrementsStartsFromTheShownStepsAndLoadsTheLastChosen) {
    WriteTransientProblem();
    // The problem shown with steps 2 and 6; step 6 goes back, the initial state (selected as the dialog
    // opens) and step 1 join.
    StartOn("command 137\nhelp\nselect 607 1\nclick 609\nselect 606 1\nclick 608\nhelp\nclick 1\n");
    g_resultProblem.steps = {StepFileRecord{folder_ + "/run.1/drainage.h02", 2e4f, 2},
                             StepFileRecord{folder_ + "/run.1/drainage.H06", 6e4f, 6}};
    backend_->Settle();
    EXPECT_TRUE(State(kCmdTimeIncrements).enabled);
    RunAll();
    ASSERT_EQ(seen_.size(), 2u) << log_.str();
    EXPECT_EQ(seen_[0].chosen, (std::vector<std::string>{"    2\t2.0000e+004", "    6\t6.0000e+004"}));
    EXPECT_EQ(seen_[0].available, (std::vector<std::string>{"    (init)", "    1\t1.0000e+004"}));
    EXPECT_EQ(seen_[1].chosen,
              (std::vector<std::string>{"    (init)", "    1\t1.0000e+004", "    2\t2.0000e+004"}));

    EXPECT_EQ(StepNumbers(), (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(g_resultProblem.steps[0].resultPath, folder_ + "/run.1/drainage.hin");
    // The data file read again and the last chosen step's heads loaded.
    ASSERT_EQ(g_resultProblem.nodes.size(), static_cast<std::size_t>(kNodes));
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, 2);
    EXPECT_FLOAT_EQ(g_resultProblem.steps[2].elapsedTime, 2e4f);
    for (int n : {1, 20, kNodes})
        EXPECT_NEAR(g_resultProblem.nodes[n - 1].primaryValue, HeadOf(2, n), 1e-5) << n;
    EXPECT_EQ(g_frameWindow->Text(), "Wendal CONTOUR - drainage.wnd");
    EXPECT_TRUE(State(kCmdTimeIncrements).enabled);
}

TEST_F(Wendal3TimeIncrements, CancelledTimeIncrementsKeepsTheLoadedProblem) {
    WriteTransientProblem();
    StartOn("command 137\nclick 610\nclick 2\n");
    g_resultProblem.steps = {StepFileRecord{folder_ + "/run.1/drainage.h02", 2e4f, 2}};
    g_resultProblem.nodes = {ResultNode{1, 0, 0}, ResultNode{2, 1, 0}};
    FieldOf(g_resultProblem).loadedStep = 0;
    RunAll();
    EXPECT_EQ(StepNumbers(), (std::vector<int>{2}));
    EXPECT_EQ(g_resultProblem.nodes.size(), 2u);
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, 0);
    EXPECT_EQ(g_dataFilePath, dataPath_);
}

TEST_F(Wendal3TimeIncrements, AChosenStepThatCannotBeLoadedLeavesANewEmptyProblem) {
    WriteTransientProblem();
    const std::string path = folder_ + "/run.1/drainage.h02";
    std::string text = vh::test::ReadWholeFile(path);
    const std::size_t row = text.find("\r\n   20 ");
    ASSERT_NE(row, std::string::npos);
    text.replace(row + 2, text.find("\r\n", row + 2) - row - 2, "   20 not a head");
    vh::test::WriteWholeFile(path, text);
    // Step 2 alone to view.
    StartOn("command 137\nclick 611\nselect 606 0\nselect 606 2\nclick 608\nclick 1\n");
    g_resultProblem.steps = {StepFileRecord{folder_ + "/run.1/drainage.h01", 1e4f, 1}};
    RunAll();
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u) << log_.str();  // the changed time of step 4, then the load
    EXPECT_EQ(messages[1], "Error: Cannot read head file.  Line:\\n   20 not a head\\n" + path);
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_TRUE(g_resultProblem.steps.empty());
    EXPECT_TRUE(g_resultProblem.nodes.empty());
    EXPECT_EQ(g_frameWindow->Text(), "Wendal CONTOUR - (untitled)");
}

}  // namespace
