#pragma once
// One launcher per user at a time. The first start holds a lock file in the user's private runtime folder
// and listens on its message socket; a later start finds the lock held, tells the first one over the
// socket to come forward, and ends. The socket's peer is checked to run under the same user as the
// process its session names, so no other user can make the launcher do anything.
#include <functional>
#include <string>

#include "platform/ipc/lock_file.h"
#include "platform/ipc/message_endpoint.h"

namespace vh::setup {

// The message a later start sends the first one.
constexpr const char* kComeForwardMessageName = "Varnholt Office Setup";

enum class InstanceClaim {
    First,       // this start is the launcher: the lock is held and the socket listens
    HandedOver,  // another launcher runs and was told to come forward: this start ends
    Alone,       // no runtime folder or no socket: this start runs without knowing of others
};

class SingleInstance {
  public:
    SingleInstance() = default;
    ~SingleInstance() { Release(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Claims the launcher `program` for this session. onComeForward runs on the socket's thread whenever a
    // later start hands over (it posts to the window; it must not touch it). A later start that finds the
    // lock held keeps trying to reach the first one for up to handOverMs (it may still be opening its
    // socket); unreachable, it ends all the same, and standard error says so.
    InstanceClaim Claim(const std::string& program, SessionId session, std::function<void()> onComeForward,
                        int handOverMs = 3000);
    // Stops listening and lets go of the lock.
    void Release();

  private:
    RunLock lock_;
    MessageEndpoint endpoint_;
};

}  // namespace vh::setup
