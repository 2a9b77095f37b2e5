/*
 * Builds the solver's main window and panel, opens and clears problems, and carries the program
 * from start to exit. RunWendal2 creates the windows, runs the message loop, then stops and joins
 * a run that is still alive. A data file arrives through the menu or the command line; either way
 * the shared problem state is set, the file loaded and the panel told to prepare, and a refused
 * file ends in an empty problem. The menu, closing and command-line loading all treat a run as
 * going on until its thread has ended, because that thread uses the shared tables.
 */
#include <chrono>
#include <clocale>
#include <cstdio>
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
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "platform/ipc/lock_file.h"
#include "platform/ipc/message_endpoint.h"
#include "platform/ipc/session_id.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog_help.h"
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
#include "seepage/solve/shell/shell_state.h"
#include "seepage/solve/shell/solve_text_ids.h"

using namespace vh::framework;
using namespace vh::seepage;

extern const vh::StringTable g_wendal2StringTable;
extern const vh::UiResourceText g_wendal2UiResources[];
extern const int g_wendal2UiResourceCount;

namespace wendal2 {

// Shared by the program's windows. The main and panel pointers are set to null in OnDestroy and
// the graph pointer in its own WM_DESTROY, so code that can run late tests them first.
SolverWindows g_windows;
// Nonzero makes OnDestroy quit with exit code 1 instead of 0.
int g_lastRunFailed = 0;

namespace {

constexpr int kMainMenu = 1;
constexpr int kPanelDialog = 103;
constexpr int kAboutDialog = 101;
constexpr int kStartTimeDialog = 104;
constexpr int kInitialConditionsDialog = 108;
constexpr int kStrProgramName = 1191;
constexpr int kStrOpenTitle = 1076;
constexpr int kStrDataFileFilter = 1077;
constexpr int kStrDataFilePattern = 1073;  // "*.wnd": the default extension after its "*."
constexpr int kMsgComputationInProgress = 1140;
constexpr int kMsgConsolidationFile = 4024;
constexpr int kMsgDensityFile = 4023;
constexpr int kMsgHelpNotAvailable = 1290;
constexpr int kCouplingFileNotLoaded = 894;
constexpr int kMsgCannotOpenDataFile = 1020;  // "Cannot open Data file."
constexpr int kMsgMissingLine = 1053;  // "Missing line in data file.\nVerify data file with Wendal DEFINE."
constexpr int kMsgFileDoesNotExist = 1075;  // "File does not exist."
constexpr std::size_t kMaxPath = 259;

// A snapshot that UpdateMenuState computes and CommandState reads. A change of problem or run
// shows in the menu only after UpdateMenuState has been called.
SolverMenuState g_menu;

// Called for a command's state; commands not listed here keep the state they came with.
void CommandState(int command, vh::CommandState& state) {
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

// The path is kept in g_solverProblem and in the framework's own store, with the offset of the
// file name beside it. Set them here together, or they will disagree. An empty string is the "no
// file" case.
void SetProblemPath(const std::string& given) {
    const std::string path = AbsoluteDataFilePath(given);
    g_solverProblem.dataFilePath = path;
    g_solverProblem.fileNameOffset = FileNamePartOffset(path);
    SetDataFilePath(path);
}

// Tells the master, when there is one, that the command-line load was attempted.
void SignalAutoOpenEvent() {
    // Zero means that no master started this program, and nothing is sent.
    const vh::SessionId master = g_solverShell.masterSession;
    if (master == 0) return;
    vh::IpcMessage done;
    // The message name carries the master's session number, so master 42 gets
    // "WENDAL2EndFileAutoOpen42".
    done.name = vh::Format("WENDAL2EndFileAutoOpen%llu", static_cast<unsigned long long>(master));
    vh::SendIpcMessage(master, vh::OwnSessionId(), done);
}

// Needs a master session; the one call here is made only after that has been checked.
void SendCouplingCode(int code, int lParam) {
    vh::IpcMessage message;
    message.name = vh::LoadResString(800);
    message.wParam = code;
    message.lParam = lParam;
    vh::SendIpcMessage(g_solverShell.masterSession, vh::OwnSessionId(), message);
}

// Returns an empty string when the dialog is cancelled, which the caller takes as "do nothing".
std::string AskDataFile() {
    vh::FileDialogRequest request;
    request.owner = g_windows.main;
    request.title = vh::LoadResString(kStrOpenTitle);
    std::vector<std::string> parts;
    // Labels and patterns alternate in the list; an odd last part is left out.
    if (LoadFileFilter(g_windows.main, kStrDataFileFilter, parts))
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            request.filters.push_back({parts[i], parts[i + 1]});
    const std::string pattern = vh::LoadResString(kStrDataFilePattern);
    // Cuts off the leading "*.", so "*.wnd" gives "wnd". A pattern of two characters or fewer
    // gives no default extension.
    request.defaultExtension = pattern.size() > 2 ? pattern.substr(2) : std::string();
    request.fileMustExist = true;
    request.helpId = GetSolverDialogHelpContext(21101);
    if (!vh::RunFileDialog(request)) return {};
    return request.fileName;
}

void ShowAbout() {
    // The procedure fills in the program's name on opening and closes on OK or Cancel; other
    // messages are left to the dialog.
    vh::DialogBoxParam(
        kAboutDialog, g_windows.main,
        [](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) -> vh::LRESULT {
            if (message == WM_INITDIALOG) {
                vh::SetDlgItemText(&dialog, 3086, vh::LoadResString(kStrProgramName));
                return 1;
            }
            if (message == WM_COMMAND && (vh::LOWORD(wParam) == IDOK || vh::LOWORD(wParam) == IDCANCEL)) {
                vh::EndDialog(&dialog, 1);
                return 1;
            }
            return 0;
        });
}

void ShowHelp(int context) {
    (void)context;
    // No help viewer is installed with the programs: say so rather than do nothing.
    ShowSolverMessage(kMsgHelpNotAvailable);
}

// Carries out menu commands as well as kCmdLoadCommandLine, which CreateSolverWindows posts to
// itself. Unknown commands are ignored, and 0 is returned in each case.
vh::LRESULT OnCommand(vh::Window& window, int command) {
    switch (command) {
        case kCmdNew:
            NewProblem();
            return 0;
        case kCmdOpenDataFile: {
            const std::string path = AskDataFile();
            // OpenDataFile discards the current problem first, so it is called only once a path
            // has been chosen; cancelling keeps the problem.
            if (!path.empty()) OpenDataFile(path);
            return 0;
        }
        case kCmdOpenInitialConditions:
            vh::DialogBoxParam(kInitialConditionsDialog, g_windows.panel, InitialConditionsDlgProc);
            return 0;
        case kCmdExit:
            vh::DestroyWindow(&window);
            return 0;
        case kCmdStartTime:
            vh::DialogBoxParam(kStartTimeDialog, g_windows.panel, StartTimeDlgProc);
            return 0;
        case kCmdHelpTopics:
        case kCmdUsingHelp:
            ShowHelp(SolverHelpContextOfItem(command));
            return 0;
        case kCmdAbout:
            ShowAbout();
            return 0;
        case kCmdLoadCommandLine:
            LoadCommandLineFile();
            return 0;
        default:
            return 0;
    }
}

// The panel fills the main window's client area, and the window is as large as the panel.
void FitMainWindowToPanel() {
    if (!g_windows.panel) return;
    // The window keeps its top left corner and takes the panel's size; the panel then goes to (0,
    // 0) inside it.
    const vh::Rect panel = g_windows.panel->WindowRect();
    const vh::Rect main = g_windows.main->WindowRect();
    g_windows.main->Move(vh::Rect{main.left, main.top, main.left + panel.Width(), main.top + panel.Height()});
    g_windows.panel->Move(vh::Rect{0, 0, panel.Width(), panel.Height()});
}

void OnDestroy() {
    // Closed first, so no orders from other programs arrive while the windows are being taken
    // down.
    CloseMessageEndpoint();
    // The graph goes before the panel, since its WM_DESTROY calls UpdatePanelButtons.
    CloseConvergenceGraph();
    // A calculation still running keeps its tables; the program waits for it once its loop has ended.
    if (IsRunThreadAlive())
        vh::seepage::SeepageRun().active.store(0);
    else
        FreeModelArrays();
    if (g_windows.panel) vh::DestroyWindow(g_windows.panel);
    g_windows.panel = nullptr;
    g_windows.main = nullptr;
    // Ends the message loop with the result of the last run, which RunWendal2 passes on unless it
    // has to report an interruption.
    vh::PostQuitMessage(g_lastRunFailed ? 1 : 0);
}

}  // namespace

// The extra text is appended directly to the resource string, so a caller that wants it on its own
// line starts it with a line break.
void ShowSolverMessage(int stringId, std::string_view extra) {
    // Under the program's name: a system error number says nothing to the user.
    vh::MessageBeep();
    vh::ShowMessageBox(g_windows.main, vh::LoadResString(stringId) + std::string(extra),
                       vh::LoadResString(kStrProgramName), MB_ICONEXCLAMATION);
}

void UpdateMenuState() {
    // A stopped run whose thread has not ended still uses the tables: the menu stays as during the run.
    const bool running = vh::seepage::SeepageRun().active.load() || IsRunThreadAlive();
    // Depends on three things: whether a problem is loaded, whether a run is going on and the
    // analysis type. Call it after changing one of them; it refreshes the window title too.
    g_menu = ComputeSolverMenuState(g_solverShell.problemLoaded, running, g_solverProblem.analysisType);
    if (g_windows.main) vh::UpdateCommandStates(g_windows.main);
    UpdateWindowTitle();
}

// Returns the program to the state without a problem. It frees the model tables without looking
// for a run, so a caller must make sure that no run thread uses them. The graph is closed first
// because it shows data of the problem being dropped.
void NewProblem() {
    CloseConvergenceGraph();
    g_seepageRun.initialConditionKind = 0;
    g_solverShell.defaultInitialFilesInUse = 0;
    SetProblemPath("");
    g_seepageRun.initialHeadFile.clear();
    g_seepageRun.initialKFromFile.clear();
    g_seepageRun.initialPwpFile.clear();
    g_solverShell.problemLoaded = 0;
    // The panel keeps texts of its own, which clearing the global state does not touch; each
    // command empties one group of them.
    if (g_windows.panel) {
        vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelClearDataFile);
        vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelClearHeadTexts);
        vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelClearPwpTexts);
        vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelClearStartTexts);
    }
    // The tables are freed and then set up empty, in the same order of 0 and 1 as at program
    // start, so later code finds initialized arrays even without a problem.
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
    // The file system calls take this error code so that they report failure through it instead of
    // throwing.
    std::error_code error;
    // Zero stands for "no objection". The tests go from missing, to not a regular file, to zero
    // bytes, and the first that applies picks the message.
    int message = 0;
    if (!FileExists(path.c_str()))
        message = kMsgFileDoesNotExist;
    else if (std::filesystem::is_directory(path, error) ||
             (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)))
        message = kMsgCannotOpenDataFile;
    else if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0)
        message = kMsgMissingLine;
    if (message == 0) return true;
    // The path follows on a line of its own, as in "File does not exist." and below it the file's
    // full name as given.
    ShowSolverMessage(message, "\n" + path);
    return false;
}

