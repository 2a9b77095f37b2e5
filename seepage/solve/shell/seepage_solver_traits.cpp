#include "seepage/solve/shell/seepage_solver_traits.h"

#include "framework/core/data_file_name.h"
#include "framework/core/data_file_path.h"
#include "framework/core/file_helpers.h"
#include "framework/core/messages.h"
#include "framework/core/program_texts.h"
#include "framework/core/shared_routines.h"
#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ipc/message_endpoint.h"
#include "platform/ipc/session_id.h"
#include "platform/ui/commands.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/analysis_run.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/seepage_graph_source.h"
#include "seepage/solve/shell/shell_state.h"
#include "seepage/solve/shell/solve_text_ids.h"
#include "seepage/solve/shell/solve_windows.h"
#include "seepage/solve/shell/window_placement.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/data_file_check.h"
#include "solvecore/partner_questions.h"
#include "solvecore/solver_shell.h"

using namespace vh::framework;
using namespace vh::solvecore;

namespace vh::seepage {

namespace {

constexpr int kMsgConsolidationFile = 4024;
constexpr int kMsgDensityFile = 4023;
constexpr int kCouplingFileNotLoaded = 894;
constexpr int kMsgCannotOpenDataFile = 1020;  // "Cannot open Data file."
constexpr int kMsgMissingLine = 1053;  // "Missing line in data file.\nVerify data file with Wendal DEFINE."
constexpr int kMsgFileDoesNotExist = 1075;  // "File does not exist."

void SetProblemPath(SolverProblem& problem, const std::string& given) {
    const std::string path = AbsoluteDataFilePath(given);
    problem.dataFilePath = path;
    problem.fileNameOffset = FileNamePartOffset(path);
    SetDataFilePath(path);
}

// Tells the master, when there is one, that the command-line load was attempted.
void SignalAutoOpenEvent() {
    const vh::SessionId master = g_solverShell.masterSession;
    if (master == 0) return;
    vh::IpcMessage done;
    done.name = vh::Format("WENDAL2EndFileAutoOpen%llu", static_cast<unsigned long long>(master));
    vh::SendIpcMessage(master, vh::OwnSessionId(), done);
}

void SendCouplingCode(int code, int lParam) {
    vh::IpcMessage message;
    message.name = vh::LoadResString(800);
    message.wParam = code;
    message.lParam = lParam;
    vh::SendIpcMessage(g_solverShell.masterSession, vh::OwnSessionId(), message);
}

void NewProblem(const SeepageJob& job) {
    CloseConvergenceGraph();
    job.run.initialConditionKind = 0;
    g_solverShell.defaultInitialFilesInUse = 0;
    SetProblemPath(job.problem, "");
    job.run.initialHeadFile.clear();
    job.run.initialKFromFile.clear();
    job.run.initialPwpFile.clear();
    g_solverShell.problemLoaded = 0;
    if (g_solverWindows.panel) {
        vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelClearDataFile);
        vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelClearHeadTexts);
        vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelClearPwpTexts);
        vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelClearStartTexts);
    }
    FreeModelArrays(job);
    InitializeModelArrays(job, 0);
    InitializeModelArrays(job, 1);
    UpdateMenuState();
    UpdatePanelButtons();
    vh::InvalidateRect(g_solverWindows.main);
}

// A path that cannot hold a problem is refused before it is read, with a message that names the file.
bool IsReadableDataFile(const std::string& path) {
    const int message =
        DataFileRefusal(path, {kMsgFileDoesNotExist, kMsgCannotOpenDataFile, kMsgMissingLine});
    if (message == 0) return true;
    ShowSolverMessage(message, "\n" + path);
    return false;
}

int OpenDataFile(const SeepageJob& job, const std::string& path) {
    NewProblem(job);
    if (!IsReadableDataFile(path)) return 0;
    g_solverShell.commandLinePath = path;
    SetProblemPath(job.problem, path);
    g_solverShell.problemLoaded = 1;
    job.run.initialConditionKind = 0;
    if (!LoadDataFile(job)) {
        NewProblem(job);
        return 0;
    }
    const int type = job.problem.analysisType;
    if (type == kConsolidation || type == kDensity) {
        ShowSolverMessage(type == kConsolidation ? kMsgConsolidationFile : kMsgDensityFile);
        NewProblem(job);
        return 0;
    }
    vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelPrepare);
    UpdateMenuState();
    UpdatePanelButtons();
    return 1;
}

int LoadCommandLineFile(const SeepageJob& job) {
    // A load ordered before a run began must not replace the tables its thread now uses.
    if (job.channel.active.load() || IsRunThreadAlive()) return 1;
    const bool master = g_solverShell.masterSession != 0;
    // A master hears of a file it named that is not there; a user is told.
    if (!(master ? FileExists(g_solverShell.commandLinePath.c_str())
                 : IsReadableDataFile(g_solverShell.commandLinePath))) {
        g_solverShell.commandLinePath.clear();
        if (master) {
            SendCouplingCode(kCouplingFileNotLoaded, 1);
            vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelStop);
        }
        SignalAutoOpenEvent();
        return 0;
    }
    SetProblemPath(job.problem, g_solverShell.commandLinePath);
    g_solverShell.problemLoaded = 1;
    job.run.initialConditionKind = 0;
    const bool loaded = LoadDataFile(job) != 0;
    const int type = job.problem.analysisType;
    if (!loaded || ((type == kConsolidation || type == kDensity) && !master)) {
        // A coupled problem runs only with the master that couples it.
        if (loaded) ShowSolverMessage(type == kConsolidation ? kMsgConsolidationFile : kMsgDensityFile);
        EmptyPanelList();
        NewProblem(job);
        SignalAutoOpenEvent();
        return 0;
    }
    UpdateMenuState();
    vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelPrepare);
    UpdatePanelButtons();
    SignalAutoOpenEvent();
    g_solverShell.commandLineLoadDone = 1;
    return 1;
}

