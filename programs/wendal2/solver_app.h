#pragma once
// The windows of the seepage SOLVE program (Wendal2) and what they share: the main window with its menu,
// the progress panel that fills it, the convergence graph window and the dialogs. Everything here runs
// on the interface thread; the calculation thread reaches it only through posted and sent messages.
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh {
class LineChart;
}

namespace wendal2 {

// Messages of the main window.
constexpr unsigned kCalcThreadMessage = WM_APP + 1;  // wParam 100 ended (lParam the result), 101 redraw
constexpr unsigned kEngineMessage = WM_APP + 2;      // a message of the calculation thread to show
constexpr unsigned kIpcMessage = WM_APP + 3;         // messages of other programs are waiting
constexpr int kCalcThreadEnded = 100;
constexpr int kCalcThreadRedrawGraph = 101;

// Panel commands besides its buttons.
constexpr int kPanelPrepare = 250;
constexpr int kPanelClearDataFile = 251;
constexpr int kPanelClearPwpFile = 252;
constexpr int kPanelClearHeadTexts = 253;
constexpr int kPanelRefreshTexts = 254;
constexpr int kPanelClearPwpTexts = 255;
constexpr int kPanelAddLine = 256;  // lParam: a std::string*
constexpr int kPanelStopIcon = 257;
constexpr int kPanelClearStartTexts = 258;
constexpr int kPanelEnableHalt = 259;  // the drivers' next pass enables Halt Iteration again
constexpr int kPanelStartIcon = 260;   // the calculation thread has started: animate the icon

// Timers of the panel.
constexpr unsigned kIconTimer = 209;

struct SolverWindows {
    vh::Window* main = nullptr;
    vh::Dialog* panel = nullptr;
    vh::Window* graph = nullptr;
};
extern SolverWindows g_windows;

// 0 after a run that ended normally (or no run), 1 after one that a failure or Stop ended: the exit code.
extern int g_lastRunFailed;

// Start-up and the message loop; returns the exit code.
int RunWendal2(int argc, char** argv);
// The start-up without the loop, on an interface already started: string table, resources, the main
// window with its panel, the message socket, and the command line's file posted for loading.
bool CreateSolverWindows(int argc, char** argv);

vh::LRESULT MainWndProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
vh::LRESULT PanelProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
vh::LRESULT GraphWndProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
vh::LRESULT StartTimeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
vh::LRESULT InitialConditionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);
vh::LRESULT GraphOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Main window.
void UpdateMenuState();
void NewProblem();
int OpenDataFile(const std::string& path);
void LoadCommandLineFile();
void ShowSolverMessage(int stringId, std::string_view extra = {});

// Panel.
void UpdatePanelButtons();
void RefreshPanelTexts();
void AddPanelLine(const std::string& line);
void EmptyPanelList();

// Runs.
int StartAnalysis(int source);
void FinishAnalysisRun(int result);
void OnCalcThreadMessage(vh::WPARAM wParam, vh::LPARAM lParam);
void StopRun();
void HaltIteration();
bool IsRunThreadAlive();
// True until the calculation thread has done its last act.
bool IsRunThreadWorking();
// Waits for an ended calculation thread (or one that was told to stop) and forgets it.
void JoinRunThread();
// Connects the engine's messages, panel lines, graph points and the Halt hook to the windows.
void ConnectEngineToWindows();

// Graph.
void OpenConvergenceGraph();
void CloseConvergenceGraph();
void RedrawConvergenceGraph();
// Reads the graph's step (the last one when asked) from the convergence file while no run holds the
// graph's data, without GraphDataMutex (a failing reader shows a message box, and the graph window paints
// meanwhile). False when a reader failed (it has said why).
bool ReadGraphStep(bool lastStep);
// Prints the graph on the printer the print dialog chooses, as large as the page allows with the window's
// proportions; 1 when printed, 0 when cancelled or failed (the user was told). Takes GraphDataMutex.
int PrintGraph(vh::Window& window, const vh::LineChart& chart);
// Puts the graph as the window shows it on the clipboard, with a wait cursor and a beep. Takes
// GraphDataMutex.
void CopyGraph(vh::Window& window, const vh::LineChart& chart);

// Messages from other programs.
bool OpenMessageEndpoint();
// Stops listening; called before the main window goes, since the listener posts to it.
void CloseMessageEndpoint();
void TakeIpcMessages();
void BroadcastRefresh();

}  // namespace wendal2