// Returns 1 when the problem is loaded and ready in the panel, otherwise 0 with an empty problem.
// Do not pass a reference to the stored data file path: NewProblem changes that before path is
// read.
int OpenDataFile(const std::string& path) {
    NewProblem();
    if (!IsReadableDataFile(path)) return 0;
    g_solverShell.commandLinePath = path;
    SetProblemPath(path);
    // Set before the loader runs; if loading fails, NewProblem sets it back to 0.
    g_solverShell.problemLoaded = 1;
    g_seepageRun.initialConditionKind = 0;
    if (!LoadDataFile()) {
        NewProblem();
        return 0;
    }
    // The analysis type is known only after loading, so these two types are turned away here and
    // the tables already filled are dropped by NewProblem.
    const int type = g_solverProblem.analysisType;
    if (type == kConsolidation || type == kDensity) {
        ShowSolverMessage(type == kConsolidation ? kMsgConsolidationFile : kMsgDensityFile);
        NewProblem();
        return 0;
    }
    // The panel prepares itself from the loaded problem before the menu and buttons are brought up
    // to date.
    vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelPrepare);
    UpdateMenuState();
    UpdatePanelButtons();
    return 1;
}

// Loads the file named in commandLinePath. Once past the check for a run, each way out signals the
// master exactly once, so a master waiting for the end of the load hears of failure as well as
// success.
void LoadCommandLineFile() {
    // A load ordered before a run began must not replace the tables its thread now uses.
    if (vh::seepage::SeepageRun().active.load() || IsRunThreadAlive()) return;
    // With a master, errors go to it as messages where possible; without one, the user gets a
    // message box.
    const bool master = g_solverShell.masterSession != 0;
    // A master hears of a file it named that is not there; a user is told.
    if (!(master ? FileExists(g_solverShell.commandLinePath.c_str())
                 : IsReadableDataFile(g_solverShell.commandLinePath))) {
        // Emptied so that the refused name is not taken up again. A master is told by code, and
        // the panel gets the stop command, before the end of the load is signalled.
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
    // Consolidation and density files are refused only without a master. With one, the same file
    // passes this test and goes on to the panel.
    if (!loaded || ((type == kConsolidation || type == kDensity) && !master)) {
        // A coupled problem runs only with the master that couples it.
        if (loaded) ShowSolverMessage(type == kConsolidation ? kMsgConsolidationFile : kMsgDensityFile);
        // The list is emptied before NewProblem, which clears the panel's texts and the tables.
        EmptyPanelList();
        NewProblem();
        SignalAutoOpenEvent();
        return;
    }
    UpdateMenuState();
    vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelPrepare);
    UpdatePanelButtons();
    SignalAutoOpenEvent();
    // Set last and only after a successful load; the failing paths leave it as it was.
    g_solverShell.commandLineLoadDone = 1;
}

