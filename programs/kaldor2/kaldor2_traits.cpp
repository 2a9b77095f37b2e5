/*
 * Gives the field solvers' shared shell its thermal form. A traits class starts from the common
 * field solver ids and replaces the few that differ; a single instance of it is installed before
 * either shell entry point is called.
 */
#include "programs/kaldor2/kaldor2_traits.h"

#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/field_solver_ids.h"
#include "solvecore/solver_shell.h"

extern const vh::StringTable g_kaldor2StringTable;
extern const vh::UiResourceText g_kaldor2UiResources[];
extern const int g_kaldor2UiResourceCount;

namespace kaldor2 {

namespace {

class Kaldor2Traits : public vh::thermal::ThermalSolverTraits {
  public:
    const vh::solvecore::SolverIds& Ids() const override {
        static const vh::solvecore::SolverIds ids = [] {
            // Has to come first: the assignments below overwrite parts of this copy, and an id not
            // named here, such as strDone, keeps the shared value.
            vh::solvecore::SolverIds i = vh::solvecore::FieldSolverIds();
            i.program = "kaldor2";
            i.strings = &g_kaldor2StringTable;
            i.uiResources = g_kaldor2UiResources;
            i.uiResourceCount = g_kaldor2UiResourceCount;
            // The whole tail names the data file: a path with blanks needs no quotes.
            i.commandLine = vh::solvecore::CommandLinePolicy::WholeTail;
            i.msgCannotCreateThread = 4001;
            i.runningPictures[0] = "KALDOR2_RUNNING2";
            i.runningPictures[1] = "KALDOR2_RUNNING";
            return i;
        }();
        return ids;
    }
};

}  // namespace

// Returns the base type because the concrete class is local to this file; Ids() still reaches the
// override through the virtual call.
vh::thermal::ThermalSolverTraits& Kaldor2() {
    static Kaldor2Traits traits;
    return traits;
}

bool CreateSolverWindows(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&Kaldor2());
    return vh::solvecore::CreateSolverWindows(argc, argv);
}

int RunKaldor2(int argc, char** argv) {
    vh::solvecore::InstallSolverTraits(&Kaldor2());
    return vh::solvecore::RunSolverProgram(argc, argv);
}

}  // namespace kaldor2
