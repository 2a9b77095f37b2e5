#include "programs/wendal2/wendal2_traits.h"

#include <filesystem>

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
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/seepage_graph_source.h"
#include "seepage/solve/shell/shell_state.h"
#include "seepage/solve/shell/solve_text_ids.h"
#include "solvecore/convergence_graph_window.h"

using namespace vh::framework;
using namespace vh::seepage;

extern const vh::StringTable g_wendal2StringTable;
extern const vh::UiResourceText g_wendal2UiResources[];
extern const int g_wendal2UiResourceCount;

namespace wendal2 {

namespace {

constexpr int kStartTimeDialog = 104;
constexpr int kInitialConditionsDialog = 108;
constexpr int kStrProgramName = 1191;
constexpr int kMsgConsolidationFile = 4024;
constexpr int kMsgDensityFile = 4023;
constexpr int kCouplingFileNotLoaded = 894;
constexpr int kMsgCannotOpenDataFile = 1020;  // "Cannot open Data file."
constexpr int kMsgMissingLine = 1053;  // "Missing line in data file.\nVerify data file with Wendal DEFINE."
constexpr int kMsgFileDoesNotExist = 1075;  // "File does not exist."

SolverMenuState g_menu;

void SetCommandState(int command, vh::CommandState& state) {
    switch (command) {
        case kCmdNew:
            state.enabled = g_menu.newProblem;
            break;
        case kCmdOpenDataFile:
            state.enabled = g_menu.openDataFile;
            break;
        case kCmdOpenInitialConditions:
            state.enabled = g_menu.openInitialConditions;
            break;
        case kCmdExit:
            state.enabled = g_menu.exit;
            break;
        case kCmdStartTime:
            state.enabled = g_menu.startTime;
            break;
        default:
            break;
    }
}

void SetProblemPath(const std::string& given) {
    const std::string path = AbsoluteDataFilePath(given);
    g_solverProblem.dataFilePath = path;
    g_solverProblem.fileNameOffset = FileNamePartOffset(path);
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

bool OnCommand(int command) {
    switch (command) {
        case kCmdOpenInitialConditions:
            vh::DialogBoxParam(kInitialConditionsDialog, g_windows.panel, InitialConditionsDlgProc);
            return true;
        case kCmdStartTime:
            vh::DialogBoxParam(kStartTimeDialog, g_windows.panel, StartTimeDlgProc);
            return true;
        default:
            return false;
    }
}

void NewProblem() {
    vh::solvecore::CloseConvergenceGraph();
    g_seepageRun.initialConditionKind = 0;
    g_solverShell.defaultInitialFilesInUse = 0;
    SetProblemPath("");
    g_seepageRun.initialHeadFile.clear();
    g_seepageRun.initialKFromFile.clear();
    g_seepageRun.initialPwpFile.clear();
    g_solverShell.problemLoaded = 0;
    if (g_windows.panel) {
        vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelClearDataFile);
        vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelClearHeadTexts);
        vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelClearPwpTexts);
        vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelClearStartTexts);
    }
    FreeModelArrays();
    InitializeModelArrays(0);
    InitializeModelArrays(1);
    UpdateMenuState();
    UpdatePanelButtons();
    vh::InvalidateRect(g_windows.main);
}

// A path that cannot hold a problem is refused before it is read, with a message that names the file:
// missing, a folder or some other thing than a file, or empty.
bool IsReadableDataFile(const std::string& path) {
    std::error_code error;
    int message = 0;
    if (!FileExists(path.c_str()))
        message = kMsgFileDoesNotExist;
    else if (std::filesystem::is_directory(path, error) ||
             (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)))
        message = kMsgCannotOpenDataFile;
    else if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0)
        message = kMsgMissingLine;
    if (message == 0) return true;
    ShowSolverMessage(message, "\n" + path);
    return false;
}

int OpenDataFile(const std::string& path) {
    NewProblem();
    if (!IsReadableDataFile(path)) return 0;
    g_solverShell.commandLinePath = path;
    SetProblemPath(path);
    g_solverShell.problemLoaded = 1;
    g_seepageRun.initialConditionKind = 0;
    if (!LoadDataFile()) {
        NewProblem();
        return 0;
    }
    const int type = g_solverProblem.analysisType;
    if (type == kConsolidation || type == kDensity) {
        ShowSolverMessage(type == kConsolidation ? kMsgConsolidationFile : kMsgDensityFile);
        NewProblem();
        return 0;
    }
    vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelPrepare);
    UpdateMenuState();
    UpdatePanelButtons();
    return 1;
}

