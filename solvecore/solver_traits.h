#pragma once
// What the SOLVE shell asks of the solver whose program is running: its texts and resources, how it reads
// its command line, and the hooks where its own work goes. Each solver's main installs its traits before
// the shell starts; a program without them does not start.
//
// Threads: every hook runs on the interface thread except RunBody, which is the calculation thread's
// work. RunBody talks to the interface only through the run channel (panel lines and messages by a
// blocking send, the end by a post) and the progress board (never waits).
#include <string>

#include "platform/ipc/message_frame.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "solvecore/command_line.h"

namespace vh {
struct StringTable;
struct UiResourceText;
}  // namespace vh

namespace vh::solvecore {

class SolverRunChannel;
class ProgressBoard;
class ConvergenceGraphSource;

// String and resource ids of a solver program; the defaults are the suite's common ones.
struct SolverIds {
    const char* program = "";  // the executable's name, which also names its message socket
    const vh::StringTable* strings = nullptr;
    const vh::UiResourceText* uiResources = nullptr;
    int uiResourceCount = 0;
    CommandLinePolicy commandLine = CommandLinePolicy::PathAndMaster;

    int mainMenu = 1;
    int panelDialog = 103;
    int aboutDialog = 101;
    int aboutNameControl = 3086;  // the About box's static: its "%s" lines take the name and the version
    int strVersion = 1001;        // "4.23"

    int strProgramName = 0;         // captions the program's messages ("Wendal SOLVE")
    int strTitlePrefix = 0;         // the window title before the file's name ("Wendal SOLVE - ")
    int strUntitled = 0;            // the title's name when no problem is open ("(untitled)")
    int msgRunInProgress = 0;       // "Problem solution is being calculated. ..." on Close during a run
    int msgCannotCreateThread = 0;  // "Cannot create thread."
    int strDone = 0;                // panel line after a run that ended normally or was stopped
    int strNotCompleted = 0;        // panel line after a run that failed
    int strStopped = 0;             // panel line after a stopped run (0: strDone's)
    int strStartFailed = 0;         // panel line after a start that failed in its set-up (0: none)
    int strStopping = 0;            // panel line of Stop
    int strSolving = 0;             // panel line as the calculation begins ("Solving...")
    int strRefreshMessage = 0;      // the SOLVE-CONTOUR refresh message's name

    // The Open dialog of the data file: its title, its filter ("Wendal Files (*.wnd)|*.wnd|"), the pattern
    // whose extension it adds to a name typed without one ("*.wnd"), and the key of its help.
    int strOpenTitle = 0;
    int strDataFileFilter = 0;
    int strDataFilePattern = 0;
    int openDialogHelpKey = 0;

    // Commands of the main window that the shell carries out.
    int cmdNew = 0;
    int cmdOpenDataFile = 0;
    int cmdExit = 0;
    int cmdAbout = 0;
    int cmdHelpTopics = 0;
    int cmdUsingHelp = 0;
    int cmdLoadCommandLine = 0;  // posted at start-up when the command line names a data file
    // Commands of the field solvers' main window that their shell carries out (field_solver_traits.h).
    int cmdOpenInitialConditions = 0;
    int cmdStartTime = 0;

    // The panel: its buttons, its list of lines, and the running icon with its two pictures (the
    // second shown at rest) and its timer.
    int panelStart = 0;
    int panelStop = 0;
    int panelList = 0;
    int panelHalt = 0;  // Halt Iteration of the field solvers (0: none)
    int iconControl = 0;
    const char* runningPictures[2] = {"", ""};
    unsigned iconTimer = 0;
    // The timer that shows the progress board while a run goes on (0: the solver has no board).
    unsigned progressTimer = 0;
    unsigned progressPeriodMs = 100;
};

class SolverTraits {
  public:
    virtual ~SolverTraits() = default;

    virtual const SolverIds& Ids() const = 0;
    // The channel the calculation reports through; the shell sets its run flag and attaches its windows.
    virtual SolverRunChannel& RunChannel() = 0;

    // ---- start-up and the problem ----------------------------------------------------------------

