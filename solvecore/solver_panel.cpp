// The progress panel's share of the shell: Start and Stop, the list of lines (echoed for batch runs), the
// running icon and the progress board's timer. The traits add the panel's own commands.
#include <cstdio>
#include <string>

#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "solvecore/progress_board.h"
#include "solvecore/run_channel.h"
#include "solvecore/shell_parts.h"
#include "solvecore/solver_shell.h"
#include "solvecore/solver_traits.h"

namespace vh::solvecore {

namespace {

bool g_iconRunning = false;

// Null before the panel exists and after it is destroyed, so callers must test the result.
vh::Control* List() {
    return g_solverWindows.panel ? vh::GetDlgItem(g_solverWindows.panel, Traits().Ids().panelList) : nullptr;
}

// Lines of the panel also go to standard output when no one sees the window, so a batch run logs them.
bool EchoPanelLines() {
    return std::string(vh::ActiveBackend().Name()) == "headless";
}

void StopRunningIcon(vh::Dialog& panel) {
    const SolverIds& ids = Traits().Ids();
    vh::KillTimer(&panel, ids.iconTimer);
    g_iconRunning = false;
    vh::SetDlgItemText(&panel, ids.iconControl, ids.runningPictures[0]);
}

// Each tick swaps the picture, so at 500 ms the pair repeats once a second.
void StartRunningIcon(vh::Dialog& panel) {
    vh::SetTimer(&panel, Traits().Ids().iconTimer, 500);
}

}  // namespace

void AnimateRunningIcon(vh::Dialog& panel, unsigned timerId) {
    const SolverIds& ids = Traits().Ids();
    if (timerId != ids.iconTimer) return;
    g_iconRunning = !g_iconRunning;
    vh::SetDlgItemText(&panel, ids.iconControl, ids.runningPictures[g_iconRunning ? 1 : 0]);
}

void EmptyPanelList() {
    if (vh::Control* list = List()) list->ResetContent();
}

void AddPanelLine(const std::string& line) {
    if (vh::Control* list = List()) {
        list->AddString(line);
        // Makes the newest line the top index, as with 5 lines index 4, so the list follows the
        // run.
        list->SetTopIndex(list->Count() - 1);
    }
    if (EchoPanelLines()) {
        std::printf("%s\n", line.c_str());
        // Output to a file or pipe is normally buffered; flushing makes each line show up at once
        // and keeps it should the program die later.
        std::fflush(stdout);
    }
}

void UpdatePanelButtons() {
    if (g_solverWindows.panel) Traits().UpdatePanelButtons(*g_solverWindows.panel, IsRunThreadAlive());
}

vh::LRESULT SolverPanelProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    SolverTraits& traits = Traits();
    const SolverIds& ids = traits.Ids();
    switch (message) {
        case WM_INITDIALOG:
            // Recorded before the two calls below, since UpdatePanelButtons and the panel's list
            // lines do nothing while this pointer is null.
            g_solverWindows.panel = &dialog;
            traits.PanelCreated(dialog);
            UpdatePanelButtons();
            return 1;
        case WM_COMMAND: {
            const int command = static_cast<int>(vh::LOWORD(wParam));
            // The button ids come from the traits at run time and cannot be case labels, so they
            // are compared before the switch; an id equal to one of the shell's commands would
            // hide that command.
            if (command == ids.panelStart) {
                if (IsRunThreadAlive()) return 1;  // the stopped run has not ended yet
                StartRun(command);
                return 1;
            }
            if (command == ids.panelStop) {
                StopRun();
                return 1;
            }
            switch (command) {
                case kPanelAddLine:
                    // The string still belongs to the sender and is read during this call, so it
                    // must stay alive until the message has been handled.
                    if (lParam) AddPanelLine(*reinterpret_cast<const std::string*>(lParam));
                    return 1;
                case kPanelStopIcon:
                    StopRunningIcon(dialog);
                    if (ids.progressTimer) {
                        vh::KillTimer(&dialog, ids.progressTimer);
                        // One more showing after the timer has stopped, so that the panel ends on
                        // the board's last values and not on those of the last tick.
                        traits.ShowProgress(dialog, RunProgress());
                    }
                    return 1;
                case kPanelStartIcon:
                    StartRunningIcon(dialog);
                    if (ids.progressTimer) vh::SetTimer(&dialog, ids.progressTimer, ids.progressPeriodMs);
                    return 1;
                default:
                    // Commands that are not the shell's go to the traits; 0 tells the dialog that
                    // nobody handled them.
                    return traits.PanelCommand(dialog, command, lParam) ? 1 : 0;
            }
        }
        case WM_TIMER:
            if (wParam == ids.iconTimer) AnimateRunningIcon(dialog, static_cast<unsigned>(wParam));
            // A progressTimer of 0 means no board, so it is ruled out before the ids are compared.
            if (ids.progressTimer && wParam == ids.progressTimer) traits.ShowProgress(dialog, RunProgress());
            return 1;
        case WM_CLOSE:
            // When PanelClose returns true the traits have dealt with the close and the panel is
            // not destroyed here.
            if (!traits.PanelClose(dialog)) vh::DestroyWindow(&dialog);
            return 1;
        case WM_DESTROY:
            // Later lines then skip the list and are only echoed when headless; the comparison
            // keeps another dialog's pointer from being cleared.
            if (g_solverWindows.panel == &dialog) g_solverWindows.panel = nullptr;
            return 0;
        default:
            return 0;
    }
}

}  // namespace vh::solvecore
