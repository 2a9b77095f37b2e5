#include "programs/wendal2/wendal2_traits.h"

#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/seepage_solver_traits.h"
#include "seepage/solve/shell/solve_text_ids.h"
#include "seepage/solve/shell/solve_windows.h"
#include "solvecore/solver_shell.h"

extern const vh::StringTable g_wendal2StringTable;
extern const vh::UiResourceText g_wendal2UiResources[];
extern const int g_wendal2UiResourceCount;

namespace wendal2 {

namespace {

using namespace vh::seepage;

class Wendal2Traits : public SeepageSolverTraits {
  public:
    const vh::solvecore::SolverIds& Ids() const override {
        static const vh::solvecore::SolverIds ids = [] {
            vh::solvecore::SolverIds i;
            i.program = "wendal2";
            i.strings = &g_wendal2StringTable;
            i.uiResources = g_wendal2UiResources;
            i.uiResourceCount = g_wendal2UiResourceCount;
            i.commandLine = vh::solvecore::CommandLinePolicy::PathAndMaster;
            i.strProgramName = kStrSeepageSolveName;
            i.strTitlePrefix = kSeepageSolveTextIds.titlePrefix;
            i.strUntitled = kSeepageSolveTextIds.untitled;
            i.msgRunInProgress = 1140;
            i.msgHelpNotAvailable = 1290;
            i.msgCannotCreateThread = 4002;
            i.strDone = 1050;
            i.strNotCompleted = 4041;
            i.strStopping = 1179;
            i.strRefreshMessage = 1296;
            i.strOpenTitle = 1076;
            i.strDataFileFilter = 1077;
            i.strDataFilePattern = 1073;
            i.openDialogHelpKey = 21101;
            i.cmdNew = kCmdNew;
            i.cmdOpenDataFile = kCmdOpenDataFile;
            i.cmdExit = kCmdExit;
            i.cmdAbout = kCmdAbout;
            i.cmdHelpTopics = kCmdHelpTopics;
            i.cmdUsingHelp = kCmdUsingHelp;
            i.cmdLoadCommandLine = kCmdLoadCommandLine;
            i.panelStart = kPanelStart;
            i.panelStop = kPanelStop;
            i.panelList = 185;
            i.iconControl = 1002;
            i.runningPictures[0] = "WENDAL2_RUNNING2";
            i.runningPictures[1] = "WENDAL2_RUNNING";
            i.iconTimer = kIconTimer;
            return i;
        }();
        return ids;
    }
};

// The program's windows and its one run live as long as the program.
Wendal2Traits g_traits;

}  // namespace

vh::seepage::SeepageJob ProgramRun() {
    return g_traits.Job();
}

bool CreateSolverWindows(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&g_traits);
    return vh::solvecore::CreateSolverWindows(argc, argv);
}

int RunWendal2(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&g_traits);
    return vh::solvecore::RunSolverProgram(argc, argv);
}

}  // namespace wendal2
