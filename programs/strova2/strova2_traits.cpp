/*
 * Gives the field solvers' shared shell its stress form. The traits class begins with the common
 * ids and puts the stress program's texts, pictures and command-line policy over them. Both entry
 * points install the one instance before calling the shell, with or without the message loop.
 */
#include "programs/strova2/strova2_traits.h"

#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/field_solver_ids.h"
#include "solvecore/solver_shell.h"

extern const vh::StringTable g_strova2StringTable;
extern const vh::UiResourceText g_strova2UiResources[];
extern const int g_strova2UiResourceCount;

namespace strova2 {

namespace {

class Strova2Traits : public vh::stress::StressSolverTraits {
  public:
    const vh::solvecore::SolverIds& Ids() const override {
        // Filled once, on the first call, and returned by reference from then on, so repeated
        // calls cost nothing and see the same values.
        static const vh::solvecore::SolverIds ids = [] {
            // Later assignments win over this copy. The command and panel ids are not set below,
            // so they stay as the shared set has them.
            vh::solvecore::SolverIds i = vh::solvecore::FieldSolverIds();
            i.program = "strova2";
            i.strings = &g_strova2StringTable;
            i.uiResources = g_strova2UiResources;
            i.uiResourceCount = g_strova2UiResourceCount;
            // The data file, and a master's session when a coupled run's master starts the program.
            i.commandLine = vh::solvecore::CommandLinePolicy::PathAndMaster;
            i.strProgramName = 2296;
            i.strTitlePrefix = 2012;
            i.strUntitled = 2207;
            i.msgRunInProgress = 2230;
            i.msgCannotCreateThread = 4001;
            i.strDone = 2054;
            // "Program is stopped." after any run that did not end normally, and after a failed start.
            i.strNotCompleted = 2501;
            i.strStopped = 2501;
            i.strStartFailed = 2501;
            i.strStopping = 2285;
            i.strSolving = 2276;
            i.strRefreshMessage = 2638;
            i.strOpenTitle = 2100;
            i.strDataFileFilter = 2101;
            i.strDataFilePattern = 2120;
            i.runningPictures[0] = "STROVA2_RUNNING2";
            i.runningPictures[1] = "STROVA2_RUNNING";
            return i;
        }();
        return ids;
    }
};

}  // namespace

// The function's static outlives each window and run, which matters because the shell is given its
// address rather than a copy.
vh::stress::StressSolverTraits& Strova2() {
    static Strova2Traits traits;
    return traits;
}

bool CreateSolverWindows(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&Strova2());
    return vh::solvecore::CreateSolverWindows(argc, argv);
}

int RunStrova2(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&Strova2());
    return vh::solvecore::RunSolverProgram(argc, argv);
}

}  // namespace strova2
