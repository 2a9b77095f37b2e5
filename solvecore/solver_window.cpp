// The solver's main window and its start-up: the window procedure, the message loop, and the wind-down of
// a run still going when the loop ends.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/file_helpers.h"
#include "framework/core/messages.h"
#include "framework/core/program_texts.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/coupling_orders.h"
#include "solvecore/program_messages.h"
#include "solvecore/run_channel.h"
#include "solvecore/shell_parts.h"
#include "solvecore/solver_shell.h"
#include "solvecore/solver_traits.h"

namespace vh::solvecore {

SolverWindows g_solverWindows;

namespace {

SolverTraits* g_traits = nullptr;

void ShowAbout() {
    vh::DialogBoxParam(
        Traits().Ids().aboutDialog, g_solverWindows.main,
        [](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) -> vh::LRESULT {
            if (message == WM_INITDIALOG) {
                const SolverIds& ids = Traits().Ids();
                // The template's text gives the lines; its first "%s" takes the name, the next the version.
                std::string text = vh::GetDlgItemText(&dialog, ids.aboutNameControl);
                for (const int id : {ids.strProgramName, ids.strVersion}) {
                    const std::size_t at = text.find("%s");
                    if (at == std::string::npos) break;
                    text.replace(at, 2, vh::LoadResString(id));
                }
                vh::SetDlgItemText(&dialog, ids.aboutNameControl, text);
                return 1;
            }
            if (message == WM_COMMAND && (vh::LOWORD(wParam) == IDOK || vh::LOWORD(wParam) == IDCANCEL)) {
                vh::EndDialog(&dialog, 1);
                return 1;
            }
            return 0;
        });
}

// No help viewer is installed with the programs: say so, naming the topic, rather than do nothing.
void ShowHelp(int command) {
    ShowSolverHelpMissing(vh::MenuCommandText(command));
}

// The Open dialog of a data file; empty when cancelled.
std::string AskDataFile() {
    const SolverIds& ids = Traits().Ids();
    vh::FileDialogRequest request;
    request.owner = g_solverWindows.main;
    request.title = vh::LoadResString(ids.strOpenTitle);
    std::vector<std::string> parts;
    if (vh::framework::LoadFileFilter(g_solverWindows.main, ids.strDataFileFilter, parts))
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            request.filters.push_back({parts[i], parts[i + 1]});
    const std::string pattern = vh::LoadResString(ids.strDataFilePattern);
    request.defaultExtension = pattern.size() > 2 ? pattern.substr(2) : std::string();
    request.fileMustExist = true;
    request.helpId = Traits().DialogHelpContext(ids.openDialogHelpKey);
    if (!vh::RunFileDialog(request)) return {};
    return request.fileName;
}

vh::LRESULT OnCommand(vh::Window& window, int command) {
    const SolverIds& ids = Traits().Ids();
    if (command == 0) return 0;
    if (command == ids.cmdNew) {
        Traits().NewProblem();
    } else if (command == ids.cmdOpenDataFile) {
        const std::string path = AskDataFile();
        if (!path.empty()) NoteDataFileLoaded(Traits().LoadHeader(path) != 0);
    } else if (command == ids.cmdExit) {
        vh::DestroyWindow(&window);
    } else if (command == ids.cmdHelpTopics || command == ids.cmdUsingHelp) {
        ShowHelp(command);
    } else if (command == ids.cmdAbout) {
        ShowAbout();
    } else if (command == ids.cmdLoadCommandLine) {
        NoteDataFileLoaded(Traits().LoadCommandLineFile() != 0);
    } else {
        Traits().MainCommand(window, command);
    }
    return 0;
}

void TakeIpcMessages() {
    for (const vh::IpcMessage& message : TakeInbox()) {
        // Orders are obeyed only from the master of a coupled run; without one, from the user's programs.
        if (!MayObeyOrder(message.sender, Traits().MasterSession())) continue;
        Traits().ObeyMessage(message);
    }
}

// The panel fills the main window's client area, and the window is as large as the panel.
void FitMainWindowToPanel() {
    if (!g_solverWindows.panel) return;
    const vh::Rect panel = g_solverWindows.panel->WindowRect();
    const vh::Rect main = g_solverWindows.main->WindowRect();
    g_solverWindows.main->Move(
        vh::Rect{main.left, main.top, main.left + panel.Width(), main.top + panel.Height()});
    g_solverWindows.panel->Move(vh::Rect{0, 0, panel.Width(), panel.Height()});
}

void OnDestroy() {
    CloseMessageEndpoint();
    // A calculation still running keeps its tables; the program waits for it once its loop has ended.
    const bool runAlive = IsRunThreadAlive();
    if (runAlive) Traits().RunChannel().active.store(false);
    Traits().MainWindowClosing(runAlive);
    if (g_solverWindows.panel) vh::DestroyWindow(g_solverWindows.panel);
    g_solverWindows.panel = nullptr;
    g_solverWindows.main = nullptr;
    vh::PostQuitMessage(SolverExitCode());
}

vh::LRESULT MainWindowProcedure(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case kRunThreadMessage:
            HandleRunThreadMessage(wParam, lParam);
            return 0;
        case kEngineMessage:
            ShowSolverMessage(static_cast<int>(wParam), *reinterpret_cast<const std::string*>(lParam));
            return 0;
        case kIpcMessage:
            TakeIpcMessages();
            return 0;
        case WM_COMMAND:
            return OnCommand(window, static_cast<int>(vh::LOWORD(wParam)));
        case WM_SETFOCUS:
            if (g_solverWindows.panel) vh::SetFocus(g_solverWindows.panel);
            return 0;
        case WM_CLOSE:
        case WM_QUERYENDSESSION:
            if (IsRunInProgress()) {
                const SolverIds& ids = Traits().Ids();
                vh::MessageBeep();
                vh::ShowMessageBox(&window, vh::LoadResString(ids.msgRunInProgress),
                                   vh::LoadResString(ids.strTitlePrefix), MB_ICONEXCLAMATION);
                return 0;
            }
            if (message == WM_QUERYENDSESSION) return 1;
            vh::DestroyWindow(&window);
            return 0;
        case WM_HELP:
            ShowHelp(Traits().HelpContext(static_cast<int>(wParam)));
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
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

}  // namespace

void InstallSolverTraits(SolverTraits* traits) {
    g_traits = traits;
}

SolverTraits& Traits() {
    return *g_traits;
}

bool HasSolverTraits() {
    return g_traits != nullptr;
}

void ShowSolverHelpMissing(const std::string& topic) {
    vh::MessageBeep();
    vh::ShowMessageBox(g_solverWindows.main, vh::framework::NoHelpPageText(topic),
                       vh::LoadResString(Traits().Ids().strProgramName), MB_ICONEXCLAMATION);
}

void ShowSolverMessage(int stringId, std::string_view extra) {
    // Under the program's name: a system error number says nothing to the user.
    vh::MessageBeep();
    vh::ShowMessageBox(g_solverWindows.main, vh::LoadResString(stringId) + std::string(extra),
                       vh::LoadResString(Traits().Ids().strProgramName), MB_ICONEXCLAMATION);
}

bool IsRunInProgress() {
    // A stopped run whose thread has not ended still uses the tables.
    return (HasSolverTraits() && Traits().RunChannel().active.load()) || IsRunThreadAlive();
}

void UpdateMenuState() {
    Traits().UpdateMenuState(IsRunInProgress());
    if (g_solverWindows.main) vh::UpdateCommandStates(g_solverWindows.main);
    vh::framework::UpdateWindowTitle();
}

bool CreateSolverWindows(int argc, char** argv) {
    if (!HasSolverTraits()) {
        std::fprintf(stderr, "solver: no product traits installed\n");
        return false;
    }
    SolverTraits& traits = Traits();
    const SolverIds& ids = traits.Ids();
    if (ids.strings) vh::SetActiveStringTable(ids.strings);
    std::string error;
    if (ids.uiResources && !vh::SetUiResourceTexts(ids.uiResources, ids.uiResourceCount, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    vh::framework::SetProgramTextIds({ids.strTitlePrefix, ids.strUntitled, 0, ids.strProgramName});
    const SolverCommandLine commandLine = ParseSolverCommandLine(ids.commandLine, argc, argv);
    if (!traits.StartUp(commandLine)) return false;

    vh::Window* main = vh::CreateWindow(0, nullptr, MainWindowProcedure, vh::Rect{80, 80, 560, 480});
    main->sizable = false;
    g_solverWindows.main = main;
    vh::SetMainWindow(main);
    vh::framework::SetMessageOwner(main);
    vh::framework::SetWindowTitleHook([](const std::string& title) {
        if (g_solverWindows.main) g_solverWindows.main->SetText(title);
    });
    vh::SetWindowMenu(main, ids.mainMenu);
    vh::SetCommandStateHandler(
        main, [](int command, vh::CommandState& state) { Traits().MenuState(command, state); });
    traits.WindowsCreated();
    // Without its socket the program still solves; it only hears no orders from other programs.
    OpenMessageEndpoint(ids.program, main);

    g_solverWindows.panel = vh::CreateChildDialog(ids.panelDialog, main, SolverPanelProc);
    AttachRunChannel();
    FitMainWindowToPanel();
    UpdateMenuState();
    vh::ShowWindow(main, true);
    if (commandLine.hasPath)
        vh::PostMessage(main, WM_COMMAND, static_cast<vh::WPARAM>(ids.cmdLoadCommandLine));
    return true;
}

int RunSolverProgram(int argc, char** argv) {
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
    Traits().RunChannel().active.store(false);
    while (IsRunThreadWorking()) {
        vh::PumpPendingMessages();
        vh::WaitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
    }
    JoinRunThread();
    vh::ShutdownUi();
    return interrupted && code == 0 ? 1 : code;
}

}  // namespace vh::solvecore
