#pragma once
// The SOLVE shell every solver program runs in: one main window filled by the modeless progress panel,
// the menu commands every solver has (New, Open, Exit, About, help), the command line, the one calculation
// thread with its lock file and running icon, the panel's lines (echoed to standard output when the program
// runs headless), the messages of other programs and the refresh broadcast after a run. The product adds
// its traits (solver_traits.h). Everything here runs on the interface thread unless it says otherwise.
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::solvecore {

class ProgressBoard;

// Messages of the main window.
constexpr unsigned kRunThreadMessage = WM_APP + 1;  // wParam kRunThreadEnded (lParam the result) or redraw
constexpr unsigned kEngineMessage = WM_APP + 2;     // a message of the calculation thread to show
constexpr unsigned kIpcMessage = WM_APP + 3;        // messages of other programs are waiting
constexpr int kRunThreadEnded = 100;
constexpr int kRunThreadRedraw = 101;

// Panel commands the shell carries out besides the traits' Start and Stop buttons.
constexpr int kPanelAddLine = 256;  // lParam: a std::string*
constexpr int kPanelStopIcon = 257;
constexpr int kPanelStartIcon = 260;  // the calculation thread has started: animate the icon

struct SolverWindows {
    vh::Window* main = nullptr;
    vh::Dialog* panel = nullptr;
    vh::Window* graph = nullptr;  // the convergence graph of the solvers that have one
};
extern SolverWindows g_solverWindows;

// Start-up and the message loop of the installed traits' program; returns the exit code: 0 after a
// run that ended normally (or no run), 1 after one that a failure or Stop ended, or when the loop ended
// during a run.
int RunSolverProgram(int argc, char** argv);
// The start-up without the loop, on an interface already started: string table, resources, the main
// window with its panel, the message socket, and the command line's file posted for loading.
bool CreateSolverWindows(int argc, char** argv);

// The program's message box: the string's text and the extra text, under the program's name.
void ShowSolverMessage(int stringId, std::string_view extra = {});
// The message of help asked on `topic` (a command or window as the user sees it) with no page installed.
void ShowSolverHelpMissing(const std::string& topic);

// Menus and title, panel buttons, for the state of the run.
void UpdateMenuState();
void UpdatePanelButtons();
// True while a run holds the tables: the run flag, or a stopped run's thread still alive.
bool IsRunInProgress();

// Panel lines: added at the end of the list and scrolled into view; echoed to standard output when no
// one sees the window.
void AddPanelLine(const std::string& line);
void EmptyPanelList();

// Start: the traits prepare the run and its files, the thread starts. 1 started, 0 not (the traits'
// FinishRun(0) has run and whoever waits for the end of the run has heard of it).
int StartRun(int source);
// The state after a run, or after a start that failed or a problem that cannot run (result 0): the
// traits' FinishRun, menus, buttons, the icon at rest, the focus to the panel.
void FinishRun(int result);
// Stop: the run flag cleared; the thread winds down and ends the run.
void StopRun();
bool IsRunThreadAlive();
// True until the calculation thread has done its last act.
bool IsRunThreadWorking();
// Waits for an ended calculation thread (or one that was told to stop) and forgets it.
void JoinRunThread();
// 1 after a run that failed or was stopped, else 0.
int LastRunFailed();
// 1 after a run that completed with a step whose iterations ran out before the tolerance, else 0.
int LastRunUnconverged();
// Whether the data file last named (on the command line or in Open) was loaded: one that was not makes
// the exit code a failure's.
void NoteDataFileLoaded(bool loaded);
// The exit code of a solver whose window closes: after the last run and the last data file named.
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitStepNotConverged = 4;
int SolverExitCode();

// What the run thread writes of its progress without waiting.
ProgressBoard& RunProgress();

// The running icon's timer: the other picture of the two on every tick.
void AnimateRunningIcon(vh::Dialog& panel, unsigned timerId);

}  // namespace vh::solvecore