void LoadCommandLineFile() {
    // A load ordered before a run began must not replace the tables its thread now uses.
    if (vh::seepage::SeepageRun().active.load() || IsRunThreadAlive()) return;
    const bool master = g_solverShell.masterSession != 0;
    // A master hears of a file it named that is not there; a user is told.
    if (!(master ? FileExists(g_solverShell.commandLinePath.c_str())
                 : IsReadableDataFile(g_solverShell.commandLinePath))) {
        g_solverShell.commandLinePath.clear();
        if (master) {
            SendCouplingCode(kCouplingFileNotLoaded, 1);
            vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelStop);
        }
        SignalAutoOpenEvent();
        return;
    }
    SetProblemPath(g_solverShell.commandLinePath);
    g_solverShell.problemLoaded = 1;
    g_seepageRun.initialConditionKind = 0;
    const bool loaded = LoadDataFile() != 0;
    const int type = g_solverProblem.analysisType;
    if (!loaded || ((type == kConsolidation || type == kDensity) && !master)) {
        // A coupled problem runs only with the master that couples it.
        if (loaded) ShowSolverMessage(type == kConsolidation ? kMsgConsolidationFile : kMsgDensityFile);
        EmptyPanelList();
        NewProblem();
        SignalAutoOpenEvent();
        return;
    }
    UpdateMenuState();
    vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelPrepare);
    UpdatePanelButtons();
    SignalAutoOpenEvent();
    g_solverShell.commandLineLoadDone = 1;
}

}  // namespace

const vh::solvecore::SolverIds& Wendal2Traits::Ids() const {
    static const vh::solvecore::SolverIds ids = [] {
        vh::solvecore::SolverIds i;
        i.program = "wendal2";
        i.strings = &g_wendal2StringTable;
        i.uiResources = g_wendal2UiResources;
        i.uiResourceCount = g_wendal2UiResourceCount;
        i.commandLine = vh::solvecore::CommandLinePolicy::PathAndMaster;
        i.strProgramName = kStrProgramName;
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

bool Wendal2Traits::StartUp(const vh::solvecore::SolverCommandLine& commandLine) {
    SetTextFileProfile(kSolveTextFiles);
    SetComposedMessageCaptionId(kStrProgramName);
    ResetSolverShellState();
    g_solverShell.masterSession = commandLine.master;
    if (commandLine.hasPath) g_solverShell.commandLinePath = commandLine.path;
    return true;
}

void Wendal2Traits::WindowsCreated() {
    SetProblemPath("");
    SetStartStep(1);
    InitializeModelArrays(0);
    InitializeModelArrays(1);
    SetGraphDefaults();
    ConnectEngineToWindows();
}

void Wendal2Traits::NewProblem() {
    wendal2::NewProblem();
}

int Wendal2Traits::LoadHeader(const std::string& path) {
    return OpenDataFile(path);
}

void Wendal2Traits::LoadCommandLineFile() {
    wendal2::LoadCommandLineFile();
}

bool Wendal2Traits::MainCommand(vh::Window&, int command) {
    return OnCommand(command);
}

void Wendal2Traits::UpdateMenuState(bool running) {
    g_menu = ComputeSolverMenuState(g_solverShell.problemLoaded, running, g_solverProblem.analysisType);
}

void Wendal2Traits::MenuState(int command, vh::CommandState& state) {
    SetCommandState(command, state);
}

int Wendal2Traits::HelpContext(int id) const {
    return SolverHelpContextOfItem(id);
}

int Wendal2Traits::DialogHelpContext(int dialogKey) const {
    return GetSolverDialogHelpContext(dialogKey);
}

void Wendal2Traits::MainWindowClosing(bool runAlive) {
    vh::solvecore::CloseConvergenceGraph();
    // A calculation still running keeps its tables.
    if (!runAlive) FreeModelArrays();
}

vh::SessionId Wendal2Traits::MasterSession() const {
    return g_solverShell.masterSession;
}

namespace {
Wendal2Traits g_traits;
SeepageGraphSource g_graphSource;
}  // namespace

vh::solvecore::ConvergenceGraphSource* Wendal2Traits::GraphSource() {
    return &g_graphSource;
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
