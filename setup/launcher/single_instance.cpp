/*
 * Tries for a lock first and a socket second, and tells the caller whether to go on or end. A
 * start that gets the lock opens the endpoint on which later starts reach it; one that finds the
 * lock held sends a single message instead. If the folder, lock or socket fails, the start goes on
 * alone. What a claim gains stays in the members until Release.
 */
#include "setup/launcher/single_instance.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/ipc/runtime_folder.h"

namespace vh::setup {

InstanceClaim SingleInstance::Claim(const std::string& program, SessionId session,
                                    std::function<void()> onComeForward, int handOverMs) {
    // Drops what an earlier claim on this object still holds.
    Release();
    std::string error;
    const std::string folder = RuntimeFolder(&error);
    if (folder.empty()) {
        std::fprintf(stderr, "%s: %s; a second launcher is not noticed\n", program.c_str(), error.c_str());
        return InstanceClaim::Alone;
    }
    // The lock decides, not the socket: two starts at once (a double click in the desktop's menu) would
    // both find no socket yet.
    switch (lock_.Take(folder + program + ".lock")) {
        case RunLockResult::Created:
            break;
        case RunLockResult::HeldByAnother: {
            IpcMessage message;
            message.name = kComeForwardMessageName;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(handOverMs);
            // The deadline is tested only after a failed send, so a handOverMs of 0 still makes
            // one attempt.
            while (!SendIpcMessageToProgram(program, session, message)) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    std::fprintf(stderr, "%s: another launcher runs but does not answer\n", program.c_str());
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return InstanceClaim::HandedOver;
        }
        case RunLockResult::Failed:
            std::fprintf(stderr, "%s: cannot lock %s%s.lock; a second launcher is not noticed\n",
                         program.c_str(), folder.c_str(), program.c_str());
            return InstanceClaim::Alone;
    }
    if (!endpoint_.Open(
            program, session,
            [onComeForward = std::move(onComeForward)](const IpcMessage& message) {
                // Messages with another name are ignored, and an empty callback is allowed.
                if (message.name == kComeForwardMessageName && onComeForward) onComeForward();
            },
            &error)) {
        // Held without a socket, the lock would send every later start away unanswered.
        lock_.Release();
        std::fprintf(stderr, "%s: %s; a second launcher is not noticed\n", program.c_str(), error.c_str());
        return InstanceClaim::Alone;
    }
    return InstanceClaim::First;
}

void SingleInstance::Release() {
    // The endpoint closes first: a start that gets the lock afterwards must not meet this socket
    // still open.
    endpoint_.Close();
    lock_.Release();
}

}  // namespace vh::setup
