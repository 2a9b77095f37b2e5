#pragma once
// The start of a coupled run of two solvers: the master finds its partner program as a companion is
// found, checks that it answers the master's version, lays out the shared block (its own regions and
// the turn), starts the partner with the data file and the master's session id, and waits — with a
// time-out, watching the partner's process — until the partner says that it has loaded the file. The
// partner attaches to the block the session id names and answers. Both then take turns through the
// gate; what each turn carries is the coupling's own.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/peer_process.h"
#include "platform/ipc/session_id.h"
#include "platform/ipc/shared_block.h"
#include "platform/ipc/turn_gate.h"

namespace vh {

// The hand-shake's requests; a coupling numbers its own from kFirstCouplingRequest.
constexpr std::int32_t kRequestLoadFile = 1;  // to the partner: load the data file and say so
constexpr std::int32_t kAnswerFileLoaded = 2;
constexpr std::int32_t kAnswerCannotLoad = 3;
constexpr std::int32_t kRequestEndRun = 4;  // to the partner: the run is over, end
constexpr std::int32_t kFirstCouplingRequest = 100;

// The names the hand-shake gives its block and the gate's region in it.
constexpr const char* kCoupledBlockName = "coupling";
constexpr const char* kTurnRegionName = "turn";
// The region that names the master's run lock file, and its size (a path of fewer bytes is named).
constexpr const char* kMasterLockRegionName = "master-lock";
constexpr std::size_t kMasterLockRegionBytes = 4096;

struct CoupledRunRequest {
    std::string dataFile;
    std::string version;                    // what the partner's --version must answer
    std::vector<SharedRegionSpec> regions;  // the master's own regions, besides the turn
    // The run lock file the master holds: a master killed cannot remove it, its partner does.
    std::string masterLock;
    std::chrono::milliseconds versionTimeout{5000};
    std::chrono::milliseconds loadTimeout{60000};
};

enum class CoupledStart {
    Started,
    NotFound,      // no such program beside the master, in the build tree or on PATH
    WrongVersion,  // it answered another version, or nothing
    NoBlock,       // the shared block could not be made
    CannotStart,   // the program did not start
    PeerDied,      // it ended before it said that it had loaded the file
    TimedOut,      // it did not answer within the time-out (it is ended)
    LoadFailed,    // it could not load the data file
};

class CoupledMaster {
  public:
    CoupledMaster() = default;
    ~CoupledMaster();
    CoupledMaster(const CoupledMaster&) = delete;
    CoupledMaster& operator=(const CoupledMaster&) = delete;

    // Starts the companion program of that name (as Tools > SOLVE finds it).
    CoupledStart Start(const std::string& program, const CoupledRunRequest& request, std::string* detail);
    // Starts the program at path.
    CoupledStart StartAt(const std::string& path, const CoupledRunRequest& request, std::string* detail);
    // Asks the partner to end and waits for it at most `timeout`; a partner that does not end is killed.
    // True when it ended of itself.
    bool EndRun(std::chrono::milliseconds timeout);

    SharedBlock* Block() const { return block_.get(); }
    TurnGate* Gate() { return gate_ ? &*gate_ : nullptr; }
    PeerProcess& Partner() { return partner_; }
    SessionId Session() const { return session_; }

  private:
    void Abandon();

    SessionId session_ = 0;
    std::unique_ptr<SharedBlock> block_;
    std::optional<TurnGate> gate_;
    PeerProcess partner_;
};

// How a peer's attachment to its master went.
enum class PeerAttach {
    Attached,
    NoBlock,   // no block of that session (or no session id at all): nothing is shared
    Refused,   // a block that is not this user's master's, or does not hold the turn
    NoMaster,  // the master no longer runs, or did not ask for the data file
};

class CoupledPeer {
  public:
    // Attaches to the block of the master whose session id the command line gave, and waits for its
    // request to load the file; the reason of a failure in error. Once attached the block's name is
    // gone (both programs have it), and so is the name of a block whose master has died.
    PeerAttach Attach(const std::string& sessionText, std::chrono::milliseconds timeout, std::string* error);
    // Tells the master whether the data file was loaded; the turn goes back to the master.
    bool ReportLoaded(bool loaded);
    // Once the master has died: the run lock file it named, which it could not remove itself, goes when no
    // process holds it. Nothing while the master runs.
    void RemoveDeadMastersLock() const;

    SharedBlock* Block() const { return block_.get(); }
    TurnGate* Gate() { return gate_ ? &*gate_ : nullptr; }
    SessionId MasterSession() const { return master_; }

  private:
    SessionId master_ = 0;
    std::string masterLock_;
    std::unique_ptr<SharedBlock> block_;
    std::optional<TurnGate> gate_;
};

}  // namespace vh
