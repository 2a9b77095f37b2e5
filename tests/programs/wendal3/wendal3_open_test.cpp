// Wendal CONTOUR opening the bundled examples as Wendal SOLVE has just solved them, through File / Open,
// the recent files and the data file of the command line, on the headless interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/frame_commands.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/core/data_file_path.h"
#include "platform/ui/dialog_help.h"
#include "tests/programs/wendal3/wendal3_solved_session.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

namespace fs = std::filesystem;

// The examples solved once for every test: their data, DEFINE drawing and result files.
class Wendal3Open : public Wendal3SolvedSession<Wendal3Open> {
  public:
    static void SetUpTestSuite() {
        std::vector<std::string> files;
        for (const char* name : {"dam", "drainage"})
            for (const char* extension : {".wnd", ".wn2"})
                files.push_back(std::string(VH_EXAMPLES) + "/" + name + extension);
        SolveOnce("/tmp/wendal3-solved-XXXXXX", files, {"dam", "drainage"}, "the examples");
    }

  protected:
    std::string Data(const std::string& name) const { return work_ + "/" + name + ".wnd"; }

    // The head of node 1 in a head file, as written.
    float FirstHead(const std::string& path) const {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line) && line.rfind("=====", 0) != 0) {
        }
        std::getline(in, line);
        std::istringstream row(line);
        int node = 0;
        float head = 0;
        row >> node >> head;
        return head;
    }
};

// The Time Increments dialog over the draining column lists the initial state, then steps 1 to 10: step
// 10 alone chosen (the first row, selected as the dialog opens, let go).
const char kChooseLastStep[] = "select 606 0\nselect 606 10\nclick 608\nclick 1\n";

struct ExampleCase {
    const char* name;
    std::int32_t analysis;
    const char* headFile;
    int step;
    const char* chooseSteps;  // in the Time Increments dialog; none where it chooses by itself
};

// Each example opens with the step chosen for it: the steady state of the dam, which the Time Increments
// dialog takes without showing itself, the last saved step of the draining column. Its DEFINE drawing
// file gives the page, the window title names it, the results are watched for a new run and the file
// joins the recent files.
class Wendal3OpenExample : public Wendal3Open, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(Wendal3OpenExample, OpensThroughFileOpen) {
    const ExampleCase& c = GetParam();
    Start("command 102\nfile " + Data(c.name) + "\n" + c.chooseSteps);
    RunAll();
    EXPECT_TRUE(Messages().empty()) << log_.str();
    EXPECT_EQ(g_dataFilePath, Data(c.name));
    EXPECT_EQ(g_frameWindow->Text(), std::string("Wendal CONTOUR - ") + c.name + ".wnd");
    const ResultProblem& p = g_resultProblem;
    EXPECT_EQ(p.analysisCode, c.analysis);
    ASSERT_EQ(p.steps.size(), 1u);
    EXPECT_EQ(p.steps[0].stepNumber, c.step);
    EXPECT_EQ(p.steps[0].resultPath, work_ + "/" + c.headFile);
    EXPECT_EQ(FieldOf(p).loadedStep, 0);
    ASSERT_FALSE(p.nodes.empty());
    EXPECT_FLOAT_EQ(p.nodes[0].primaryValue, FirstHead(work_ + "/" + c.headFile));
    EXPECT_EQ(p.vectorsAvailable, 1);
    EXPECT_EQ(p.watchResults, 1);
    EXPECT_EQ(p.openInProgress, 0);
    EXPECT_EQ(p.document.modified, 0);
    ASSERT_FALSE(RecentDataFiles().Entries().empty());
    EXPECT_EQ(RecentDataFiles().Entries().front(), Data(c.name));
    EXPECT_EQ(fs::current_path(), fs::path(work_));
}

INSTANTIATE_TEST_SUITE_P(Examples, Wendal3OpenExample,
                         ::testing::Values(ExampleCase{"dam", kAnalysisSteadyState, "dam.h00", 0, ""},
                                           ExampleCase{"drainage", kAnalysisTransient, "drainage.h10", 10,
                                                       kChooseLastStep}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two steps of the draining column chosen at File / Open: compared by their water tables, the last one's
// results loaded; what the data file says of the analysis outlives the dialog's reset.
TEST_F(Wendal3Open, TwoStepsChosenAtFileOpenAreShownByTheirWaterTables) {
    Start("command 102\nfile " + Data("drainage") +
          "\nselect 606 0\nselect 606 3\nselect 606 10\nclick 608\n"
          "click 1\n");
    RunAll();
    EXPECT_TRUE(Messages().empty()) << log_.str();
    const ResultProblem& p = g_resultProblem;
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[0].stepNumber, 3);
    EXPECT_EQ(p.steps[1].stepNumber, 10);
    EXPECT_FLOAT_EQ(p.steps[0].elapsedTime, 3e4f);
    EXPECT_EQ(p.analysisCode, kAnalysisTransient);
    EXPECT_EQ(FieldOf(p).timeSteps.size(), 10u);
    EXPECT_GT(p.unitWeightOfWater, 9.8f);
    EXPECT_EQ(FieldOf(p).loadedStep, 1);
    ASSERT_FALSE(p.nodes.empty());
    EXPECT_FLOAT_EQ(p.nodes[0].primaryValue, FirstHead(work_ + "/drainage.h10"));
    EXPECT_EQ(g_contours.timeLines.size(), 2u);
    EXPECT_TRUE(g_contours.lines.empty());
    EXPECT_EQ(p.vectorsAvailable, 0);  // a single step's
    EXPECT_EQ(p.watchResults, 1);
    EXPECT_EQ(p.openInProgress, 0);
    EXPECT_EQ(p.singleStepChosenByItself, 0);
    EXPECT_TRUE(State(kCmdTimeIncrements).enabled);
    EXPECT_EQ(g_frameWindow->Text(), "Wendal CONTOUR - drainage.wnd");
}

// The drawing saved after an open is read at the next, taken from the recent files: what the engineer set
// up comes back.
TEST_F(Wendal3Open, ASavedDrawingComesBackWhenTheRecentFileOpens) {
    Start("command 102\nfile " + Data("dam") + "\n");
    RunAll();
    g_resultSettings.viewFlags[kResultViewNodeNumbers] = 1;
    RouteFrameCommand(kCmdResultSave);
    ASSERT_TRUE(fs::exists(work_ + "/dam.wn3"));
    g_resultSettings.viewFlags[kResultViewNodeNumbers] = 0;
    RouteFrameCommand(kCmdFirstRecentFile);
    backend_->Settle();
    EXPECT_TRUE(Messages().empty()) << log_.str();
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodeNumbers], 1);
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, 0);
}

