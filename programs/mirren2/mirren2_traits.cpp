/*
 * Gives the field solvers' shared shell its transport form. The traits class copies the common ids
 * and replaces most of the texts, commands and panel controls with the transport program's own.
 * One instance serves the whole process, and both entry points install it before they call the
 * shell.
 */
#include "programs/mirren2/mirren2_traits.h"

#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/field_solver_ids.h"
#include "solvecore/solver_shell.h"

extern const vh::StringTable g_mirren2StringTable;
extern const vh::UiResourceText g_mirren2UiResources[];
extern const int g_mirren2UiResourceCount;

namespace mirren2 {

namespace {

namespace tr = vh::transport;

class Mirren2Traits : public tr::TransportSolverTraits {
  public:
    const vh::solvecore::SolverIds& Ids() const override {
        static const vh::solvecore::SolverIds ids = [] {
            // The shared ids form the base, so this line must precede the assignments. A field
            // left out below, for example progressPeriodMs, keeps the value it has in the shared
            // set.
            vh::solvecore::SolverIds i = vh::solvecore::FieldSolverIds();
            i.program = "mirren2";
            i.strings = &g_mirren2StringTable;
            i.uiResources = g_mirren2UiResources;
            i.uiResourceCount = g_mirren2UiResourceCount;
            // The whole tail names the data file: a path with blanks needs no quotes.
            i.commandLine = vh::solvecore::CommandLinePolicy::WholeTail;
            // Text numbers belong to this program's own table and can't be carried over from
            // another solver: strDone is 576 here but 2054 in Strova2.
            i.strVersion = 4050;
            i.strProgramName = 501;
            i.strTitlePrefix = 526;
            i.strUntitled = 528;
            i.msgRunInProgress = 574;
            i.msgCannotCreateThread = 672;
            i.strDone = 576;
            i.strStopping = 575;
            i.strSolving = 577;
            i.strRefreshMessage = 1021;
            i.strOpenTitle = 622;
            i.strDataFileFilter = 625;
            // The commands and panel controls come from the transport library's constants, so a
            // change there reaches these ids without an edit here.
            i.cmdNew = tr::kCmdNew;
            i.cmdOpenDataFile = tr::kCmdOpenDataFile;
            i.cmdExit = tr::kCmdExit;
            i.cmdAbout = tr::kCmdAbout;
            i.cmdHelpTopics = tr::kCmdHelpTopics;
            i.cmdUsingHelp = tr::kCmdUsingHelp;
            i.cmdLoadCommandLine = tr::kCmdLoadCommandLine;
            i.cmdOpenInitialConditions = tr::kCmdOpenInitialConditions;
            i.cmdStartTime = tr::kCmdStartTime;
            i.panelStart = tr::kPanelStart;
            i.panelStop = tr::kPanelStop;
            i.panelList = tr::kPanelList;
            i.panelHalt = tr::kPanelHalt;
            i.iconControl = tr::kPanelIcon;
            i.iconTimer = tr::kPanelIconTimer;
            i.runningPictures[0] = "MIRREN2_RUNNING2";
            i.runningPictures[1] = "MIRREN2_RUNNING";
            return i;
        }();
        return ids;
    }
};

}  // namespace

// Created on first use. Callers see only the base type, as the class itself is private to this
// file.
vh::transport::TransportSolverTraits& Mirren2() {
    static Mirren2Traits traits;
    return traits;
}

bool CreateSolverWindows(int argc, char** argv) {
    // The traits go in first, since the shell call that follows takes no traits argument and
    // relies on the installed ones.
    vh::solvecore::InstallSolverTraits(&Mirren2());
    return vh::solvecore::CreateSolverWindows(argc, argv);
}

int RunMirren2(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&Mirren2());
    return vh::solvecore::RunSolverProgram(argc, argv);
}

}  // namespace mirren2