// Receives the messages of the calculation thread, the engine and other programs as well as those
// of the user, and passes on to DefWindowProc what it does not know.
vh::LRESULT MainWndProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case kCalcThreadMessage:
            OnCalcThreadMessage(wParam, lParam);
            return 0;
        case kEngineMessage:
            // lParam is the address of a std::string that the sender owns; it must stay alive
            // until this call returns, since the text is read here and not freed.
            ShowSolverMessage(static_cast<int>(wParam), *reinterpret_cast<const std::string*>(lParam));
            return 0;
        case kIpcMessage:
            TakeIpcMessages();
            return 0;
        case WM_COMMAND:
            return OnCommand(window, static_cast<int>(vh::LOWORD(wParam)));
        case WM_SETFOCUS:
            // The main window has no input of its own, so the focus goes on to the panel, if it
            // exists by now.
            if (g_windows.panel) vh::SetFocus(g_windows.panel);
            return 0;
        case WM_CLOSE:
        case WM_QUERYENDSESSION:
            // Returning 0 refuses both requests: the window is not destroyed, and the session end
            // is not agreed to. With no run, WM_QUERYENDSESSION answers 1 and leaves the window
            // alone, while WM_CLOSE destroys it.
            if (vh::seepage::SeepageRun().active.load() || IsRunThreadAlive()) {
                vh::MessageBeep();
                vh::ShowMessageBox(&window, vh::LoadResString(kMsgComputationInProgress),
                                   vh::LoadResString(1007), MB_ICONEXCLAMATION);
                return 0;
            }
            if (message == WM_QUERYENDSESSION) return 1;
            vh::DestroyWindow(&window);
            return 0;
        case WM_HELP:
            ShowHelp(SolverHelpContextOfItem(static_cast<int>(wParam)));
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        // Keys, scrolling and mouse buttons on the main window itself are swallowed here and do
        // not reach DefWindowProc.
        case WM_KEYDOWN:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return 0;
        default:
            return vh::DefWindowProc(window, message, wParam, lParam);
    }
}