    // Before the windows exist, after the string table is active: the product's tables reset, its texts
    // chosen. `commandLine` as the policy read it. False ends the program with 1.
    virtual bool StartUp(const SolverCommandLine& /*commandLine*/) { return true; }
    // After the main window and the panel exist, before the window shows.
    virtual void WindowsCreated() {}
    // New: the problem forgotten, its panel lines cleared.
    virtual void NewProblem() {}
    // Open: reads the data file's header (what the panel shows before a run). 1 loaded, 0 after a
    // message (the program is then untitled).
    virtual int LoadHeader(const std::string& /*path*/) { return 0; }
    // The command-line path posted at start-up (or handed over by a master). 0 when a path was named and
    // its problem was not loaded (a message has said why); 1 otherwise.
    virtual int LoadCommandLineFile() { return 1; }

    // ---- a run ---------------------------------------------------------------------------------

    // Interface thread, before the run flag is set: reload and set up the problem. 1, or 0 after a
    // message (the run does not start). `source` is the panel button or a master's order.
    virtual int PrepareRun(int /*source*/) { return 1; }
    // Interface thread, with the run flag set and the panel cleared: the product's own flags and views
    // of the run to their start.
    virtual void RunStarting() {}
    // Interface thread, last before the thread starts: the lock and the files due before the run. 1, or
    // 0 after a message.
    virtual int WriteStartFiles() { return 1; }
    // The calculation thread's work: the channel's RunStarted first; at the end the lock released
    // (ReleaseRunLock) and, as its last act, the channel's RunEnded with the result. 1 completed, 0 failed
    // or stopped.
    virtual int RunBody() = 0;
    // Interface thread, after the thread has ended (or a start failed, result 0): the tables back to
    // rest, the run flag cleared.
    virtual void FinishRun(int /*result*/) {}
    // The run thread asked for the graph (or another view of the run) to be redrawn now.
    virtual void RedrawRunView() {}
    // The convergence graph of the solvers that have one (convergence_graph_window.h); kept alive by the
    // traits.
    virtual ConvergenceGraphSource* GraphSource() { return nullptr; }
    // Shows the progress board's values on the panel (the progress timer, and once at the end of a run).
    virtual void ShowProgress(vh::Dialog& /*panel*/, const ProgressBoard& /*board*/) {}

    // ---- windows -------------------------------------------------------------------------------

    // A command of the main window the shell does not carry out. True when handled.
    virtual bool MainCommand(vh::Window& /*window*/, int /*command*/) { return false; }
    // A panel command or button the shell does not carry out. True when handled.
    virtual bool PanelCommand(vh::Dialog& /*panel*/, int /*command*/, vh::LPARAM /*lParam*/) { return false; }
    // The panel's WM_INITDIALOG (its controls exist).
    virtual void PanelCreated(vh::Dialog& /*panel*/) {}
    // The panel's WM_CLOSE; false lets the shell destroy it.
    virtual bool PanelClose(vh::Dialog& /*panel*/) { return false; }
    // Enables the panel's buttons; `threadAlive` while a stopped run still winds down.
    virtual void UpdatePanelButtons(vh::Dialog& /*panel*/, bool /*threadAlive*/) {}
    // Recomputes the menu state for `running` (the run flag, or a thread still alive).
    virtual void UpdateMenuState(bool /*running*/) {}
    // The state of a menu item.
    virtual void MenuState(int /*command*/, vh::CommandState& /*state*/) {}
    // The help context of a menu item or control id, and of a dialog's help key.
    virtual int HelpContext(int /*id*/) const { return 40000; }
    virtual int DialogHelpContext(int /*dialogKey*/) const { return 40000; }
    // The main window goes; `runAlive` when a run still uses the tables (it is told to stop).
    virtual void MainWindowClosing(bool /*runAlive*/) {}

    // ---- other programs ------------------------------------------------------------------------

    // A message of another program that may give orders (MayObeyOrder has passed it).
    virtual void ObeyMessage(const vh::IpcMessage& /*message*/) {}
    // The master program of a coupled run, 0 when there is none: only it may give orders then.
    virtual vh::SessionId MasterSession() const { return 0; }
};

// Installs the running program's traits (kept alive by the caller until the program ends).
void InstallSolverTraits(SolverTraits* traits);
// The installed traits; only valid after InstallSolverTraits.
SolverTraits& Traits();
bool HasSolverTraits();

}  // namespace vh::solvecore
