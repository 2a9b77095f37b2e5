/*
 * Keeps the thermal solver's one problem and its run state through opening, rereading, trimming
 * and closing. Opening a file first clears what was there, then checks the path, reads the tables
 * and only at the end marks the problem as loaded. The job holds references to the problem and run
 * members, so resets assign new values into those members and never replace the objects. Choices
 * made by the user, such as the start step and initial files, are carried across a reread or a
 * trim but lost on a full reset.
 */
#include "thermal/solve/shell/thermal_solver_traits.h"

#include "framework/core/data_file_name.h"
#include "framework/core/data_file_path.h"
#include "framework/core/file_helpers.h"
#include "framework/core/messages.h"
#include "framework/core/shared_routines.h"
#include "framework/core/text_file.h"
#include "platform/base/string_table.h"
#include "platform/ui/commands.h"
#include "platform/ui/message_queue.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/data_file_check.h"
#include "solvecore/solver_shell.h"
#include "thermal/solve/thermal_data_reader.h"
#include "thermal/solve/thermal_initial_conditions.h"
#include "thermal/solve/thermal_messages.h"

namespace vh::thermal {

namespace {

using vh::solvecore::g_solverWindows;

constexpr int kStrProgramName = 1191;
constexpr int kStrConvergenceExtension = 1072;  // ".cnp"
constexpr int kStrLockExtension = 1089;         // ".lkp"

}  // namespace

// The cast is unchecked, so the installed traits must really be a ThermalSolverTraits before
// anything calls this.
ThermalSolverTraits& ThermalSolver() {
    return static_cast<ThermalSolverTraits&>(vh::solvecore::Traits());
}

bool ThermalSolverTraits::StartUp(const vh::solvecore::SolverCommandLine& commandLine) {
    vh::framework::SetTextFileProfile(vh::framework::kSolveTextFiles);
    vh::framework::SetComposedMessageCaptionId(kStrProgramName);
    KeepCommandLinePath(commandLine);
    vh::framework::SetDataFilePath("");
    return true;
}

void ThermalSolverTraits::WindowsCreated() {
    run_.startStep = 1;
    // The run's channel shares this mutex and graph state, so the defaults are written under the
    // lock.
    std::lock_guard<std::mutex> lock(graphMutex_);
    vh::solvecore::SetGraphDefaults(graph_, GraphSource()->GraphTexts());
}

int ThermalSolverTraits::ReloadProblem() {
    // Copied out first, because the assignment below wipes the path that the reader still needs.
    const std::string path = problem_.dataFilePath;
    problem_ = ThermalProblem();
    problem_.dataFilePath = path;
    // Just these five fields survive; everything else in the run state returns to its defaults.
    // The old tables are gone even when the read then fails.
    ThermalRunState fresh;
    fresh.startStep = run_.startStep;
    fresh.currentStep = run_.currentStep;
    fresh.initialTemperatureFile = run_.initialTemperatureFile;
    fresh.initialMaterialFile = run_.initialMaterialFile;
    fresh.initialFilesState = run_.initialFilesState;
    run_ = std::move(fresh);
    return ReadThermalDataForSolver(job_);
}

void ThermalSolverTraits::ForgetTables() {
    ThermalProblem kept;
    kept.dataFilePath = problem_.dataFilePath;
    kept.basePath = problem_.basePath;
    kept.title = problem_.title;
    kept.comments = problem_.comments;
    kept.date = problem_.date;
    kept.time = problem_.time;
    kept.analysisKind = problem_.analysisKind;
    kept.maxIterations = problem_.maxIterations;
    // Moved instead of copied, since the old problem is overwritten on the next line. The start
    // dialogs and the graph still need the steps between runs.
    kept.timeSteps = std::move(problem_.timeSteps);
    problem_ = std::move(kept);
    ThermalRunState rest;
    rest.startStep = run_.startStep;
    // The current step becomes the one before the start: a start at step 5 gives 4, while a start
    // at 0 stays at 0 and does not turn negative.
    rest.currentStep = run_.startStep > 0 ? run_.startStep - 1 : 0;
    rest.initialTemperatureFile = run_.initialTemperatureFile;
    rest.initialMaterialFile = run_.initialMaterialFile;
    rest.initialFilesState = run_.initialFilesState;
    run_ = std::move(rest);
}

void ThermalSolverTraits::Forget() {
    // The graph goes first, because its source reads the problem and run that are cleared next.
    vh::solvecore::CloseConvergenceGraph();
    problem_ = ThermalProblem();
    run_ = ThermalRunState();
    loaded_ = false;
    ClearRunFilePaths();
    vh::framework::SetDataFilePath("");
}

void ThermalSolverTraits::NewProblem() {
    Forget();
    // These are the panel controls that RefreshPanelTexts fills for a problem.
    ShowNoProblem({157, 158, 159, 160, 161, 162, 203, 204});
}

int ThermalSolverTraits::OpenDataFile(const std::string& given) {
    // Clearing comes before the checks, so a refused path also leaves the previous problem closed.
    NewProblem();
    // A path that cannot hold a problem is named in the message, and the program stays untitled.
    const int refusal = vh::solvecore::DataFileRefusal(given);
    if (refusal != 0) {
        vh::solvecore::ShowSolverMessage(refusal, "\n" + given);
        return 0;
    }
    const std::string path = vh::framework::AbsoluteDataFilePath(given);
    // Every name the run writes is the data file's path up to its last dot, before the extension.
    int dot = 0, length = 0;
    // Called for its verdict alone; the position and length it hands back are not used.
    if (!vh::framework::FindFileExtension(path, dot, length, kMsgInvalidDataFileName, nullptr)) {
        vh::solvecore::ShowSolverMessage(kMsgInvalidDataFileName);
        return 0;
    }
    problem_.dataFilePath = path;
    // The reset above cleared the start step, and the reload carries over whatever is set here.
    run_.startStep = 1;
    if (!ReloadProblem()) {
        NewProblem();
        return 0;
    }
    vh::framework::SetDataFilePath(path);
    // Reached only after a successful read, so a failed one leaves no run paths set. A data file
    // named dam.dat gives dam.lkp and dam.cnp beside it.
    const std::string stem = vh::framework::PathWithoutExtension(path);
    SetRunFilePaths(stem + vh::LoadResString(kStrLockExtension),
                    stem + vh::LoadResString(kStrConvergenceExtension));
    loaded_ = true;
    ShowLoadedProblem();
    return 1;
}

int ThermalSolverTraits::LoadHeader(const std::string& path) {
    return OpenDataFile(path);
}

void ThermalSolverTraits::MenuState(int command, vh::CommandState& state) {
    // Start time and initial conditions apply to transient problems, so a steady one keeps both
    // commands disabled even when loaded. Commands not listed below keep the state they came with.
    const bool steady = problem_.analysisKind != kTransient;
    switch (command) {
        case kCmdNew:
            state.enabled = MenusIdle() && loaded_;
            break;
        case kCmdOpenDataFile:
        case kCmdExit:
            state.enabled = MenusIdle();
            break;
        case kCmdOpenInitialConditions:
        case kCmdStartTime:
            state.enabled = MenusIdle() && loaded_ && !steady;
            break;
        default:
            break;
    }
}

void ThermalSolverTraits::ForgetProblemTables() {
    ForgetTables();
}

}  // namespace vh::thermal
