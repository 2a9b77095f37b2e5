// Orders of other programs that the seepage solver obeys: the coupling orders of a master program and a data
// file handed over. The shell has already refused every sender that may not give orders.
#include <ctime>

#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/seepage_solver_traits.h"
#include "seepage/solve/shell/shell_state.h"
#include "seepage/solve/shell/solve_windows.h"
#include "solvecore/coupling_orders.h"

using namespace vh::solvecore;

namespace vh::seepage {
namespace {

constexpr int kStrCouplingMessage = 800;
constexpr int kMsgNoStressSolver = 1016;
constexpr int kStrHandoverRefused = 4042;
constexpr const char* kDataFileHandover = "WENDAL2 data file";

void ObeyCouplingOrder(SeepageRunChannel& channel, const vh::IpcMessage& message) {
    switch (message.wParam) {
        case 805:  // halt
            channel.haltRequested.store(message.lParam != 0 ? 1 : 0);
            break;
        case 892:  // the master stops the run
            if (g_solverWindows.panel) vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelStop);
            break;
        default:  // the ping and the orders of the coupled analyses, which the masters' programs drive
            break;
    }
}

void TakeDataFileHandover(const SeepageRunChannel& channel, const vh::IpcMessage& message) {
    if (message.wParam == 0) {
        ShowSolverMessage(kMsgNoStressSolver);
        return;
    }
    // The calculation thread works on the loaded problem's tables: another file is not loaded under it.
    if (channel.active.load() || IsRunThreadAlive()) {
        AddPanelLine(vh::LoadResString(kStrHandoverRefused));
        return;
    }
    if (!vh::solvecore::AcceptDataFileHandover(message, g_solverShell.commandLinePath,
                                               g_solverShell.masterSession))
        return;
    vh::PostMessage(g_solverWindows.main, WM_COMMAND, kCmdLoadCommandLine);
}

}  // namespace

void SeepageSolverTraits::ObeyMessage(const vh::IpcMessage& message) {
    if (message.name == vh::LoadResString(kStrCouplingMessage)) {
        g_solverShell.lastCouplingMessageTime = std::time(nullptr);
        ObeyCouplingOrder(channel_, message);
    } else if (message.name == kDataFileHandover) {
        TakeDataFileHandover(channel_, message);
    }
}

}  // namespace vh::seepage
