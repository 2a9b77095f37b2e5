/*
 * Carries messages from other programs to the interface thread through one inbox shared under a
 * mutex. The endpoint's callback queues each message and then posts kIpcMessage to the owner;
 * TakeInbox hands over everything queued so far. In the other direction, BroadcastRefresh sends
 * out a message that carries the program's own session id.
 */
#include "solvecore/program_messages.h"

#include <cstdio>
#include <mutex>

#include "platform/base/string_table.h"
#include "platform/ipc/message_endpoint.h"
#include "platform/ui/message_queue.h"
#include "solvecore/solver_shell.h"

namespace vh::solvecore {

namespace {

vh::MessageEndpoint g_endpoint;
std::mutex g_inboxMutex;
std::deque<vh::IpcMessage> g_inbox;

}  // namespace

bool OpenMessageEndpoint(const std::string& program, vh::Window* owner) {
    std::string error;
    // The owner lives until CloseMessageEndpoint has stopped the listener.
    const bool open = g_endpoint.Open(
        program, vh::OwnSessionId(),
        [owner](const vh::IpcMessage& message) {
            {
                std::lock_guard<std::mutex> lock(g_inboxMutex);
                g_inbox.push_back(message);
            }
            // Posted after the push, so the message is already queued when the owner handles the
            // post. Two messages queued before one TakeInbox come out together, and the second
            // post can then find the inbox empty.
            vh::PostMessage(owner, kIpcMessage);
        },
        &error);
    if (!open)
        std::fprintf(stderr, "%s: no messages from other programs: %s\n", program.c_str(), error.c_str());
    return open;
}

void CloseMessageEndpoint() {
    g_endpoint.Close();
}

std::deque<vh::IpcMessage> TakeInbox() {
    std::deque<vh::IpcMessage> messages;
    std::lock_guard<std::mutex> lock(g_inboxMutex);
    messages.swap(g_inbox);
    return messages;
}

void BroadcastRefresh(int refreshMessageId) {
    vh::IpcMessage refresh;
    refresh.name = vh::LoadResString(refreshMessageId);
    refresh.wParam = static_cast<std::int64_t>(vh::OwnSessionId());
    vh::BroadcastIpcMessage(vh::OwnSessionId(), refresh);
}

}  // namespace vh::solvecore