// The data file named by a coupled run's master, which waits for the answer on its block.
bool LoadForCouplingMaster(const SeepageJob& job, const std::string& path) {
    const bool exists = FileExists(path.c_str());
    if (exists) {
        SetProblemPath(job.problem, path);
        g_solverShell.problemLoaded = 1;
        job.run.initialConditionKind = 0;
    }
    if (!exists || !LoadDataFile(job)) {
        NewProblem(job);
        return false;
    }
    UpdateMenuState();
    vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelPrepare);
    UpdatePanelButtons();
    g_solverShell.commandLineLoadDone = 1;
    return true;
}

// The window beside the master's on the side with more room, the master moved when even that side is too
// narrow: the two windows of a coupled run never cover each other.
void PlaceBesideMaster(PartnerWindow& master) {
    vh::Window* main = g_solverWindows.main;
    if (!main) return;
    const vh::Rect own = vh::ScreenRect(main);
    main->Move(WindowBesideMaster(master, vh::Size{own.Width(), own.Height()}, vh::DesktopRect()));
}

}  // namespace

int SeepageSolverTraits::LoadCommandLineFile() {
    const vh::SessionId master = g_solverShell.masterSession;
    if (master == 0 || partner_.Attached() || IsRunInProgress())
        return vh::seepage::LoadCommandLineFile(Job());
    // Started as a coupled run's partner, the program has nobody to serve without its master's block.
    if (const int message = partner_.Attach(master)) {
        g_solverShell.commandLinePath.clear();
        ShowSolverMessage(message);
        vh::PostMessage(g_solverWindows.main, WM_CLOSE);
        return 0;
    }
    // A master that made a block drives this program through it: the program answers it until it starts
    // the run, and ends when the master no longer needs it.
    const std::string path = g_solverShell.commandLinePath;
    g_solverShell.commandLinePath.clear();
    const bool loaded = LoadForCouplingMaster(Job(), path);
    partner_.ReportLoaded(loaded);
    CouplingPartner::Answers answers{
        [] { return g_solverShell.commandLineLoadDone != 0; },
        [this](int step) { return SetStartStep(Job(), step); },
        [this] {
            // Each coupling's run starts by its own order.
            return vh::solvecore::StartRun(problem_.analysisType == kConsolidation
                                               ? kStartFromConsolidationMaster
                                               : kStartFromDensityMaster);
        },
        PlaceBesideMaster};
    if (!loaded || !partner_.ServeRequests(Job(), answers)) {
        partner_.Ending();
        vh::PostMessage(g_solverWindows.main, WM_CLOSE);
    }
    return loaded ? 1 : 0;
}

void SeepageSolverTraits::FinishRun(int result) {
    FieldSolverTraits::FinishRun(result);
    // The partner of a coupled run has served it once the run is over.
    if (partner_.RunEnded(result)) {
        partner_.Ending();
        vh::PostMessage(g_solverWindows.main, WM_CLOSE);
    }
}

bool SeepageSolverTraits::StartUp(const vh::solvecore::SolverCommandLine& commandLine) {
    SetTextFileProfile(kSolveTextFiles);
    SetComposedMessageCaptionId(kStrSeepageSolveName);
    ResetSolverShellState();
    g_solverShell.masterSession = commandLine.master;
    if (commandLine.hasPath) g_solverShell.commandLinePath = commandLine.path;
    return true;
}

void SeepageSolverTraits::WindowsCreated() {
    SetProblemPath(problem_, "");
    SetStartStep(Job(), 1);
    InitializeModelArrays(Job(), 0);
    InitializeModelArrays(Job(), 1);
    std::lock_guard<std::mutex> lock(graphMutex_);
    SetGraphDefaults(graph_);
}

void SeepageSolverTraits::NewProblem() {
    vh::seepage::NewProblem(Job());
}

int SeepageSolverTraits::LoadHeader(const std::string& path) {
    return OpenDataFile(Job(), path);
}

void SeepageSolverTraits::OpenStartTimeDialog() {
    vh::seepage::OpenStartTimeDialog(Job(), g_solverWindows.panel);
}

void SeepageSolverTraits::OpenInitialConditionsDialog() {
    vh::seepage::OpenInitialConditionsDialog(Job(), g_solverWindows.panel);
}

void SeepageSolverTraits::UpdateMenuState(bool running) {
    menu_ = ComputeSolverMenuState(g_solverShell.problemLoaded, running, problem_.analysisType);
}

void SeepageSolverTraits::MenuState(int command, vh::CommandState& state) {
    switch (command) {
        case kCmdNew:
            state.enabled = menu_.newProblem;
            break;
        case kCmdOpenDataFile:
            state.enabled = menu_.openDataFile;
            break;
        case kCmdOpenInitialConditions:
            state.enabled = menu_.openInitialConditions;
            break;
        case kCmdExit:
            state.enabled = menu_.exit;
            break;
        case kCmdStartTime:
            state.enabled = menu_.startTime;
            break;
        default:
            break;
    }
}

void SeepageSolverTraits::ForgetProblemTables() {
    FreeModelArrays(Job());
}

vh::SessionId SeepageSolverTraits::MasterSession() const {
    return g_solverShell.masterSession;
}

}  // namespace vh::seepage
