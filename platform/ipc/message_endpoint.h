#pragma once
// The message socket of a running program: a Unix-domain socket "<program>-<session>.sock" in the
// per-user runtime folder. A listening thread reads every connection as its bytes come, none waiting
// for another; for each whole message it checks that the peer runs under the same user and is the
// process its session id names, and hands the message to the handler (on that thread: the handler posts
// it on to the interface thread). Senders connect, write one message and close.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/ipc/message_frame.h"

namespace vh {

// What the socket's credentials say about the peer.
struct PeerCredentials {
    int pid = 0;
    unsigned uid = 0;
};

// Whether a message that claims to come from session `claimed` may be delivered: the peer must run
// under our user, and the session's process must be the peer itself.
bool PeerMayDeliver(const PeerCredentials& peer, SessionId claimed, unsigned ownUid);

using MessageHandler = std::function<void(const IpcMessage& message)>;

class MessageEndpoint {
  public:
    MessageEndpoint() = default;
    ~MessageEndpoint();
    MessageEndpoint(const MessageEndpoint&) = delete;
    MessageEndpoint& operator=(const MessageEndpoint&) = delete;

    // Creates the socket and starts listening. False with a reason in error.
    bool Open(const std::string& program, SessionId session, MessageHandler handler,
              std::string* error = nullptr);
    // Stops the thread and removes the socket file.
    void Close();
    bool IsOpen() const { return listenFd_ >= 0; }
    SessionId Session() const { return session_; }
    const std::string& SocketPath() const { return path_; }
    // Messages refused because of their sender, for the log and the tests.
    unsigned long RefusedCount() const { return refused_.load(); }

  private:
    void Listen();
    // Hands a complete frame to the handler when its peer may send it.
    void HandOver(int connection, const std::string& frame);

    std::string path_;
    SessionId session_ = 0;
    MessageHandler handler_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::thread thread_;
    std::atomic<unsigned long> refused_{0};
};

// Sends one message to the program of the session. The message's sender is filled in with `from`.
// False when no such program listens.
bool SendIpcMessage(SessionId to, SessionId from, IpcMessage message);

// Sends the message to a running program of the name (the first listening one that takes it), for a
// program that runs once per user and hands a second start over to the first. Socket files whose program
// has gone are removed. False when no program of the name listens.
bool SendIpcMessageToProgram(const std::string& program, SessionId from, IpcMessage message);

// Sends the message to every program of the user that listens, except the sender's own session.
// Socket files whose program has gone are removed. Returns how many received it.
int BroadcastIpcMessage(SessionId from, IpcMessage message);

}  // namespace vh
