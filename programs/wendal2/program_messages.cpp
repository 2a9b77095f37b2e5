// Messages from other programs: the coupling orders of a master program and a data file handed over.
// The listener thread queues them and posts to the main window, which takes them on its own thread.
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>

#include "platform/base/string_table.h"
#include "platform/ipc/message_endpoint.h"
#include "platform/ui/message_queue.h"
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/coupling_orders.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::seepage;

namespace wendal2 {
namespace {

constexpr int kStrRefreshMessage = 1296;
constexpr int kStrCouplingMessage = 800;
constexpr int kMsgNoStressSolver = 1016;
constexpr int kStrHandoverRefused = 4042;
constexpr const char* kDataFileHandover = "WENDAL2 data file";

vh::MessageEndpoint g_endpoint;
std::mutex g_inboxMutex;
std::deque<vh::IpcMessage> g_inbox;

void ObeyCouplingOrder(const vh::IpcMessage& message) {
    switch (message.wParam) {
        case 805:  // halt
            vh::seepage::SeepageRun().haltRequested.store(message.lParam != 0 ? 1 : 0);
            break;
        case 892:  // the master stops the run
            vh::seepage::SeepageRun().masterStopRequested.store(1);
            if (g_windows.panel) vh::SendMessage(g_windows.panel, WM_COMMAND, kPanelStop);
            break;
        default:  // the ping and the orders of the coupled analyses, which the masters' programs drive
            break;
    }
}

void TakeDataFileHandover(const vh::IpcMessage& message) {
    if (message.wParam == 0) {
        ShowSolverMessage(kMsgNoStressSolver);
        return;
    }
    // The calculation thread works on the loaded problem's tables: another file is not loaded under it.
    if (vh::seepage::SeepageRun().active.load() || IsRunThreadAlive()) {
        AddPanelLine(vh::LoadResString(kStrHandoverRefused));
        return;
    }
    if (!AcceptDataFileHandover(message, g_solverShell)) return;
    vh::PostMessage(g_windows.main, WM_COMMAND, kCmdLoadCommandLine);
}

}  // namespace

bool OpenMessageEndpoint() {
    std::string error;
    vh::Window* main = g_windows.main;  // lives until CloseMessageEndpoint has stopped the listener
    const bool open = g_endpoint.Open(
        "wendal2", vh::OwnSessionId(),
        [main](const vh::IpcMessage& message) {
            {
                std::lock_guard<std::mutex> lock(g_inboxMutex);
                g_inbox.push_back(message);
            }
            vh::PostMessage(main, kIpcMessage);
        },
        &error);
    if (!open) std::fprintf(stderr, "wendal2: no messages from other programs: %s\n", error.c_str());
    return open;
}

void CloseMessageEndpoint() {
    g_endpoint.Close();
}

void TakeIpcMessages() {
    std::deque<vh::IpcMessage> messages;
    {
        std::lock_guard<std::mutex> lock(g_inboxMutex);
        messages.swap(g_inbox);
    }
    const std::string coupling = vh::LoadResString(kStrCouplingMessage);
    for (const vh::IpcMessage& message : messages) {
        // Orders are obeyed only from the master of a coupled run; without one, from the user's programs.
        if (!MayObeyOrder(message.sender, g_solverShell.masterSession)) continue;
        if (message.name == coupling) {
            g_solverShell.lastCouplingMessageTime = std::time(nullptr);
            ObeyCouplingOrder(message);
        } else if (message.name == kDataFileHandover) {
            TakeDataFileHandover(message);
        }
    }
}

void BroadcastRefresh() {
    vh::IpcMessage refresh;
    refresh.name = vh::LoadResString(kStrRefreshMessage);
    refresh.wParam = static_cast<std::int64_t>(vh::OwnSessionId());
    vh::BroadcastIpcMessage(vh::OwnSessionId(), refresh);
}

}  // namespace wendal2
