/*
 * Supplies the slope solver's identity to the shared solver shell: one traits object, whose Ids()
 * gives the shell its texts, command numbers, panel controls and timers. Both entry points install
 * that object first and then call the shell function that does the work, so the shell is never
 * entered from here without its traits.
 */
#include "programs/bravik2/bravik2_traits.h"

#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/solver_shell.h"

extern const vh::StringTable g_bravik2StringTable;
extern const vh::UiResourceText g_bravik2UiResources[];
extern const int g_bravik2UiResourceCount;

namespace bravik2 {

namespace {

// String ids, so they must agree with the entries of g_bravik2StringTable.
constexpr int kStrDataFilePattern = 1512;
constexpr int kStrProgramName = 1522;
constexpr int kStrTitlePrefix = 1525;
constexpr int kStrUntitled = 1527;

}  // namespace

// Built on the first call and shared by every later one, so the pointer given to
// InstallSolverTraits stays good until the process ends.
Bravik2Traits& Bravik2() {
    static Bravik2Traits traits;
    return traits;
}

const vh::solvecore::SolverIds& Bravik2Traits::Ids() const {
    // The lambda runs once, on the first call; after that the same filled record is returned by
    // reference. A value that changes during the run therefore has no place here.
    static const vh::solvecore::SolverIds ids = [] {
        vh::solvecore::SolverIds i;
        i.program = "bravik2";
        i.strings = &g_bravik2StringTable;
        i.uiResources = g_bravik2UiResources;
        i.uiResourceCount = g_bravik2UiResourceCount;
        // The same policy as in Kaldor2 and Mirren2: the whole tail names the data file.
        i.commandLine = vh::solvecore::CommandLinePolicy::WholeTail;
        i.strProgramName = kStrProgramName;
        i.strTitlePrefix = kStrTitlePrefix;
        i.strUntitled = kStrUntitled;
        i.msgRunInProgress = 1620;
        i.msgCannotCreateThread = 1682;
        i.strDone = 2040;
        i.strNotCompleted = 2041;
        i.strStopping = 2042;
        i.strRefreshMessage = 2021;
        i.strOpenTitle = 1723;
        i.strDataFileFilter = 1727;
        i.strDataFilePattern = kStrDataFilePattern;
        i.openDialogHelpKey = vh::slope::kFileDialogKey;
        i.cmdNew = vh::slope::kCmdNew;
        i.cmdOpenDataFile = vh::slope::kCmdOpenDataFile;
        i.cmdExit = vh::slope::kCmdExit;
        i.cmdAbout = vh::slope::kCmdAbout;
        i.cmdHelpTopics = vh::slope::kCmdHelpTopics;
        i.cmdUsingHelp = vh::slope::kCmdUsingHelp;
        i.cmdLoadCommandLine = vh::slope::kCmdLoadCommandLine;
        i.panelStart = vh::slope::kPanelStart;
        i.panelStop = vh::slope::kPanelStop;
        i.panelList = 0;  // the panel has no list: its lines only go to a batch run's output
        i.iconControl = vh::slope::kIconControl;
        i.runningPictures[0] = "BRAVIK2_RUNNING2";
        i.runningPictures[1] = "BRAVIK2_RUNNING";
        i.iconTimer = vh::slope::kIconTimer;
        i.progressTimer = vh::slope::kProgressTimer;
        // A period in milliseconds: 100 gives at most ten progress ticks a second.
        i.progressPeriodMs = 100;
        return i;
    }();
    return ids;
}

// For a caller that runs its own message loop; the result is the shell's own, passed on unchanged.
bool CreateSolverWindows(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&Bravik2());
    return vh::solvecore::CreateSolverWindows(argc, argv);
}

int RunBravik2(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&Bravik2());
    return vh::solvecore::RunSolverProgram(argc, argv);
}

}  // namespace bravik2