// Sets up texts, state and windows in an order that matters: the string table comes before
// anything that loads a string, and the problem state before the panel that shows it. False means
// that the resource texts were rejected and no window was made.
bool CreateSolverWindows(int argc, char** argv) {
    vh::SetActiveStringTable(&g_wendal2StringTable);
    SetTextFileProfile(kSolveTextFiles);
    SetProgramTextIds(kSeepageSolveTextIds);
    SetComposedMessageCaptionId(kStrProgramName);
    std::string error;
    // No window exists yet to own a message box, so the reason goes to standard error.
    if (!vh::SetUiResourceTexts(g_wendal2UiResources, g_wendal2UiResourceCount, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }

    // The reset comes before the master's session is stored, or it could wipe it. The session
    // number is the second argument after the program name.
    ResetSolverShellState();
    if (argc > 2) g_solverShell.masterSession = vh::ParseSessionId(argv[2]);
    vh::Window* main = vh::CreateWindow(0, nullptr, MainWndProc, vh::Rect{80, 80, 560, 480});
    main->sizable = false;
    g_windows.main = main;
    vh::SetMainWindow(main);
    SetMessageOwner(main);
    // The title can be set when the window is already gone; OnDestroy nulls the pointer and the
    // hook then does nothing.
    SetWindowTitleHook([](const std::string& title) {
        if (g_windows.main) g_windows.main->SetText(title);
    });
    vh::SetWindowMenu(main, kMainMenu);
    vh::SetCommandStateHandler(main, CommandState);

    SetProblemPath("");
    SetStartStep(1);
    InitializeModelArrays(0);
    InitializeModelArrays(1);
    SetGraphDefaults();
    // Without its socket the program still solves; it only hears no orders from other programs.
    OpenMessageEndpoint();

    // Created after the tables and graph defaults are set up, and before FitMainWindowToPanel,
    // which needs its size.
    g_windows.panel = vh::CreateChildDialog(kPanelDialog, main, PanelProc);
    ConnectEngineToWindows();
    FitMainWindowToPanel();
    UpdateMenuState();
    vh::ShowWindow(main, true);

    if (argc >= 2) {
        std::string path = argv[1];
        // Quotes are removed before the length check, so they do not count towards the limit. A
        // longer path is cut to 259 characters.
        StripQuotes(path);
        if (path.size() > kMaxPath) path.resize(kMaxPath);
        g_solverShell.commandLinePath = path;
        // Posted, not called, so the file is loaded from within the message loop, after the
        // windows are shown.
        vh::PostMessage(main, WM_COMMAND, kCmdLoadCommandLine);
    } else {
        SignalAutoOpenEvent();
    }
    return true;
}

// Returns 1 if the windows could not be made, otherwise the loop's exit code, adjusted for an
// interrupted run.
int RunWendal2(int argc, char** argv) {
    // Done before anything is parsed or formatted, so numbers use the C format whatever the user's
    // locale is.
    vh::UseCNumberFormat();
    vh::StartUi();
    if (!CreateSolverWindows(argc, argv)) {
        vh::ShutdownUi();
        return 1;
    }
    const int code = vh::ActiveBackend().RunMessageLoop();
    // The loop can end while a run goes on (the interface was told to quit): stop the run and serve its
    // last messages until the thread is done, while every window it may address still exists.
    const bool interrupted = IsRunThreadAlive();
    // Asks the run to stop; with no run going on, the store changes nothing.
    vh::seepage::SeepageRun().active.store(0);
    // Messages must be served while waiting, because the thread may need an answer from the
    // windows before it can finish. Each pass waits at most 10 milliseconds, then looks at the
    // thread again.
    while (IsRunThreadWorking()) {
        vh::PumpPendingMessages();
        vh::WaitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
    }
    // Comes after the loop, since joining earlier would block this thread while the run may still
    // wait for its messages. The interface is shut down only once the thread is gone.
    JoinRunThread();
    vh::ShutdownUi();
    // An interrupted run turns a 0 into 1, so it is not taken for success; a code such as 3 is
    // kept, and without an interruption 0 stays 0.
    return interrupted && code == 0 ? 1 : code;
}

}  // namespace wendal2