// The data file named on the command line opens through the reload, with its steps chosen in the Time
// Increments dialog as at Open; each reload chooses them again.
TEST_F(Wendal3Open, TheCommandLinesDataFileOpensThroughTheReload) {
    Start(std::string(kChooseLastStep) + "select 606 0\nselect 606 3\nclick 608\nclick 1\n",
          Data("drainage"));
    EXPECT_TRUE(Messages().empty()) << log_.str();
    ASSERT_EQ(g_resultProblem.steps.size(), 1u);
    EXPECT_EQ(g_resultProblem.steps[0].stepNumber, 10);
    EXPECT_EQ(g_resultProblem.watchResults, 1);

    // Step 3 chosen at the reload: the problem opens again with it.
    RouteFrameCommand(kCmdReload);
    EXPECT_EQ(g_resultProblem.steps[0].stepNumber, 3);
    EXPECT_FLOAT_EQ(g_resultProblem.nodes[0].primaryValue, FirstHead(work_ + "/drainage.h03"));
    EXPECT_FLOAT_EQ(g_resultProblem.steps[0].elapsedTime, 3e4f);

    // A data file gone meanwhile: the problem stays shown, without a name and unwatched.
    fs::remove(Data("drainage"));
    RouteFrameCommand(kCmdReload);
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_EQ(g_resultProblem.watchResults, 0);
    EXPECT_FALSE(g_resultProblem.nodes.empty());
}

TEST_F(Wendal3Open, ARecentFileThatIsGoneIsNamedAndLeavesTheList) {
    Start("");
    RecentDataFiles().Add(work_ + "/gone.wnd");
    RouteFrameCommand(kCmdFirstRecentFile);
    backend_->Settle();
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("File does not exist."), std::string::npos) << messages[0];
    EXPECT_TRUE(RecentDataFiles().Entries().empty());
    EXPECT_FALSE(HasResultDataFile());
}

// A problem whose head file was deleted after the run offers nothing to show: the Time Increments
// dialog says so, and the shown problem stays as it was.
TEST_F(Wendal3Open, AProblemWithoutResultsIsNotOpened) {
    fs::remove(work_ + "/dam.h00");
    Start("command 102\nfile " + Data("dam") + "\n");
    RunAll();
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Steady-state head file (.h00) not found."), std::string::npos) << messages[0];
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_TRUE(g_resultProblem.nodes.empty());
}

// A file that is no seepage data file is refused as one, by the line it cannot be read at and by its
// name, before its results are looked for: one message, and nothing opens.
TEST_F(Wendal3Open, AFileThatIsNoDataFileIsRefusedAsUnreadable) {
    std::string bytes(512, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 167 + 13) % 256);
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"random bytes", bytes},
        {"a drawing file", vh::test::ReadWholeFile(work_ + "/dam.wn2")},
        {"a slope data file",
         vh::test::ReadWholeFile(std::string(VH_EXAMPLES) + "/../slope/homogeneous.brv")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = work_ + "/other.wnd";
        vh::test::WriteWholeFile(path, c.content);
        Start("command 102\nfile " + path + "\n");
        RunAll();
        const std::vector<std::string> messages = Messages();
        ASSERT_EQ(messages.size(), 1u) << log_.str();
        EXPECT_NE(messages[0].find("Cannot read file.  Line:"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(path), std::string::npos) << messages[0];
        EXPECT_FALSE(HasResultDataFile());
        EXPECT_TRUE(g_resultProblem.nodes.empty());
        FinishProgram();
        running_ = false;
    }
}

// A step whose head file went between the choice and the load: the open names the file, and an empty
// problem stands.
TEST_F(Wendal3Open, AStepFileGoneAtTheLoadLeavesAnEmptyProblem) {
    // F1 in the dialog stands for the moment the file goes.
    Start("command 102\nfile " + Data("drainage") +
          "\nselect 606 0\nselect 606 3\nclick 608\nhelp\nclick 1\n");
    vh::SetDialogHelpHandler([this](int) { fs::remove(work_ + "/drainage.h03"); });
    RunAll();
    vh::SetDialogHelpHandler(nullptr);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u) << log_.str();
    EXPECT_NE(messages[0].find("Cannot open head file."), std::string::npos) << messages[0];
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_TRUE(g_resultProblem.nodes.empty());
}

}  // namespace
