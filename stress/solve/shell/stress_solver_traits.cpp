/*
 * Takes the stress problem through its life in the solver: start-up, opening, reloading, emptying
 * between runs, and the menu and help answers. Opening clears the old problem, checks the path and
 * reads the file through ReloadProblem; only when all of that succeeds is the problem marked
 * loaded, which the start commands wait for. The job refers to the run state held here, so that
 * state is refilled in place and the dialogs and graph go on using the same job. The start step
 * survives a reload and ForgetTables, but not Forget.
 */
#include "stress/solve/shell/stress_solver_traits.h"

#include "framework/core/data_file_name.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/core/shared_routines.h"
#include "framework/core/text_file.h"
#include "platform/base/string_table.h"
#include "platform/ui/commands.h"
#include "platform/ui/control.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/data_file_check.h"
#include "solvecore/solver_shell.h"
#include "stress/solve/stress_data_reader.h"
#include "stress/solve/stress_messages.h"

namespace vh::stress {

namespace {

using vh::solvecore::g_solverWindows;

constexpr int kStrProgramName = 2296;
constexpr int kStrLockExtension = 2181;  // ".lks"
constexpr int kMsgFileDoesNotExist = 4046;

}  // namespace

// The cast is unchecked, so this may be called only in a program whose installed traits are a
// StressSolverTraits.
StressSolverTraits& StressSolver() {
    return static_cast<StressSolverTraits&>(vh::solvecore::Traits());
}

bool StressSolverTraits::StartUp(const vh::solvecore::SolverCommandLine& commandLine) {
    vh::framework::SetTextFileProfile(vh::framework::kStressSolveTextFiles);
    vh::framework::SetComposedMessageCaptionId(kStrProgramName);
    KeepCommandLinePath(commandLine);
    partner_ = commandLine.master;
    vh::framework::SetDataFilePath("");
    return true;
}

void StressSolverTraits::WindowsCreated() {
    run_.startStep = 1;
    // The run's window channel shares the graph state under the same mutex, so the defaults are
    // set with it held.
    std::lock_guard<std::mutex> lock(graphMutex_);
    vh::solvecore::SetGraphDefaults(graph_, GraphSource()->GraphTexts());
}

int StressSolverTraits::ReloadProblem() {
    const std::string path = problem_.dataFilePath;
    // The reader replaces the problem only when the whole file was read.
    StressProblem fresh;
    fresh.dataFilePath = path;
    problem_ = std::move(fresh);
    // A fresh run state drops all progress but the start step, to which the current step returns:
    // start step 4 with a run stopped at 9 gives 4 and 4.
    StressRunState rest;
    rest.startStep = run_.startStep;
    rest.currentStep = run_.startStep;
    run_ = std::move(rest);
    return ReadStressSolverDataFile(job_);
}

void StressSolverTraits::ForgetTables() {
    StressProblem kept;
    kept.dataFilePath = problem_.dataFilePath;
    kept.title = problem_.title;
    kept.comments = problem_.comments;
    kept.date = problem_.date;
    kept.time = problem_.time;
    kept.analysisType = problem_.analysisType;
    kept.maxIterations = problem_.maxIterations;
    // Keeping the time table lets the start dialogs and the graph's step count work between runs
    // without reading the file again. It can be moved because the old problem is replaced just
    // below.
    kept.timeSteps = std::move(problem_.timeSteps);
    problem_ = std::move(kept);
    StressRunState rest;
    rest.startStep = run_.startStep;
    rest.currentStep = run_.startStep;
    run_ = std::move(rest);
    work_.reset();
}

void StressSolverTraits::Forget() {
    // The graph's source reads the problem through the job, so the window is closed before the
    // problem is emptied.
    vh::solvecore::CloseConvergenceGraph();
    problem_ = StressProblem();
    run_ = StressRunState();
    work_.reset();
    initialFiles_ = StressInitialFiles();
    loaded_ = false;
    ClearRunFilePaths();
    vh::framework::SetDataFilePath("");
}

void StressSolverTraits::NewProblem() {
    Forget();
    // The panel's name texts.
    ShowNoProblem({633, 634, 635, 636, 637, 638, 639, 640, 641, 642, 643, 644, 667, 668});
}

int StressSolverTraits::OpenDataFile(const std::string& given) {
    // The old problem goes before the new path is checked, so a refused file leaves the program
    // with none. The argument must not refer to the problem's own path, which is emptied here.
    NewProblem();
    // A path that cannot hold a problem is named in the message, and the program stays untitled.
    const int refusal = vh::solvecore::DataFileRefusal(
        given, {kMsgFileDoesNotExist, kMsgCannotOpenDataFile, kMsgNotStressDataFile});
    if (refusal != 0) {
        vh::solvecore::ShowSolverMessage(refusal, "\n" + given);
        return 0;
    }
    const std::string path = vh::framework::AbsoluteDataFilePath(given);
    // Every name the run writes is the data file's path up to the last dot of its name.
    int dot = 0, length = 0;
    // Only the success of the search counts; the position and length it yields are not used.
    if (!vh::framework::FindFileExtension(path, dot, length, kMsgInvalidDataFileName, nullptr)) {
        vh::solvecore::ShowSolverMessage(kMsgInvalidDataFileName);
        return 0;
    }
    // ReloadProblem takes the path from the problem and keeps the start step, so both must be set
    // before it is called.
    problem_.dataFilePath = path;
    run_.startStep = 1;
    if (!ReloadProblem()) {
        NewProblem();
        return 0;
    }
    // The shared path is set only after a good read; until then it stays empty from NewProblem.
    vh::framework::SetDataFilePath(path);
    const std::string stem = vh::framework::PathWithoutExtension(path);
    // The extension replaces the data file's own, so a file with the stem dam is locked by
    // dam.lks.
    SetRunFilePaths(stem + vh::LoadResString(kStrLockExtension), StressConvergenceFilePath(problem_));
    loaded_ = true;
    ShowLoadedProblem();
    return 1;
}

int StressSolverTraits::LoadHeader(const std::string& path) {
    return OpenDataFile(path);
}

// Commands not listed keep the state they came with. Type 3 disables both start commands, while
// types 1 and 4 allow both once a problem is loaded and the menus are idle.
void StressSolverTraits::MenuState(int command, vh::CommandState& state) {
    const int type = problem_.analysisType;
    switch (command) {
        case kCmdNew:
        case kCmdOpenDataFile:
        case kCmdExit:
            state.enabled = MenusIdle();
            break;
        case kCmdOpenInitialConditions:
            // An in-situ analysis makes the ground's first state itself.
            state.enabled = MenusIdle() && loaded_ && type != kInSitu;
            break;
        case kCmdStartTime:
            state.enabled = MenusIdle() && loaded_ && (type == kLoadDeformation || type == kConsolidation);
            break;
        default:
            break;
    }
}

int StressSolverTraits::HelpContext(int id) const {
    switch (id) {
        case vh::solvecore::kFieldCmdAbout:
        case vh::solvecore::kFieldCmdHelpTopics:
        case vh::solvecore::kFieldCmdUsingHelp:
        case 113:
            return 21300;
        case kCmdOpenDataFile:
            return 21101;
        case kCmdNew:
        case kCmdExit:
            return 21100;
        case kCmdOpenInitialConditions:
            return 21102;
        case kCmdStartTime:
            return 21201;
        case 100:
        case 121:
        case 22000:
            return 22101;
        case 125:
            return 22102;
        default:
            return 40000;
    }
}

int StressSolverTraits::DialogHelpContext(int dialogKey) const {
    switch (dialogKey) {
        // These keys are themselves help contexts, the ones HelpContext gives for the open and
        // start commands, so they are returned unchanged.
        case 21101:
        case 21102:
        case 21201:
            return dialogKey;
        case 104:  // Start Time
            return 21201;
        case 102:
            return 22102;
        default:
            return 40000;
    }
}

// The shell's hook empties the tables through ForgetTables, so the path, analysis type and time
// table outlast it.
void StressSolverTraits::ForgetProblemTables() {
    ForgetTables();
}

}  // namespace vh::stress
