/*
 * Gives the shared solver shell this program's ids, texts and resources through a single traits
 * object, and starts the program on it. Both ways of starting install that object before they call
 * the shell, and ProgramRun takes its job from the same object, so callers get the run that the
 * windows drive.
 */
#include "programs/wendal2/wendal2_traits.h"

#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "seepage/solve/shell/seepage_solver_traits.h"
#include "solvecore/field_solver_ids.h"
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
        // Built on the first call and kept, so the returned reference stays valid. It starts from
        // the field solvers' common ids, and whatever is not assigned below keeps their value.
        static const vh::solvecore::SolverIds ids = [] {
            vh::solvecore::SolverIds i = vh::solvecore::FieldSolverIds();
            i.program = "wendal2";
            i.strings = &g_wendal2StringTable;
            i.uiResources = g_wendal2UiResources;
            i.uiResourceCount = g_wendal2UiResourceCount;
            i.commandLine = vh::solvecore::CommandLinePolicy::PathAndMaster;
            i.msgCannotCreateThread = 4002;
            i.runningPictures[0] = "WENDAL2_RUNNING2";
            i.runningPictures[1] = "WENDAL2_RUNNING";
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
    // The shell holds a pointer to the traits, so they have to outlive its windows; a global
    // object does.
    vh::solvecore::InstallSolverTraits(&g_traits);
    return vh::solvecore::CreateSolverWindows(argc, argv);
}

int RunWendal2(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&g_traits);
    return vh::solvecore::RunSolverProgram(argc, argv);
}

}  // namespace wendal2
