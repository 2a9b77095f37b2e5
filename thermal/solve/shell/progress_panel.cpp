// The thermal SOLVE program's panel over the shell's: the texts of the data file, the initial files and the
// start step, the panel's own commands, its buttons, Halt Iteration and Graph.
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "solvecore/halt_iteration.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/solver_shell.h"
#include "thermal/solve/shell/thermal_solver_traits.h"
#include "thermal/solve/thermal_initial_conditions.h"

namespace vh::thermal {

namespace {

using vh::solvecore::g_solverWindows;

constexpr int kStrDataFile = 1055;
constexpr int kStrTemperatureFile = 1057;
constexpr int kStrKFrom = 1059;
constexpr int kStrStartStep = 1177;
constexpr int kStrSteadyStart = 1178;
constexpr int kStrHalting = 1104;
constexpr int kStrHaltingAndWriting = 1105;

std::string TitleOrNone(const std::string& path) {
    return vh::solvecore::FileTitleOrNone(path, kStrNone);
}

}  // namespace

void ThermalSolverTraits::RefreshPanelTexts() {
    vh::Dialog* panel = g_solverWindows.panel;
    if (!panel) return;
    vh::SetDlgItemText(panel, 157, vh::LoadResString(kStrDataFile));
    vh::SetDlgItemText(panel, 158, TitleOrNone(problem_.dataFilePath));
    vh::SetDlgItemText(panel, 159, vh::LoadResString(kStrTemperatureFile));
    vh::SetDlgItemText(panel, 160, TitleOrNone(run_.initialTemperatureFile));
    // The conductivities a run starts from are named only when it takes them from a file.
    vh::SetDlgItemText(panel, 161, run_.initialFilesState == 2 ? vh::LoadResString(kStrKFrom) : "");
    vh::SetDlgItemText(panel, 162, run_.initialFilesState == 2 ? TitleOrNone(run_.initialMaterialFile) : "");
    vh::SetDlgItemText(panel, 203, vh::LoadResString(kStrStartStep));
    vh::SetDlgItemText(
        panel, 204,
        run_.startStep < 1 ? vh::LoadResString(kStrSteadyStart) : vh::Format("%d", run_.startStep));
}

bool ThermalSolverTraits::PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) {
    switch (command) {
        case kPanelHalt:
            vh::solvecore::HaltIteration(channel_, {kPanelHalt, kStrHalting, kStrHaltingAndWriting});
            return true;
        case kPanelPrepare: {
            // A problem just loaded starts at step 1 (transient) or 0, from the data file's temperatures.
            vh::solvecore::EmptyPanelList();
            vh::thermal::SetDefaultStartStep(job_);
            RefreshPanelTexts();
            ResetGraphForProblem(problem_.maxIterations);
            vh::solvecore::UpdatePanelButtons();
            return true;
        }
        default:
            return FieldSolverTraits::PanelCommand(panel, command, lParam);
    }
}

void ThermalSolverTraits::UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) {
    const bool running = channel_.active.load();
    EnableStartAndStop(panel, loaded_, threadAlive);
    vh::EnableDlgItem(&panel, kPanelHalt,
                      vh::solvecore::HaltAvailable(loaded_, running, channel_.haltRequested.load() != 0));
    vh::EnableDlgItem(&panel, kPanelGraph,
                      loaded_ && g_solverWindows.graph == nullptr && (running || ConvergenceFileExists()));
}

}  // namespace vh::thermal
